import pytest
from PySide6.QtCore import QPoint, Qt
from PySide6.QtGui import QColor
from PySide6.QtWidgets import QWidget

from kestro.material.button.pressdemo import TestButton as DemoButton

STYLE = """
            QPushButton {
                background-color: #1976d2;
                color: white;
                border-radius: 4px;
                padding: 4px 10px;
            }
            QPushButton:hover {
                background-color: #1565c0;
            }
        """


def test_defaults():
    button = DemoButton()
    assert button.text == "" and button.sx == {}
    assert DemoButton().sx is not button.sx


def test_sx_kept_only_when_true():
    sx = {"color": "red"}
    assert DemoButton("A", sx).sx is sx
    empty = {}
    assert DemoButton(sx=empty).sx is not empty


@pytest.mark.parametrize("args, kwargs, message", [
    ((None,), {}, "Argument 'text' has incorrect type (expected str, got NoneType)"),
    ((1,), {}, "Argument 'text' has incorrect type (expected str, got int)"),
    (("A", []), {}, "Argument 'sx' has incorrect type (expected dict, got list)"),
    (("A", {}, 1), {}, "__init__() takes at most 3 positional arguments (4 given)"),
    ((), {"label": "A"}, "__init__() got an unexpected keyword argument 'label'"),
])
def test_refused(args, kwargs, message):
    with pytest.raises(TypeError) as error:
        DemoButton(*args, **kwargs)
    assert str(error.value) == message


def test_rendered_button(qtbot):
    parent = QWidget()
    qtbot.addWidget(parent)
    component = DemoButton("Press")
    first = component.renderUi(None, parent)
    second = component.renderUi(ctx=object())
    assert first is not second
    assert first.parent() is parent and second.parent() is None
    qtbot.addWidget(second)
    for button in (first, second):
        assert button.text() == "Press"
        assert button.minimumHeight() == 32
        assert button.styleSheet() == STYLE
    assert component.sx == {}


def test_painted_colour(qtbot):
    button = DemoButton("Press").renderUi(None)
    qtbot.addWidget(button)
    button.resize(120, 40)
    image = button.grab().toImage()
    assert QColor(image.pixel(QPoint(60, 3))).name() == "#1976d2"


def test_render_needs_ctx():
    with pytest.raises(TypeError) as error:
        DemoButton().renderUi()
    assert str(error.value) == "renderUi() takes at least 2 positional arguments (1 given)"
