"""PickerPanel: widget tree, columns and values, placement, reveal and fade, confirm and cancel."""
import sys
import typing
from decimal import Decimal

import pytest
from fresh_process import run_python
from reference import reference_module
import shiboken6
from PySide6.QtCore import QCoreApplication, QEvent, QMargins, QPoint, QRect, QSize, Qt
from PySide6.QtGui import QColor, QRegion
from PySide6.QtWidgets import QFrame, QGraphicsDropShadowEffect, QLayout, QPushButton, QSizePolicy, QWidget

from kestro.material.picker_base import _reelsheet
from kestro.material.picker_base._get_stylesheet import get_stylesheet
from kestro.material.picker_base._item_mark_widget import ItemMaskWidget
from kestro.material.picker_base._reelsheet import PickerPanel
from kestro.material.picker_base._separator_widget import SeparatorWidget
from kestro.material.styles import setThemeMode
from kestro.material.widgets.cycle_list_widget import CycleListWidget

COLUMNS = [
    (["Mon", "Tue", "Wed", "Thu"], 90),
    ([f"{h:02d}" for h in range(24)], 60),
    (["AM", "PM"], 50),
]


@pytest.fixture
def panel(qapp):
    p = PickerPanel()
    yield p
    if shiboken6.isValid(p):
        p.hide()
        p.deleteLater()
        QCoreApplication.sendPostedEvents(None, QEvent.DeferredDelete)


@pytest.fixture
def filled(panel):
    for items, width in COLUMNS:
        panel.addColumn(items, width)
    return panel


@pytest.fixture
def screen(monkeypatch):
    """Sets the rectangle that the panel takes for the current screen."""
    def use(rect):
        monkeypatch.setattr(_reelsheet, "getCurrentScreenGeometry", lambda: rect)
    use(QRect(0, 0, 1920, 1080))
    return use


def delete_pending():
    QCoreApplication.sendPostedEvents(None, QEvent.DeferredDelete)


def layout_items(layout):
    return [layout.itemAt(i) for i in range(layout.count())]


def mask_rect(widget):
    return widget.mask().boundingRect().getRect()


# -- construction -------------------------------------------------------------------------------------------------

def test_widget_tree(panel):
    assert panel.itemHeight == 37
    assert panel.listWidgets == []
    assert type(panel.view) is QFrame and panel.view.parent() is panel
    assert panel.view.objectName() == "view"
    assert isinstance(panel.itemMaskWidget, ItemMaskWidget) and panel.itemMaskWidget.parent() is panel
    assert panel.itemMaskWidget.listWidgets is panel.listWidgets
    # The mask is created after the card, so it lies above it.
    assert panel.children().index(panel.itemMaskWidget) > panel.children().index(panel.view)

    assert panel.layout() is panel.hBoxLayout
    [view_item] = layout_items(panel.hBoxLayout)
    assert view_item.widget() is panel.view
    assert panel.hBoxLayout.stretch(0) == 1 and view_item.alignment() == Qt.AlignCenter
    assert panel.view.layout() is panel.vBoxLayout
    top, middle, bottom = layout_items(panel.vBoxLayout)
    assert (top.layout(), middle.widget(), bottom.layout()) == (panel.listLayout, panel.hSeparatorWidget,
                                                                panel.buttonLayout)
    assert [panel.vBoxLayout.stretch(i) for i in range(3)] == [1, 0, 1]
    assert isinstance(panel.hSeparatorWidget, SeparatorWidget) and panel.hSeparatorWidget.parent() is panel.view
    assert panel.hSeparatorWidget.orient == Qt.Horizontal
    assert [i.widget() for i in layout_items(panel.buttonLayout)] == [panel.yesButton, panel.cancelButton]
    assert panel.listLayout.count() == 0


