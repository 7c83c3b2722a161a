"""Typography: the themed text label."""
from collections import OrderedDict
from types import MappingProxyType

import pytest
from PySide6.QtCore import QCoreApplication, QEvent, QObject, QPointF, QSize, Qt
from PySide6.QtGui import QColor, QImage, QMouseEvent, QPaintDevice
from PySide6.QtWidgets import QFrame, QHBoxLayout, QLabel, QPushButton, QToolButton, QWidget
from reference import reference_module

import kestro.material.typography.typography as typography_module
from kestro.hooks import State
from kestro.i18n.use_translation import i18n, translate
from kestro.material.component import Component
from kestro.material.iconify import Iconify
from kestro.material.styles import setThemeMode
from kestro.material.typography import Typography

BUTTON_QSS = "font-weight: 500; font-size: 14px; line-height: 1.75;"
DEFAULT_ALIGNMENT = Qt.AlignLeft | Qt.AlignVCenter  # what a QLabel starts with


def sheet(typography_qss, colour="", sx=""):
    return ("\n            QLabel {\n                " + typography_qss + "\n                " + colour +
            "\n            }\n            " + sx + "\n        ")


class Chip(Component):
    """A kit component standing in a row of children."""

    def __init__(self):
        self.rendered_with = None

    def renderUi(self, ctx=None, parent=None, **kwargs):
        self.rendered_with = dict(ctx=ctx, parent=parent, **kwargs)
        return QPushButton("chip")


def row(label):
    layout = label.layout()
    return [layout.itemAt(i).widget() for i in range(layout.count())]


def test_plain_text_label(qapp):
    parent = QWidget()
    label = Typography(text="Hello", variant="button")
    assert label.renderUi("context", parent) is label
    assert label.parent() is parent
    assert label.objectName() == f"Typography-{id(label)}"
    assert label.layout() is None and label.findChild(QLabel, "textContent") is None
    assert label.text() == "Hello"
    assert label.styleSheet() == sheet(BUTTON_QSS)


def test_render_without_arguments_has_no_parent(qapp):
    label = Typography(text="x").renderUi()
    assert label.parent() is None and label.text() == "x"


def test_constructor_keeps_keywords_and_ignores_parent(qapp):
    parent = QWidget()
    label = Typography(parent, "free", text="t", variant="h6", color="info")
    assert label._kwargs == {"text": "t", "variant": "h6", "color": "info"}
    assert (label._text, label._variant, label._color) == ("t", "h6", "info")
    label.renderUi()
    assert label.parent() is None


@pytest.fixture(scope="module")
def reference_typography():
    return reference_module("typography").Typography


def keeping_keywords_as(base, shape):
    """A subclass whose `_kwargs` reads back as `shape(keywords)`."""
    class Keeping(base):
        @property
        def _kwargs(self):
            return self.kept

        @_kwargs.setter
        def _kwargs(self, keywords):
            self.kept = shape(keywords)

    return Keeping


def built(cls):
    try:
        label = cls(text="t", variant="h6")
    except Exception as error:
        return type(error), str(error)
    return label._text, label._variant


NOT_A_MAPPING = "kestro.material.typography._serializer.Serializer.__init__() argument after ** must be a mapping, not "


@pytest.mark.parametrize("shape, expected", [
    (MappingProxyType, ("t", "h6")),
    (lambda keywords: list(keywords.items()), (TypeError, NOT_A_MAPPING + "list")),
    (lambda keywords: None, (TypeError, NOT_A_MAPPING + "NoneType")),
    (lambda keywords: "text", (TypeError, NOT_A_MAPPING + "str")),
])
def test_keywords_read_back_in_another_shape(qapp, reference_typography, shape, expected):
    assert built(keeping_keywords_as(Typography, shape)) == expected
    assert built(keeping_keywords_as(reference_typography, shape)) == expected


class Reversed(list):
    def __iter__(self):
        return reversed(self[:])


def test_list_subclass_children_are_taken_in_its_own_order(qapp):
    label = Typography(text="t", children=Reversed(["a", "b"])).renderUi()
    assert [w.text() for w in row(label)] == ["b", "a", "t"]


