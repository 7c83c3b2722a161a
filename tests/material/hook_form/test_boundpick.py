import gc
import weakref
from types import SimpleNamespace

import pytest
from PySide6.QtWidgets import QWidget

from kestro.form import Controller, FormProvider, useForm
from kestro.material.hook_form import boundpick
from kestro.material.hook_form.boundpick import HFSelect
from kestro.material.section import Section


class FakeForm:
    def __init__(self):
        self.control = object()
        self.writes = []

    def setValue(self, name, value):
        self.writes.append((name, value))
        return f"stored {name}"


@pytest.fixture
def recorded(monkeypatch):
    """Stands in for the form context, Controller and Select, recording how they are called."""
    calls = SimpleNamespace(contexts=0, controllers=[], selects=[], form=FakeForm())

    def use_form_context():
        calls.contexts += 1
        return calls.form

    def controller(*args, **kwargs):
        calls.controllers.append((args, kwargs))
        return Controller(**kwargs)

    def select(*args, **kwargs):
        calls.selects.append((args, kwargs))
        return SimpleNamespace(kwargs=kwargs)

    monkeypatch.setattr(boundpick, "useFormContext", use_form_context)
    monkeypatch.setattr(boundpick, "Controller", controller)
    monkeypatch.setattr(boundpick, "Select", select)
    return calls


FIELD = SimpleNamespace(value="b", error=True, helperText="Required")


class TestConstructor:
    def test_binds_the_field(self, recorded):
        select = HFSelect(name="fruit")
        assert recorded.contexts == 1
        ((args, kwargs),) = recorded.controllers
        assert args == () and list(kwargs) == ["name", "control", "render"]
        assert kwargs["name"] == "fruit" and kwargs["control"] is recorded.form.control
        assert callable(kwargs["render"])
        assert select.controller.render is kwargs["render"]
        assert isinstance(select, Section) and select._children == [select.controller]

    @pytest.mark.parametrize("make", [lambda p: HFSelect(p, name="x"), lambda p: HFSelect(parent=p, name="x")])
    def test_parent_is_ignored(self, recorded, make):
        parent = QWidget()
        select = make(parent)
        assert select.parent() is None
        assert parent not in recorded.controllers[0][1].values()

    @pytest.mark.parametrize("call, message", [
        (lambda: HFSelect(), "__init__() needs keyword-only argument name"),
        (lambda: HFSelect(name=None), "Argument 'name' has incorrect type (expected str, got NoneType)"),
        (lambda: HFSelect(None, None, name="x"), "__init__() takes at most 2 positional arguments (3 given)"),
    ])
    def test_refused(self, recorded, call, message):
        with pytest.raises(TypeError) as error:
            call()
        assert str(error.value) == message
        assert recorded.contexts == 0 and recorded.controllers == []

    def test_controller_kept_when_the_section_fails(self, recorded, monkeypatch):
        def failing_init(self, children=None):
            raise RuntimeError("no section")

        monkeypatch.setattr(Section, "__init__", failing_init)
        select = HFSelect.__new__(HFSelect)
        with pytest.raises(RuntimeError):
            select.__init__(name="x")
        assert isinstance(select.controller, Controller)