def test_flags_margins_and_policies(panel):
    flags = panel.windowFlags()
    for flag in (Qt.Popup, Qt.FramelessWindowHint, Qt.NoDropShadowWindowHint):
        assert flags & flag == flag
    assert panel.testAttribute(Qt.WA_TranslucentBackground)
    assert panel.hBoxLayout.contentsMargins() == QMargins(12, 8, 12, 20)
    assert panel.vBoxLayout.contentsMargins() == QMargins(0, 0, 0, 0)
    assert panel.vBoxLayout.spacing() == 0
    assert panel.buttonLayout.contentsMargins() == QMargins(3, 3, 3, 3)
    assert panel.buttonLayout.spacing() == 6
    for layout in (panel.hBoxLayout, panel.vBoxLayout):
        assert layout.sizeConstraint() == QLayout.SizeConstraint.SetMinimumSize
    for button in (panel.yesButton, panel.cancelButton):
        assert type(button) is QPushButton and button.text() == "" and not button.icon().isNull()
        assert button.parent() is panel.view
        policy = button.sizePolicy()
        assert (policy.horizontalPolicy(), policy.verticalPolicy()) == (QSizePolicy.Expanding,) * 2


def test_default_shadow_sits_on_the_card(panel):
    effect = panel.shadowEffect
    assert isinstance(effect, QGraphicsDropShadowEffect)
    assert panel.view.graphicsEffect() is effect and effect.parent() is panel.view
    assert panel.graphicsEffect() is None
    assert effect.blurRadius() == 30 and effect.offset().toTuple() == (0, 8)
    assert effect.color() == QColor(0, 0, 0, 30)


def test_a_new_shadow_replaces_the_old_one(panel):
    panel.setShadowEffect(10, (2, 2), QColor(255, 0, 0))
    panel.setShadowEffect(blurRadius=12, offset=[4, 6], color=QColor(0, 0, 255))
    [effect] = panel.view.findChildren(QGraphicsDropShadowEffect)
    assert effect is panel.shadowEffect is panel.view.graphicsEffect()
    assert effect.blurRadius() == 12 and effect.offset().toTuple() == (4, 6)
    assert effect.color() == QColor(0, 0, 255)


def test_style_sheet_follows_the_theme(panel):
    assert panel.styleSheet() == get_stylesheet()
    light = panel.styleSheet()
    setThemeMode("dark")
    assert panel.styleSheet() == get_stylesheet() != light


def test_private_initialiser_is_stored_mangled():
    assert "_PickerPanel__initWidget" in PickerPanel.__dict__
    assert "__initWidget" not in PickerPanel.__dict__


def test_defaults_are_built_once():
    assert PickerPanel.setShadowEffect.__defaults__ == (30, (0, 8), QColor(0, 0, 0, 30))
    assert PickerPanel.addColumn.__defaults__ == (Qt.AlignCenter,)
    assert PickerPanel.exec.__defaults__ == (True,)


def test_module_namespace():
    names = [n for n in vars(_reelsheet) if not n.startswith("__")]
    assert names == ["Iterable", "List", "Qt", "Signal", "QSize", "QPropertyAnimation", "QEasingCurve", "QColor",
                     "QRegion", "QIcon", "QWidget", "QFrame", "QVBoxLayout", "QHBoxLayout",
                     "QGraphicsDropShadowEffect", "QSizePolicy", "QPushButton", "useTheme", "KESTRO_ASSETS",
                     "useEffect", "CycleListWidget", "getCurrentScreenGeometry", "SeparatorWidget", "ItemMaskWidget",
                     "get_stylesheet", "PickerPanel"]
    assert _reelsheet.Iterable is typing.Iterable and _reelsheet.List is typing.List
    assert _reelsheet.__doc__ is None
    members = [n for n in vars(PickerPanel) if n not in ("__module__", "__doc__", "staticMetaObject")]
    assert members == ["confirmed", "columnValueChanged", "__init__", "_PickerPanel__initWidget", "_set_stylesheet",
                       "setShadowEffect", "addColumn", "resizeEvent", "value", "setValue", "columnValue",
                       "setColumnValue", "column", "exec", "_onAniValueChanged", "_fadeOut"]


