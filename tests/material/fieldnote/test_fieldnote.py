"""FormHelperText: the helper or error text under a form field."""
import pytest
from PySide6.QtCore import QPoint, Qt
from PySide6.QtTest import QTest
from PySide6.QtWidgets import QLabel, QWidget

from kestro.hooks import State, useState
from kestro.i18n.use_translation import i18n, translate
from kestro.material.fieldnote import FormHelperText
from kestro.material.styles import setThemeMode, useTheme

HELPER_QSS = "color: #666666; font-size: 12px; font-weight: 400; line-height: 1.66; margin-top: 3px;"
ERROR_QSS = "color: #d32f2f;"


def sheet(helper, error=""):
    return ("\n            QLabel {\n                " + helper +
            "\n                /* TavInput_helperLabel_slot_color_qss */\n                " + error +
            "\n            }\n        ")


NORMAL = sheet(HELPER_QSS)
ERROR = sheet(HELPER_QSS, ERROR_QSS)


@pytest.fixture
def counted_entry(monkeypatch):
    """Counts the builds of the theme's helper-label style."""
    calls = []
    styles = useTheme().components["TavInput"]["styles"]
    original = styles["helperLabel"]

    def helperLabel(ownerState):
        calls.append(dict(ownerState))
        return original(ownerState)

    monkeypatch.setitem(styles, "helperLabel", helperLabel)
    return calls


def test_plain_text_in_the_normal_look(qapp):
    parent = QWidget()
    note = FormHelperText(text="Required")
    assert note.renderUi("ctx", parent) is note
    assert note.parent() is parent and note.objectName() == f"FormHelperText-{id(note)}"
    assert note.text() == "Required" and note.styleSheet() == NORMAL
    assert note.testAttribute(Qt.WA_TransparentForMouseEvents)
    assert note.theme is useTheme()


@pytest.mark.parametrize("error, expected", [
    (True, ERROR), (False, NORMAL), (None, NORMAL), ("state-true", ERROR), ("state-false", NORMAL),
])
def test_error_flag_chooses_the_look(qapp, error, expected):
    if isinstance(error, str):
        error = State(error == "state-true")
    note = FormHelperText(text="t", error=error).renderUi(None)
    assert note.styleSheet() == expected


@pytest.mark.parametrize("error, expected", [("True", ERROR), ("true", NORMAL), ("1", NORMAL), ("None", NORMAL)])
def test_only_the_exact_text_true_is_the_error_look(qapp, error, expected):
    assert FormHelperText._get_stylesheet(error=error) == expected
    assert FormHelperText._get_stylesheet(error) == expected


def test_state_text_is_followed_with_the_current_error(qapp):
    text, set_text = useState("first")
    note = FormHelperText(text=text, error=False).renderUi(None)
    note._error = True
    set_text("second")
    assert note.text() == "second" and note.styleSheet() == ERROR


def test_error_state_repolishes_without_restyling(qapp):
    form = QWidget()
    form.setStyleSheet('QLabel[invalid="yes"] { qproperty-indent: 7; }')
    error, set_error = useState(False)
    text, set_text = useState("a")
    note = FormHelperText(text=text, error=error).renderUi(None, form)
    note.setProperty("invalid", "yes")
    assert note.indent() == -1, "Qt applies a property selector only when the label is polished again"
    set_error(True)
    assert note.indent() == 7, "the error change polishes the label again"
    assert note.styleSheet() == NORMAL, "the look is chosen at the next text update"
    set_text("b")
    assert note.styleSheet() == ERROR


def test_plain_text_is_read_only_on_update(qapp):
    note = FormHelperText(text="old").renderUi(None)
    note._text = "new"
    assert note.text() == "old"
    note._updateHelperText()
    assert note.text() == "new"


def test_translation_waits_for_the_next_update(qapp):
    note = FormHelperText(text=lambda: translate("Required")).renderUi(None)
    assert note.text() == "Required"
    i18n.setLanguage("fr")
    assert note.text() == "Required"
    note._updateHelperText()
    assert note.text() == "Obligatoire"


def test_getters_unwrap_states(qapp):
    note = FormHelperText(text=State("s"), error=State(True))
    assert note._getHelperText() == "s" and note._getError() is True
    assert note._get_text() == "s" and note._get_error() is True, "the package property holder agrees"
    plain = FormHelperText(text=None, error=None)
    assert plain._getHelperText() is None and plain._getError() is None