class TestRenderCallable:
    def test_select_keywords_in_order(self, recorded):
        HFSelect(name="fruit", label="Fruit", placeholder="Pick", options=["a", "b"], dense=True)
        render = recorded.controllers[0][1]["render"]
        result = render(FIELD)
        ((args, kwargs),) = recorded.selects
        assert result.kwargs is kwargs and args == ()
        assert list(kwargs) == ["label", "value", "onChange", "placeholder", "error", "helperText", "options",
                                "dense"]
        assert [kwargs[k] for k in ("label", "value", "placeholder", "error", "helperText", "options", "dense")] == [
            "Fruit", "b", "Pick", True, "Required", ["a", "b"], True]

    def test_label_and_placeholder_default_to_none(self, recorded):
        HFSelect(name="fruit")
        recorded.controllers[0][1]["render"](field=FIELD)
        kwargs = recorded.selects[0][1]
        assert kwargs["label"] is None and kwargs["placeholder"] is None

    @pytest.mark.parametrize("key", ["value", "onChange", "error", "helperText"])
    def test_clashing_keyword_fails_at_every_render(self, recorded, key):
        HFSelect(name="fruit", **{key: 1})
        render = recorded.controllers[0][1]["render"]
        for _ in range(2):
            with pytest.raises(TypeError) as error:
                render(FIELD)
            assert str(error.value) == f"function() got multiple values for keyword argument '{key}'"
        assert recorded.selects == []

    def test_each_render_has_its_own_change_callable(self, recorded):
        HFSelect(name="fruit")
        render = recorded.controllers[0][1]["render"]
        first, second = render(FIELD), render(FIELD)
        assert first is not second
        change1, change2 = first.kwargs["onChange"], second.kwargs["onChange"]
        assert change1 is not change2
        assert change1(SimpleNamespace(value=3)) == "stored fruit"
        assert change2(widget=SimpleNamespace(value="x")) == "stored fruit"
        assert recorded.form.writes == [("fruit", 3), ("fruit", "x")]

    @pytest.mark.parametrize("args, message", [
        ((), "render() takes exactly 1 positional argument (0 given)"),
        ((FIELD, FIELD), "render() takes exactly 1 positional argument (2 given)"),
    ])
    def test_render_argument_count(self, recorded, args, message):
        HFSelect(name="fruit")
        with pytest.raises(TypeError) as error:
            recorded.controllers[0][1]["render"](*args)
        assert str(error.value) == message

    def test_change_argument_count_and_errors(self, recorded):
        HFSelect(name="fruit")
        change = recorded.controllers[0][1]["render"](FIELD).kwargs["onChange"]
        with pytest.raises(TypeError) as error:
            change()
        assert str(error.value) == "onChange() takes exactly 1 positional argument (0 given)"
        with pytest.raises(AttributeError):
            change(object())

    def test_callables_look_like_nested_functions(self, recorded):
        HFSelect(name="fruit")
        render = recorded.controllers[0][1]["render"]
        change = render(FIELD).kwargs["onChange"]
        assert (render.__name__, render.__qualname__) == ("render", "HFSelect.__init__.<locals>.render")
        assert change.__qualname__ == "HFSelect.__init__.<locals>.render.<locals>.onChange"
        assert render.__code__.co_varnames == ("field",) and change.__code__.co_varnames == ("widget",)

    def test_captured_objects_live_as_long_as_the_callable(self, recorded):
        HFSelect(name="fruit")
        form = weakref.ref(recorded.form)
        change = recorded.controllers[0][1]["render"](FIELD).kwargs["onChange"]
        recorded.form = None
        recorded.controllers.clear()
        recorded.selects.clear()
        gc.collect()
        assert form() is not None
        change(SimpleNamespace(value=1))
        assert form().writes == [("fruit", 1)]
        del change
        gc.collect()
        assert form() is None


class TestThroughTheForm:
    @pytest.fixture
    def host(self, qtbot):
        widget = QWidget()
        qtbot.addWidget(widget)
        return widget

    @pytest.fixture
    def bound(self, host):
        form = useForm({"fruit": "b"})
        with FormProvider(form):
            select = HFSelect(name="fruit", label="Fruit", options=["a", "b", "c"])
        select.renderUi(None, host)
        return form, select

    @staticmethod
    def shown(select):
        return select.controller._current

    def test_shows_the_field(self, bound):
        form, select = bound
        assert self.shown(select).comboBox.currentText() == "b"
        assert self.shown(select).labelWidget.text() == "Fruit"

    def test_choice_written_into_the_form(self, bound):
        form, select = bound
        self.shown(select).comboBox.activated.emit(2)
        assert form.getValues("fruit") == "c"
        assert self.shown(select).comboBox.currentText() == "c"

    def test_form_changes_reach_the_select(self, bound):
        form, select = bound
        form.setValue("fruit", "a")
        form.setError("fruit", "Required")
        assert self.shown(select).comboBox.currentText() == "a"
        assert self.shown(select).helperTextWidget.text() == "Required"

    def test_outside_a_form(self):
        with pytest.raises(RuntimeError):
            HFSelect(name="fruit")