def test_import_loads_the_kit_modules_in_order_and_builds_no_qt_object():
    script = (
        "import sys\n"
        "seen = []\n"
        "class Recorder:\n"
        "    def find_spec(self, name, path=None, target=None):\n"
        "        seen.append(name)\n"
        "sys.meta_path.insert(0, Recorder())\n"
        "import kestro.material.picker_base._reelsheet\n"
        "from PySide6.QtCore import QCoreApplication, QObject\n"
        "assert QCoreApplication.instance() is None\n"
        "import gc\n"
        "assert not [o for o in gc.get_objects() if isinstance(o, QObject)]\n"
        "print(*seen)\n"
    )
    result = run_python(script)
    assert result.returncode == 0, result.stderr
    wanted = ["PySide6.QtCore", "PySide6.QtGui", "PySide6.QtWidgets", "kestro.material.styles",
              "kestro.kestro_assets", "kestro.material.widgets.cycle_list_widget", "kestro.common.screen",
              "kestro.material.picker_base._separator_widget", "kestro.material.picker_base._item_mark_widget",
              "kestro.material.picker_base._get_stylesheet"]
    seen = result.stdout.split()
    assert [name for name in seen if name in wanted] == wanted
    assert seen.index("kestro.material.picker_base._reelsheet") < seen.index("PySide6.QtCore")


def test_signals():
    meta = PickerPanel.staticMetaObject
    signatures = {meta.method(i).methodSignature().data().decode() for i in range(meta.methodCount())}
    assert {"confirmed(QVariantList)", "columnValueChanged(int,QString)"} <= signatures


# -- columns and values -------------------------------------------------------------------------------------------

def test_columns_and_separators(filled):
    items = [i.widget() for i in layout_items(filled.listLayout)]
    assert items[0::2] == filled.listWidgets and len(items) == 5
    assert all(isinstance(s, SeparatorWidget) and s.orient == Qt.Vertical for s in items[1::2])
    for column, (texts, width) in zip(filled.listWidgets, COLUMNS):
        assert isinstance(column, CycleListWidget)
        assert column.itemSize == QSize(width, 37) and column.align == Qt.AlignCenter
        assert column.parent() is filled.view
        assert [i.text() for i in column.items()] == texts


def test_align_is_passed_to_the_column(panel):
    panel.addColumn(["a"], 40, Qt.AlignLeft)
    assert panel.column(0).align == Qt.AlignLeft


def test_turning_a_column_reports_its_index(filled, qtbot):
    with qtbot.waitSignal(filled.columnValueChanged) as blocker:
        filled.column(1).setSelectedItem("07")
    assert blocker.args == [1, "07"]
    # A column added later reports its own place, not the count at the time of the change.
    filled.addColumn(["x", "y"], 30)
    with qtbot.waitSignal(filled.columnValueChanged) as blocker:
        filled.column(3).setSelectedItem("y")
    assert blocker.args == [3, "y"]


def test_scrolling_a_column_repaints_the_mask(filled, monkeypatch):
    repaints = []
    monkeypatch.setattr(filled.itemMaskWidget, "update", lambda: repaints.append(1))
    filled.addColumn(["p", "q", "r"], 40)
    filled.column(3).vScrollBar.setValue(filled.column(3).vScrollBar.value() + 5)
    assert repaints


def test_values(filled):
    assert filled.value() == ["Mon", "00", "AM"]
    filled.setValue(["Wed", "13", "PM"])
    assert filled.value() == ["Wed", "13", "PM"]
    filled.setColumnValue(0, "Thu")
    assert [filled.columnValue(i) for i in range(3)] == ["Thu", "13", "PM"]
    assert filled.column(-1) is filled.listWidgets[2]


@pytest.mark.parametrize("values", [["Tue", "05"], ["Tue", "05", "PM", "x"], []])
def test_set_value_of_the_wrong_length_changes_nothing(filled, values):
    assert filled.setValue(values) is None
    assert filled.value() == ["Mon", "00", "AM"]