def test_memo_per_class_and_error_text_survives_theme_switches(qapp, counted_entry):
    class Note(FormHelperText):
        pass

    first = Note(text="a", error=True).renderUi(None)
    second = Note(text="b", error=True).renderUi(None)
    Note(text="c").renderUi(None)
    assert counted_entry == [{"color": None}, {"color": None}], "one build per error text"
    setThemeMode("dark")
    third = Note(text="d", error=True).renderUi(None)
    assert first.styleSheet() == second.styleSheet() == third.styleSheet() == ERROR, "built in the light theme"

    class Other(Note):
        pass

    assert Other._get_stylesheet(error="True") == sheet(
        "color: #b3b3b3; font-size: 12px; font-weight: 400; line-height: 1.66; margin-top: 3px;", "color: #f44336;")
    assert Note._get_stylesheet(error="True") == ERROR, "a subclass builds its own entry"


def test_missing_theme_entry_fails_after_the_text_and_is_retried(qapp, monkeypatch):
    class Note(FormHelperText):
        pass

    components = useTheme().components
    entry = components["TavInput"]
    monkeypatch.delitem(components, "TavInput")
    note = Note(text="shown")
    with pytest.raises(KeyError, match="TavInput"):
        note.renderUi(None)
    assert note.text() == "shown" and note.styleSheet() == ""
    monkeypatch.setitem(components, "TavInput", entry)
    note._updateHelperText()
    assert note.styleSheet() == NORMAL


class Beneath(QWidget):
    def __init__(self, parent):
        super().__init__(parent)
        self.presses = 0

    def mousePressEvent(self, event):
        self.presses += 1
        event.accept()


@pytest.mark.parametrize("transparent", [True, False])
def test_mouse_press_passes_through_to_the_widget_beneath(qapp, qtbot, transparent):
    window = QWidget()
    window.resize(120, 40)
    beneath = Beneath(window)
    beneath.setGeometry(0, 0, 120, 40)
    note = FormHelperText(text="hint").renderUi(None, window) if transparent else QLabel("hint", window)
    note.setGeometry(0, 0, 120, 40)
    qtbot.addWidget(window)
    window.show()
    qtbot.waitExposed(window)
    QTest.mouseClick(window.windowHandle(), Qt.LeftButton, Qt.NoModifier, QPoint(10, 10))
    assert beneath.presses == (1 if transparent else 0)


@pytest.mark.parametrize("invoke, message", [
    (lambda n: n.renderUi(), "renderUi() takes at least 2 positional arguments (1 given)"),
    (lambda n: n.renderUi(1, 2, 3), "renderUi() takes at most 3 positional arguments (4 given)"),
    (lambda n: n._getHelperText(1), "_getHelperText() takes exactly 1 positional argument (2 given)"),
    (lambda n: n._getError(1), "_getError() takes exactly 1 positional argument (2 given)"),
    (lambda n: n._updateHelperText(1), "_updateHelperText() takes exactly 1 positional argument (2 given)"),
    (lambda n: n._updateStyle(1), "_updateStyle() takes exactly 1 positional argument (2 given)"),
    (lambda n: FormHelperText._get_stylesheet(), "_get_stylesheet() takes exactly 2 positional arguments (1 given)"),
    (lambda n: FormHelperText._get_stylesheet(error=None),
     "Argument 'error' has incorrect type (expected str, got NoneType)"),
    (lambda n: FormHelperText._get_stylesheet(error=True),
     "Argument 'error' has incorrect type (expected str, got bool)"),
])
def test_argument_errors(qapp, invoke, message):
    with pytest.raises(TypeError) as error:
        invoke(FormHelperText(text="t"))
    assert str(error.value) == message


def test_constructor_only_records(qapp):
    note = FormHelperText(QWidget(), "free", text="t", error=True, unknown=1)
    assert (note._text, note._error) == ("t", True)
    with pytest.raises(RuntimeError):
        note.objectName()  # no Qt object yet


def test_class_layout():
    assert [b.__name__ for b in FormHelperText.__bases__] == ["QLabel", "Component", "Serializer"]
    own = [name for name in vars(FormHelperText) if not name.startswith("__") or name == "__init__"]
    assert own[:7] == ["__init__", "renderUi", "_getHelperText", "_getError", "_updateHelperText", "_updateStyle",
                       "_get_stylesheet"]
    assert isinstance(vars(FormHelperText)["_get_stylesheet"], classmethod)
    assert FormHelperText._get_stylesheet.cache_info().maxsize == 128
    assert FormHelperText.__doc__ is None
    assert FormHelperText.renderUi.__annotations__ == {"ctx": "RenderContext", "parent": "Optional[QWidget]",
                                                       "return": "QWidget"}
