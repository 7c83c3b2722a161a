import gc
import operator
import types
import weakref

import pytest
import shiboken6
from PySide6.QtWidgets import QWidget

from kestro.hooks import State, useEffect, useState
from kestro.i18n.use_translation import i18n
from kestro.material.styles import setThemeMode, useTheme


class Recorder(QWidget):
    def __init__(self):
        super().__init__()
        self.calls = []

    def record(self):
        # Touches the C++ side, so a call after deletion would raise.
        self.calls.append(self.objectName())


@pytest.fixture
def light_theme(qapp):
    setThemeMode("light")
    yield
    setThemeMode("light")


@pytest.fixture
def english(qapp):
    i18n.setLanguage("en")
    yield
    i18n.setLanguage("en")


def _register_bound_method(widget, state):
    useEffect(widget.record, [state])


def _register_compiled_like_method(widget, state):
    # Stands for a compiled function, which may not support weak references.
    useEffect(types.MethodType(operator.methodcaller("record"), widget), [state])


def _register_with_component(widget, state):
    calls = widget.calls
    useEffect(lambda: calls.append("lambda"), [state], component=widget)


@pytest.mark.parametrize("register", [_register_bound_method, _register_compiled_like_method,
                                      _register_with_component],
                         ids=["method", "compiled-like", "component"])
@pytest.mark.parametrize("destroy", ["python-gc", "cpp-deleted"])
def test_effect_of_destroyed_widget_is_not_run(qapp, capsys, register, destroy):
    state, set_state = useState(0)
    survivor_calls = []
    useEffect(lambda: survivor_calls.append(state.value), [state])

    widget = Recorder()
    calls = widget.calls
    register(widget, state)
    set_state(1)
    assert len(calls) == 1

    alive = weakref.ref(widget)
    if destroy == "python-gc":
        del widget
        gc.collect()
        assert alive() is None, "an effect kept its widget alive"
    else:
        shiboken6.delete(widget)

    set_state(2)
    assert len(calls) == 1
    assert survivor_calls == [1, 2]
    assert capsys.readouterr().err == ""


def test_failing_effect_is_reported_and_others_still_run(qapp, capsys):
    state = State("a")
    seen = []

    def broken():
        raise ValueError("boom")

    useEffect(lambda: seen.append("first"), [state])
    useEffect(broken, [state])
    useEffect(lambda: seen.append("last"), [state])

    state.value = "b"
    state.value = "b"  # unchanged: no effect runs
    assert seen == ["first", "last"]
    err = capsys.readouterr().err
    assert err.count("ValueError: boom") == 1


@pytest.mark.parametrize("kind", ["state-setter", "state-value", "lang", "theme"])
def test_effect_runs_once_per_change_and_not_on_registration(light_theme, english, kind):
    state, set_state = useState(0)
    changes = {
        "state-setter": (state, lambda: set_state(5)),
        "state-value": (state, lambda: setattr(state, "value", 5)),
        "lang": (i18n.langChanged, lambda: i18n.setLanguage("fr")),
        "theme": (useTheme().state, lambda: setThemeMode("dark")),
    }
    dependency, change = changes[kind]
    calls = []
    useEffect(lambda *args: calls.append(args), [dependency])
    assert calls == []
    change()
    assert calls == [()]


def test_theme_marker_from_earlier_theme_follows_every_switch(light_theme):
    old_marker = useTheme().state
    calls = []
    useEffect(lambda: calls.append(useTheme().palette.mode), [old_marker])

    setThemeMode("dark")
    assert useTheme().palette.mode == "dark"
    setThemeMode("dark")
    setThemeMode("light")
    setThemeMode("dark")
    assert calls == ["dark", "light", "dark"]


@pytest.mark.parametrize("make_dependency", [
    lambda: "theme",
    lambda: None,
    lambda: useTheme(),
    lambda: i18n.langChanged.emit,
], ids=["text", "none", "theme-object", "bound-emit"])
def test_dependency_that_can_never_fire_is_refused(qapp, make_dependency):
    state = State(0)
    calls = []
    with pytest.raises(TypeError, match="dependency must be a State or a Qt signal"):
        useEffect(lambda: calls.append(1), [state, make_dependency()])
    state.value = 1
    assert calls == [], "nothing is registered when one dependency is refused"


def test_callback_must_be_callable(qapp):
    with pytest.raises(TypeError, match="callback must be callable"):
        useEffect("retranslateUi", [State(0)])