@pytest.mark.parametrize("index", [-1, 3, 10, 2**63, 2**80, -2**80])
def test_index_outside_the_columns(filled, index):
    assert filled.columnValue(index) is None
    assert filled.setColumnValue(index, "Tue") is None
    assert filled.value() == ["Mon", "00", "AM"]


def test_column_index_errors(filled):
    with pytest.raises(IndexError):
        filled.column(3)


def test_panel_without_columns(panel):
    assert panel.value() == []
    panel.setValue([])
    panel.setValue(["a"])
    assert panel.columnValue(0) is None
    assert panel.setColumnValue(0, "a") is None
    with pytest.raises(IndexError):
        panel.column(0)


# The column list is a public attribute: Python code may put anything in its place. Each call then
# answers or raises just as the panel written in Python does.

class Columns(list):
    pass


REPLACED_COLUMNS = {
    "tuple": tuple,
    "list subclass": Columns,
    "dict": lambda columns: dict(enumerate(columns)),
    "None": lambda columns: None,
    "str": lambda columns: "xy",
    "int": lambda columns: 3,
}

CALLS_ON_COLUMNS = {
    "value()": lambda p: p.value(),
    "columnValue(1)": lambda p: p.columnValue(1),
    "columnValue(-1)": lambda p: p.columnValue(-1),
    "columnValue(2)": lambda p: p.columnValue(2),
    "column(0)": lambda p: p.column(0),
    "setColumnValue(0, ...)": lambda p: p.setColumnValue(0, "3"),
    "setValue(...)": lambda p: p.setValue(["2", "y"]),
    "addColumn(...)": lambda p: p.addColumn(["p", "q"], 40),
}


@pytest.fixture(scope="module")
def reference_panel_class():
    return reference_module("_reelsheet").PickerPanel


def after_call(panel_class, shape, call):
    """The call's result or error, the columns' texts after it and the number of items in the column row."""
    panel = panel_class()
    panel.addColumn(["1", "2", "3"], 80)
    panel.addColumn(["x", "y"], 60)
    columns = list(panel.listWidgets)
    panel.listWidgets = shape(columns)
    try:
        result = call(panel)
        if isinstance(result, CycleListWidget):
            result = ("column", next(i for i, column in enumerate(columns) if column is result))
    except Exception as error:
        result = (type(error), str(error))
    texts = [column.currentItem().text() for column in columns]
    row_items = panel.listLayout.count()
    panel.deleteLater()
    return result, texts, row_items


@pytest.mark.parametrize("call", CALLS_ON_COLUMNS.values(), ids=CALLS_ON_COLUMNS.keys())
@pytest.mark.parametrize("shape", REPLACED_COLUMNS.values(), ids=REPLACED_COLUMNS.keys())
def test_replaced_column_list_answers_as_in_python(qapp, reference_panel_class, shape, call):
    assert after_call(PickerPanel, shape, call) == after_call(reference_panel_class, shape, call)


class _Item:
    def __init__(self, text):
        self._text = text

    def text(self):
        return self._text


class _Column:
    def __init__(self, text):
        self.item = _Item(text)

    def currentItem(self):
        return self.item


class Label(str):
    pass


@pytest.mark.parametrize("text, message", [
    (5, "Expected str, got int"),
    (b"Mon", "Expected str, got bytes"),
    (Label("Mon"), "Expected str, got Label"),
])
def test_column_value_must_be_text(panel, text, message):
    panel.listWidgets.append(_Column(text))
    with pytest.raises(TypeError) as info:
        panel.columnValue(0)
    assert str(info.value) == message
    assert panel.value() == [text]


def test_column_value_may_be_none(panel):
    panel.listWidgets.append(_Column(None))
    assert panel.columnValue(0) is None