@pytest.mark.parametrize("align, own, text_label", [
    ("left", Qt.AlignLeft | Qt.AlignVCenter, Qt.AlignLeft),
    ("center", Qt.AlignCenter | Qt.AlignVCenter, Qt.AlignCenter),
    ("right", Qt.AlignRight | Qt.AlignVCenter, Qt.AlignRight),
    ("justify", DEFAULT_ALIGNMENT, DEFAULT_ALIGNMENT),
])
def test_alignment(qapp, align, own, text_label):
    plain = Typography(text="t", align=align).renderUi()
    assert plain.alignment() == own
    with_children = Typography(text="t", align=align, children=["a"]).renderUi()
    assert with_children._lbl_text.alignment() == text_label
    assert with_children.layout().alignment() == Qt.AlignLeft | Qt.AlignVCenter


def test_children_rows(qapp):
    single = Typography(text="t", children="solo").renderUi()
    assert [w.text() for w in row(single)] == ["solo", "t"]
    assert single._children == [row(single)[0]]

    two = Typography(text="t", children=["a", "b"]).renderUi()
    assert [w.text() for w in row(two)] == ["a", "b", "t"]
    assert two._children == row(two)[:2]
    assert row(two)[-1].objectName() == "textContent"
    assert two.layout().contentsMargins().left() == 0

    chip = Chip()
    mixed = Typography(text="t", children=["a", chip]).renderUi("ctx")
    widgets = row(mixed)
    assert [type(w) for w in widgets] == [QLabel, QPushButton, QLabel]
    assert widgets[0].text() == "a" and chip.rendered_with == {"ctx": "ctx", "parent": None}

    icon = Iconify(key="mdi:check")
    with_icon = Typography(text="t", children=[icon]).renderUi()
    button = row(with_icon)[0]
    assert isinstance(button, QToolButton) and not button.icon().isNull()
    assert button.styleSheet() == "background-color: none; border: none;"


@pytest.mark.parametrize("children", [[], None])
def test_no_children_is_a_plain_label(qapp, children):
    label = Typography(text="t", children=children).renderUi()
    assert label.layout() is None and not hasattr(label, "_lbl_text") and label.text() == "t"


def test_single_component_outside_a_list_is_not_shown(qapp):
    chip = Chip()
    label = Typography(text="t", children=chip).renderUi()
    assert [w.objectName() for w in row(label)] == ["textContent"]
    assert chip.rendered_with is None


def test_child_that_cannot_make_a_label_fails_after_earlier_children(qapp):
    label = Typography(text="t", children=[Chip(), 42])
    with pytest.raises(TypeError):
        label.renderUi()
    assert label.layout().count() == 1


@pytest.mark.parametrize("children", [["a"], None])
@pytest.mark.parametrize("wrap", [True, False])
def test_state_text_is_followed_and_wraps(qapp, children, wrap):
    state = State("one")
    label = Typography(text=state, wrap=wrap, children=children).renderUi()
    shown = label._lbl_text if children else label
    assert shown.wordWrap() is wrap
    assert shown.text() == "one"
    state.value = "two"
    assert shown.text() == "two"


def test_language_switch_retranslates(qapp):
    plain = Typography(text=lambda: translate("Hello")).renderUi()
    row_label = Typography(text=lambda: translate("Hello"), children=["x"]).renderUi()
    i18n.setLanguage("fr")
    assert plain.text() == "Bonjour" and row_label._lbl_text.text() == "Bonjour"


def test_widget_as_text_stays_one_item(qapp):
    inner = QPushButton("inside")
    label = Typography(text=inner).renderUi()
    assert label.text() == ""
    assert isinstance(label.layout(), QHBoxLayout) and label.layout().itemAt(0).widget() is inner
    assert label.layout().contentsMargins().top() == 0
    i18n.setLanguage("fr")
    assert label.layout().count() == 1 and label.layout().itemAt(0).widget() is inner
    label.reTranslationOld()
    assert label.layout().count() == 1 and label.layout().itemAt(0).widget() is inner
    assert label.text() == "" and label.minimumWidth() == 0, "no width is set around a widget text"


def test_sx_text_align_is_taken_from_the_callers_mapping(qapp):
    sx = {"text-align": "right", "color": "red"}
    label = Typography(text="t", variant="button", sx=sx).renderUi()
    assert sx == {"color": "red"}
    assert label.alignment() == Qt.AlignRight | Qt.AlignVCenter
    assert label.styleSheet() == sheet(BUTTON_QSS, sx="QLabel { color: red; }")
    label.setAlignment(Qt.AlignLeft)
    setThemeMode("dark")
    assert label.alignment() == Qt.AlignLeft


