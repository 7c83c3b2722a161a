"""The stand-in get_qss_style converts style mappings and nothing else."""
import types
from collections import OrderedDict

import pytest

from kestro.material.styles import get_qss_style


@pytest.mark.parametrize("style, class_name, expected", [
    ({"color": "red", "margin": "2px"}, None, "color: red; margin: 2px;"),
    ({"color": "palette.primary.main"}, None, "color: #1976d2;"),
    ({"color": "red", "slots": {"hover": {"color": "blue"}}, "border": None}, None, "color: red;"),
    (OrderedDict(color="red"), "#name", "#name { color: red; }"),
    (types.MappingProxyType({"color": "red"}), "QLabel", "QLabel { color: red; }"),
    ({}, "QLabel", ""),
    ({"slots": {}}, "QLabel", ""),
])
def test_mappings_are_converted(qapp, style, class_name, expected):
    assert get_qss_style(style, class_name=class_name) == expected


@pytest.mark.parametrize("class_name", [None, "QLabel"])
@pytest.mark.parametrize("style", ["QLabel { color: red; }", "color: red;", None, 5, [("color", "red")]])
def test_anything_else_gives_the_empty_text(qapp, style, class_name):
    assert get_qss_style(style, class_name=class_name) == ""


def test_a_callable_is_not_called(qapp):
    calls = []
    assert get_qss_style(lambda: calls.append(1) or {"color": "red"}, class_name="QLabel") == ""
    assert calls == []