@pytest.mark.parametrize("call, message", [
    (lambda p: p.setValue(("a",)), "Argument 'value' has incorrect type (expected list, got tuple)"),
    (lambda p: p.addColumn(["a"], True), "Argument 'width' has incorrect type (expected int, got bool)"),
    (lambda p: p.addColumn(["a"], 40.0), "Argument 'width' has incorrect type (expected int, got float)"),
    (lambda p: p.setColumnValue("0", 5), "Argument 'index' has incorrect type (expected int, got str)"),
    (lambda p: p.setColumnValue(0, 5), "Argument 'value' has incorrect type (expected str, got int)"),
    (lambda p: p.columnValue(None), "Argument 'index' has incorrect type (expected int, got NoneType)"),
    (lambda p: p.column(1.0), "Argument 'index' has incorrect type (expected int, got float)"),
    (lambda p: p.exec(), "exec() takes at least 2 positional arguments (1 given)"),
    (lambda p: p.exec(QPoint(), True, 1), "exec() takes at most 3 positional arguments (4 given)"),
    (lambda p: p._fadeOut(1), "_fadeOut() takes exactly 1 positional argument (2 given)"),
    (lambda p: p._onAniValueChanged(), "_onAniValueChanged() takes exactly 2 positional arguments (1 given)"),
    (lambda p: p.exec(QPoint(), anim=True), "exec() got an unexpected keyword argument 'anim'"),
])
def test_argument_errors(panel, call, message):
    with pytest.raises(TypeError) as info:
        call(panel)
    assert str(info.value) == message
    assert panel.listWidgets == [] and not panel.isVisible()


# -- geometry -----------------------------------------------------------------------------------------------------

@pytest.mark.parametrize("margins, expected", [
    ((12, 8, 12, 20), (14, 156)),
    ((0, 0, 0, 0), (2, 148)),
])
def test_resize_places_the_item_mask(filled, margins, expected):
    filled.hBoxLayout.setContentsMargins(*margins)
    filled.resize(500, 500)
    filled.show()
    mask = filled.itemMaskWidget.geometry()
    assert mask.topLeft().toTuple() == expected
    assert mask.size().toTuple() == (filled.view.width() - 3, 37)


def size_card(panel, width, height):
    """Fills the column row so that the card is `width` by `height` once shown."""
    filler = panel.findChild(QWidget, "filler")
    if filler is None:
        filler = QWidget()
        filler.setObjectName("filler")
        panel.listLayout.addWidget(filler)

    def card_hint(filler_width, filler_height):
        filler.setFixedSize(filler_width, filler_height)
        panel.listLayout.invalidate()
        return panel.view.sizeHint()

    hint = card_hint(width, height)
    assert card_hint(2 * width - hint.width(), 2 * height - hint.height()) == QSize(width, height)


@pytest.fixture
def sized(panel):
    """A panel 300 wide and 400 high once shown."""
    size_card(panel, 276, 372)
    return panel


@pytest.mark.parametrize("rect, point, expected", [
    (QRect(0, 0, 1920, 1080), (100, 200), (88, 186)),
    (QRect(0, 0, 1920, 1080), (1800, 1000), (1614, 674)),   # right and bottom edges
    (QRect(0, 0, 1920, 1080), (5, 2), (-7, -10)),           # left edge: no clamp; top: 10 above
    (QRect(0, 0, 1920, 1080), (1700, 500), (1614, 486)),    # right edge only
    (QRect(0, 0, 1920, 1080), (100, 1079), (88, 674)),      # bottom edge only
    (QRect(1920, 100, 1280, 1024), (3100, 50), (2894, 90)),  # a second screen, above its top
])
def test_exec_places_the_panel(sized, screen, rect, point, expected):
    screen(rect)
    pos = QPoint(*point)
    assert sized.exec(pos) is None
    assert sized.size() == QSize(300, 400)
    assert pos.toTuple() == expected
    assert sized.pos().toTuple() == expected
    assert sized.isVisible()