@pytest.mark.parametrize("sx, expected", [
    (lambda: "QLabel { margin: 2px; }", "QLabel { margin: 2px; }"),
    (lambda: {"margin": "3px"}, "QLabel { margin: 3px; }"),
    (lambda: OrderedDict(margin="4px"), "QLabel { margin: 4px; }"),
    (lambda: None, ""),
    (lambda: 5, ""),
    (lambda: MappingProxyType({"margin": "5px"}), ""),
    ("", ""),
    ("QLabel { padding: 1px; }", "QLabel { padding: 1px; }"),
    (OrderedDict(padding="6px"), "QLabel { padding: 6px; }"),
    (State("QLabel { padding: 7px; }"), ""),
    ({}, ""),
])
def test_sx_forms(qapp, sx, expected):
    label = Typography(text="t", variant="button", sx=sx).renderUi()
    assert label.styleSheet() == sheet(BUTTON_QSS, sx=expected)


@pytest.mark.parametrize("colour, declarations", [
    ("primary", "color: #1976d2;"),
    ("secondary", "color: #9c27b0;"),
    ("info", "color: #0288d1;"),
    ("success", "color: #2e7d32;"),
    ("warning", "color: #ed6c02;"),
    ("error", "color: #d32f2f;"),
    ("textPrimary", "color: #212121;"),
    ("textSecondary", "color: #666666;"),
    ("textDisabled", "color: #9e9e9e;"),
    ("Primary", ""),
    ("purple", ""),
    (None, ""),
])
def test_theme_colour_line(qapp, colour, declarations):
    label = Typography(text="t", variant="button", color=colour).renderUi()
    assert label.styleSheet() == sheet(BUTTON_QSS, declarations)


def test_colour_outside_the_list_looks_up_no_component(qapp, monkeypatch):
    from kestro.material.styles import useTheme

    real = useTheme()

    class NoComponents:
        typography = real.typography
        state = real.state
        components = {}

    monkeypatch.setattr(typography_module, "useTheme", lambda: NoComponents())
    Typography(text="t", color="purple").renderUi()
    label = Typography(text="t", color="primary")
    with pytest.raises(KeyError):
        label.renderUi()
    assert label.text() == "t" and label.styleSheet() == ""


def test_unknown_variant_raises_after_the_other_steps(qapp):
    label = Typography(text="t", variant="nope")
    with pytest.raises(AttributeError):
        label.renderUi()
    assert label.text() == "t" and label.styleSheet() == ""


def test_theme_switch_restyles_and_paints(qapp):
    label = Typography(text="█████", variant="h3", color="error").renderUi()
    label.resize(label.sizeHint())

    def count(colour):
        image = label.grab().toImage().convertToFormat(QImage.Format_RGB32)
        target = QColor(colour)
        return sum(1 for x in range(image.width()) for y in range(image.height())
                   if QColor(image.pixel(x, y)) == target)

    assert count("#d32f2f") > 100
    setThemeMode("dark")
    assert "color: #f44336;" in label.styleSheet()
    assert count("#f44336") > 100 and count("#d32f2f") == 0


def test_theme_effect_is_registered_without_component(qapp, record_effects):
    calls = record_effects(typography_module)
    label = Typography(text="t").renderUi()
    [(args, kwargs)] = calls
    assert kwargs == {} and len(args) == 2
    assert args[0] == label._set_stylesheet and args[1] == [label.theme.state]


def test_destroyed_signal_is_connected_to_on_destroyed(qapp):
    calls = []

    class Watched(Typography):
        def _on_destroyed(self, *args):
            calls.append(self)

    label = Watched(text="t").renderUi()
    assert calls == []
    # Emitted by hand: PySide calls no slot of the wrapper whose object is being destroyed.
    label.destroyed.emit()
    assert calls == [label]


def test_destroyed_label_ignores_theme_and_language(qapp, capfd):
    label = Typography(text=lambda: translate("Hello")).renderUi()
    label.deleteLater()
    QCoreApplication.sendPostedEvents(None, QEvent.DeferredDelete)
    setThemeMode("dark")
    i18n.setLanguage("fr")
    assert "Traceback" not in capfd.readouterr().err


def press(label):
    event = QMouseEvent(QEvent.MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt.LeftButton, Qt.LeftButton,
                        Qt.NoModifier)
    event.accept()
    label.mousePressEvent(event)
    return event


def test_click_calls_on_click_then_the_base_handler(qapp, qtbot):
    clicks = []
    label = Typography(text="t", onClick=lambda: clicks.append(1)).renderUi()
    event = press(label)
    assert clicks == [1] and not event.isAccepted(), "the base handler ignores the press"
    qtbot.mouseClick(label, Qt.LeftButton)
    assert clicks == [1, 1]
    assert not press(Typography(text="t").renderUi()).isAccepted()


