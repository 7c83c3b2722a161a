"""Form state bound to fields by name: `useForm`, `FormProvider`, `useFormContext` and `Controller`."""
from contextlib import contextmanager
from types import SimpleNamespace

from PySide6.QtCore import QObject, Signal

from kestro.hooks import State
from kestro.material.view import View

__all__ = ["Controller", "FormProvider", "useForm", "useFormContext"]


class Control(QObject):
    """The values and errors of one form; `fieldChanged(name)` follows every change."""

    fieldChanged = Signal(str)

    def __init__(self, defaultValues=None):
        super().__init__()
        self.values = dict(defaultValues or {})
        self.errors = {}

    def field(self, name):
        message = self.errors.get(name)
        return SimpleNamespace(name=name, value=self.values.get(name), error=bool(message), helperText=message)


class Form:
    def __init__(self, defaultValues=None):
        self.control = Control(defaultValues)

    def setValue(self, name, value):
        self.control.values[name] = value
        self.control.fieldChanged.emit(name)

    def getValues(self, name=None):
        values = self.control.values
        return dict(values) if name is None else values.get(name)

    def setError(self, name, message):
        self.control.errors[name] = message
        self.control.fieldChanged.emit(name)

    def clearErrors(self, name):
        if self.control.errors.pop(name, None) is not None:
            self.control.fieldChanged.emit(name)


_forms = []


def useForm(defaultValues=None):
    return Form(defaultValues)


@contextmanager
def FormProvider(form):
    """Components built inside the block find `form` through `useFormContext()`."""
    _forms.append(form)
    try:
        yield form
    finally:
        _forms.remove(form)


def useFormContext():
    if not _forms:
        raise RuntimeError("useFormContext() needs an enclosing FormProvider")
    return _forms[-1]


class Controller(View):
    """Binds one field: shows what `render(field)` returns and renders it again when the field changes."""

    def __init__(self, name, control, render):
        super().__init__(content=State(None))
        self.name = name
        self.control = control
        self.render = render
        self._shown = None

    def renderUi(self, ctx=None, parent=None):
        super().renderUi(ctx=ctx, parent=parent)
        self.control.fieldChanged.connect(self._changed)
        self._show_field()
        return self

    def _changed(self, name):
        if name == self.name and self._snapshot() != self._shown:
            self._show_field()

    def _snapshot(self):
        field = self.control.field(self.name)
        return field.value, field.error, field.helperText

    def _show_field(self):
        self._shown = self._snapshot()
        self._content.value = self.render(self.control.field(self.name))