def test_exec_on_a_visible_panel_does_nothing(sized, screen):
    sized.exec(QPoint(100, 200))
    first = sized.ani
    pos = QPoint(500, 500)
    assert sized.exec(pos) is None
    assert pos.toTuple() == (500, 500) and sized.pos().toTuple() == (88, 186)
    assert sized.ani is first


def test_exec_without_animation(sized, screen):
    pos = QPoint(100, 200)
    sized.exec(pos, ani=False)
    assert sized.isVisible() and pos.toTuple() == (88, 186)
    assert not hasattr(sized, "ani") and not hasattr(sized, "isExpanded")
    assert sized.mask().isEmpty()


def test_screen_error_leaves_the_panel_shown(sized, monkeypatch):
    def no_screen():
        raise RuntimeError("no screen")

    monkeypatch.setattr(_reelsheet, "getCurrentScreenGeometry", no_screen)
    pos = QPoint(100, 200)
    with pytest.raises(RuntimeError, match="no screen"):
        sized.exec(pos)
    assert sized.isVisible() and pos.toTuple() == (100, 200)
    assert not hasattr(sized, "ani")


def test_exec_reads_the_pulled_back_point_once_shown(panel, screen):
    panel.addColumn(["a", "b"], 100)
    pos = QPoint(1900, 1070)
    panel.exec(pos)
    assert pos.toTuple() == (1919 - panel.width() - 5, 1079 - panel.height() + 5 - 10)


# -- reveal and fade ----------------------------------------------------------------------------------------------

@pytest.fixture
def card(panel):
    """A card of 276 by 250: the mask is 420 wide and 290 high."""
    size_card(panel, 276, 250)
    return panel


@pytest.mark.parametrize("expanded, opacity, rect", [
    (False, 0.5, (0, 72, 420, 146)),
    (False, 1, (0, 0, 420, 290)),
    (True, 1, (0, 0, 420, 290)),
    (True, 0.5, (0, 48, 420, 194)),
    (True, 0, (0, 96, 420, 98)),
])
def test_mask_band(card, screen, expanded, opacity, rect):
    card.exec(QPoint(100, 100), ani=False)
    card.isExpanded = expanded
    card._onAniValueChanged(opacity)
    assert mask_rect(card) == rect


@pytest.mark.parametrize("opacity, error, message", [
    (float("nan"), ValueError, "cannot convert float NaN to integer"),
    (float("inf"), OverflowError, "cannot convert float infinity to integer"),
    (Decimal("0.5"), TypeError, "unsupported operand type(s) for *: 'float' and 'decimal.Decimal'"),
])
def test_mask_band_refuses_what_has_no_row(card, screen, opacity, error, message):
    card.exec(QPoint(100, 100), ani=False)
    card.isExpanded = False
    card._onAniValueChanged(0.5)
    with pytest.raises(error) as info:
        card._onAniValueChanged(opacity)
    assert str(info.value) == message
    assert mask_rect(card) == (0, 72, 420, 146)


def test_first_opening_step_is_empty_or_one_row(card, screen):
    card.exec(QPoint(100, 100), ani=False)
    card.isExpanded = False
    card._onAniValueChanged(0)
    assert card.mask().isEmpty()
    size_card(card, 276, 251)
    card.hide()
    card.exec(QPoint(100, 100), ani=False)
    card._onAniValueChanged(0)
    assert mask_rect(card) == (0, 145, 420, 1)


@pytest.mark.parametrize("time, rect", [
    (75, (0, 36, 420, 218)),   # OutQuad at half time: 0.75
    (120, (0, 5, 420, 280)),   # 0.96
    (150, (0, 0, 420, 290)),
])
def test_opening_reveals_the_panel_from_the_middle(card, screen, time, rect):
    card.exec(QPoint(100, 100))
    ani = card.ani
    assert card.isExpanded is False
    assert ani.targetObject() is card.view and ani.propertyName().data() == b"windowOpacity"
    assert ani.parent() is card and ani.duration() == 150
    assert ani.easingCurve().type() == ani.easingCurve().Type.OutQuad
    assert (ani.startValue(), ani.endValue()) == (0, 1)
    assert card.mask().isEmpty()  # the start value: an empty band, which Qt treats as no mask
    ani.pause()
    ani.setCurrentTime(time)
    assert mask_rect(card) == rect


