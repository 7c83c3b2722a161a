from PySide6.QtWidgets import QVBoxLayout, QWidget

from kestro.hooks import State
from kestro.material.component import Component

__all__ = ["View"]


class View(QWidget, Component):
    """Shows the component a `State` holds and replaces it whenever the state changes."""

    def __init__(self, content=None, parent=None):
        self._content = content
        self._ctx = None
        self._current = None

    def renderUi(self, ctx=None, parent=None):
        QWidget.__init__(self, parent)
        self._ctx = ctx
        layout = QVBoxLayout()
        layout.setContentsMargins(0, 0, 0, 0)
        self.setLayout(layout)
        if isinstance(self._content, State):
            self._content.valueChanged.connect(self._show)
        self._show()
        return self

    def _show(self, *_):
        component = self._content.value if isinstance(self._content, State) else self._content
        old, self._current = self._current, None
        if old is not None:
            # The replaced widget is disposed of; otherwise every change would leave one behind.
            self.layout().removeWidget(old)
            old.hide()
            old.deleteLater()
        if component is None:
            return
        widget = component.renderUi(ctx=self._ctx, parent=self) if isinstance(component, Component) else component
        self.layout().addWidget(widget)
        widget.show()
        self._current = widget
