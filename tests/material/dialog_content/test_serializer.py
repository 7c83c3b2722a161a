"""The dialog-content component's validated property holder."""
import typing

import pytest
from PySide6.QtWidgets import QWidget

from kestro.hooks import State
from kestro.material.dialog_content import _serializer
from kestro.material.dialog_content._serializer import Serializer
from kestro.material.utils.validated_attr import ValidatedAttr

PROPERTIES = ["children", "classes", "dividers", "sx", "text", "ref"]


def test_defaults():
    holder = Serializer()
    assert [getattr(holder, f"_{p}") for p in PROPERTIES] == [None, None, False, None, None, None]
    assert holder._get_dividers() is False


def test_positional_order_and_dropped_keywords():
    widget_list = []
    holder = Serializer(widget_list, {"a": 1}, True, "QLabel{}", "text", 5, misspelt=1)
    assert [getattr(holder, f"_{p}") for p in PROPERTIES] == [widget_list, {"a": 1}, True, "QLabel{}", "text", 5]
    assert not hasattr(holder, "misspelt") and not hasattr(holder, "_misspelt")


def test_getters_unwrap_a_state_at_each_call(qapp):
    state = State("first")
    holder = Serializer(text=state, children=QWidget())
    assert holder._text is state
    assert holder._get_text() == "first"
    state.value = "second"
    assert holder._get_text() == "second"
    assert isinstance(holder._get_children(), QWidget)


def distinct_values():
    """A value for every property that no other property holds, each one its validator accepts."""
    return {"children": [], "classes": {"root": "c"}, "dividers": True, "sx": "QLabel{}", "text": "text",
            "ref": object()}


@pytest.mark.parametrize("wrap", [lambda value: value, State], ids=["plain", "state"])
def test_each_getter_reads_its_own_property(qapp, wrap):
    values = distinct_values()
    holder = Serializer(**{p: wrap(value) for p, value in values.items()})
    read = {p: getattr(holder, f"_get_{p}")() for p in PROPERTIES}
    assert [read[p] is values[p] for p in PROPERTIES] == [True] * len(PROPERTIES), read


@pytest.mark.parametrize("keywords, stored_before", [
    (dict(dividers=None), ["children", "classes"]),
    (dict(classes=[1], dividers=None), ["children"]),
    (dict(text=3), ["children", "classes", "dividers", "sx"]),
])
def test_refused_value_stops_at_the_first_refusal(keywords, stored_before):
    holder = Serializer.__new__(Serializer)
    with pytest.raises(TypeError):
        Serializer.__init__(holder, **keywords)
    stored = [p for p in PROPERTIES if f"_{p}" in vars(holder) or any(
        key.endswith(f"_{p}") for key in vars(holder))]
    assert stored == stored_before


def test_class_attributes_and_descriptors():
    assert Serializer.__doc__ == "\n    Serializer for DialogContent.\n    "
    assert Serializer._FILE_PATH == "kestro.material.dialogContent"
    assert Serializer.__bases__ == (object,)
    names = [n for n in vars(Serializer) if not n.startswith("__")]
    assert names == ["_FILE_PATH", "_children", "_classes", "_dividers", "_sx", "_text", "_ref", "_get_children",
                     "_get_classes", "_get_dividers", "_get_sx", "_get_text", "_get_ref"]
    unions = {
        "_children": typing.Union[State, QWidget, typing.List, type(None)],
        "_classes": typing.Union[State, typing.Dict, type(None)],
        "_dividers": typing.Union[State, bool],
        "_sx": typing.Union[State, typing.Dict, typing.Callable, str, type(None)],
        "_text": typing.Union[State, str, typing.Callable, type(None)],
        "_ref": typing.Union[State, object, type(None)],
    }
    for name, union in unions.items():
        descriptor = vars(Serializer)[name]
        assert isinstance(descriptor, ValidatedAttr)
        assert descriptor.param_name == name[1:]
        assert descriptor.file_path is Serializer._FILE_PATH
        assert descriptor.supported_signatures == union


def test_module_namespace():
    names = [n for n in vars(_serializer) if not n.startswith("__")]
    assert names == ["Dict", "TList", "Callable", "Optional", "Union", "QWidget", "State", "ValidatedAttr",
                     "NoneType", "Serializer"]
    assert _serializer.NoneType is type(None) and _serializer.TList is typing.List


@pytest.mark.parametrize("invoke, message", [
    (lambda: Serializer(1, 2, True, 4, 5, 6, 7), "__init__() takes at most 7 positional arguments (8 given)"),
    (lambda: Serializer.__init__(), "__init__() takes at least 1 positional argument (0 given)"),
    (lambda: Serializer()._get_text(1), "_get_text() takes exactly 1 positional argument (2 given)"),
    (lambda: Serializer._get_ref(), "_get_ref() takes exactly 1 positional argument (0 given)"),
])
def test_argument_errors(invoke, message):
    with pytest.raises(TypeError) as error:
        invoke()
    assert str(error.value) == message


def test_annotations():
    assert Serializer.__init__.__annotations__ == {
        "children": "Optional[Union[State, QWidget, TList]]",
        "classes": "Optional[Union[State, Dict]]",
        "dividers": "Union[State, bool]",
        "sx": "Optional[Union[State, Dict, Callable, str]]",
        "text": "Optional[Union[State, str, Callable]]",
        "ref": "Optional[Union[State, object]]",
    }