def test_closing_fades_and_deletes_the_panel(card, screen):
    card.exec(QPoint(100, 100))
    card.ani.setCurrentTime(150)
    opening = card.ani
    card._fadeOut()
    ani = card.ani
    assert ani is not opening and opening.parent() is card
    assert card.isExpanded is True
    assert ani.targetObject() is card and ani.propertyName().data() == b"windowOpacity"
    assert (ani.startValue(), ani.endValue(), ani.duration()) == (1, 0, 150)
    ani.setCurrentTime(75)  # OutQuad at half time: 0.25
    assert mask_rect(card) == (0, 72, 420, 146)
    assert card.exec(QPoint(0, 0)) is None  # still visible while it closes
    ani.setCurrentTime(150)
    delete_pending()
    assert not shiboken6.isValid(card)


def test_second_fade_takes_over_the_first(card, screen):
    card.exec(QPoint(100, 100), ani=False)
    card._fadeOut()
    first = card.ani
    first.setCurrentTime(100)
    card._fadeOut()
    second = card.ani
    # Qt stops an animation when another one starts on the same property.
    assert second is not first and first.state() == first.State.Stopped
    assert second.state() == second.State.Running
    second.setCurrentTime(150)
    delete_pending()
    assert not shiboken6.isValid(card)


def test_hidden_by_qt_opens_again(card, screen):
    card.exec(QPoint(100, 100))
    card.ani.setCurrentTime(150)
    card.hide()
    pos = QPoint(300, 300)
    card.exec(pos)
    assert card.isVisible() and pos.toTuple() == (288, 286)
    assert card.mask().isEmpty()  # the first step of the new reveal
    card.ani.setCurrentTime(75)
    assert mask_rect(card) == (0, 36, 420, 218)


# -- confirm and cancel -------------------------------------------------------------------------------------------

def test_confirm_emits_the_values_after_the_fade_started(filled, screen, qtbot):
    filled.setValue(["Tue", "09", "PM"])
    filled.exec(QPoint(100, 100))
    seen = []
    filled.confirmed.connect(lambda values: seen.append((values, filled.isExpanded, filled.ani.state())))
    qtbot.mouseClick(filled.yesButton, Qt.LeftButton)
    assert seen == [(["Tue", "09", "PM"], True, filled.ani.State.Running)]
    filled.ani.setCurrentTime(150)
    delete_pending()
    assert not shiboken6.isValid(filled)


def test_confirm_on_a_panel_without_columns(panel, screen, qtbot):
    panel.exec(QPoint(10, 10))
    with qtbot.waitSignal(panel.confirmed) as blocker:
        panel.yesButton.click()
    assert blocker.args == [[]]


def test_cancel_closes_without_confirming(filled, screen):
    filled.exec(QPoint(100, 100))
    confirmed = []
    filled.confirmed.connect(confirmed.append)
    filled.cancelButton.click()
    assert filled.isExpanded is True
    filled.ani.setCurrentTime(150)
    delete_pending()
    assert confirmed == [] and not shiboken6.isValid(filled)


def test_a_failing_column_stops_the_confirmation(panel, screen, qtbot):
    class Broken(_Column):
        def currentItem(self):
            raise RuntimeError("column gone")

    panel.listWidgets.append(Broken("x"))
    panel.exec(QPoint(10, 10))
    confirmed = []
    panel.confirmed.connect(confirmed.append)
    with pytest.raises(RuntimeError, match="column gone"):
        panel.value()
    with qtbot.capture_exceptions() as raised:
        panel.yesButton.click()
    assert [type(e[1]) for e in raised] == [RuntimeError]
    assert confirmed == [] and panel.isExpanded is True