def test_failing_on_click_skips_the_base_handler(qapp):
    def fail():
        raise RuntimeError("click failed")

    label = Typography(text="t", onClick=fail).renderUi()
    event = QMouseEvent(QEvent.MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt.LeftButton, Qt.LeftButton,
                        Qt.NoModifier)
    event.accept()
    with pytest.raises(RuntimeError, match="click failed"):
        label.mousePressEvent(event)
    assert event.isAccepted()


def test_minimum_width_refresh(qapp):
    plain = Typography(text="some text").renderUi()
    plain.reTranslationOld()
    assert plain.minimumWidth() == plain.sizeHint().width() + 16

    label = Typography(text="t", children=["a", "bb"]).renderUi()
    label.reTranslationOld("ignored")
    widths = sum(w.sizeHint().width() for w in label._children) + label._lbl_text.sizeHint().width()
    assert label.minimumWidth() == widths + 16


class Sized(QWidget):
    """A widget whose size hint has a known width."""

    def __init__(self, width):
        super().__init__()
        self.hint_width = width

    def sizeHint(self):
        return QSize(self.hint_width, 10)


@pytest.mark.parametrize("make_children, children_width", [
    (lambda: [Sized(40), Sized(25)], 65),
    (lambda: ["a", Chip(), Sized(40), Iconify(key="mdi:check")], 40),
    (lambda: Sized(30), 30),
], ids=["widgets", "only-widgets-count", "one-widget-outside-a-list"])
def test_minimum_width_counts_widget_children(qapp, make_children, children_width):
    label = Typography(text="t", children=make_children()).renderUi()
    label._text = "new"
    label.reTranslationOld()
    assert label._lbl_text.text() == "new"
    assert label.minimumWidth() == children_width + label._lbl_text.sizeHint().width() + 16


def test_minimum_width_of_a_child_without_size_hint_fails_after_the_text(qapp):
    label = Typography(text="t", children=Chip()).renderUi()
    label._text = "new"
    with pytest.raises(AttributeError, match="sizeHint"):
        label.reTranslationOld()
    assert label._lbl_text.text() == "new" and label.minimumWidth() == 0


@pytest.mark.parametrize("invoke, message", [
    (lambda t: t.renderUi(1, 2, 3), "renderUi() takes at most 3 positional arguments (4 given)"),
    (lambda t: t.reTranslation(1, 2), "reTranslation() takes at most 2 positional arguments (3 given)"),
    (lambda t: t.reTranslationOld(1, 2), "reTranslationOld() takes at most 2 positional arguments (3 given)"),
    (lambda t: t._set_stylesheet(1, 2), "_set_stylesheet() takes at most 2 positional arguments (3 given)"),
    (lambda t: t.mousePressEvent(), "mousePressEvent() takes exactly 2 positional arguments (1 given)"),
    (lambda t: Typography.__init__(), "__init__() takes at least 1 positional argument (0 given)"),
    (lambda t: Typography.reTranslation(), "reTranslation() takes at least 1 positional argument (0 given)"),
    (lambda t: t.renderUi(context=1), "renderUi() got an unexpected keyword argument 'context'"),
])
def test_argument_errors(qapp, invoke, message):
    with pytest.raises(TypeError) as error:
        invoke(Typography(text="t"))
    assert str(error.value) == message


def test_class_layout():
    from shiboken6 import Object
    from kestro.material.typography._serializer import Serializer
    from kestro.material.widget_base import PyWidgetBase

    assert Typography.__mro__ == (Typography, QLabel, QFrame, QWidget, QObject, QPaintDevice, Object, Component,
                                  PyWidgetBase, Serializer, object)
    assert [b.__name__ for b in Typography.__bases__] == ["QLabel", "Component", "PyWidgetBase", "Serializer"]
    own = [name for name in vars(Typography) if not name.startswith("__") or name == "__init__"]
    assert own[:6] == ["__init__", "renderUi", "reTranslationOld", "reTranslation", "_set_stylesheet",
                       "mousePressEvent"]
    assert Typography.__doc__ is None
    assert Typography.renderUi.__annotations__ == {"ctx": "RenderContext", "parent": "Optional[QWidget]",
                                                    "return": "QWidget"}
    assert Typography.renderUi.__defaults__ == (None, None)
