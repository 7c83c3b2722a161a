import importlib
from collections import OrderedDict
from types import MappingProxyType

import pytest
from PySide6.QtCore import QItemSelectionModel, Qt
from PySide6.QtWidgets import QLabel, QTableWidgetItem, QWidget

from kestro.i18n.use_translation import i18n, translate
from kestro.material.styles import setThemeMode, useTheme
from kestro.material.table import Table

table_module = importlib.import_module("kestro.material.table.table")


class Row:
    def __init__(self, *cells):
        self._data = cells


class Marked(QLabel):
    _indexRow = None


def root_qss():
    return useTheme().components["TavTableWidget"]["styles"]["root"]


@pytest.fixture
def host(qtbot):
    widget = QWidget()
    qtbot.addWidget(widget)
    return widget


@pytest.fixture
def render(host):
    def render(**props):
        props.setdefault("tableHead", ["Name", "Status", "Age"])
        return Table(**props).renderUi(None, host)
    return render


def texts(table):
    return [[table.item(r, c).text() if table.item(r, c) else None for c in range(table.columnCount())]
            for r in range(table.rowCount())]


def test_construction_only_records_properties():
    table = Table("ignored", "also ignored", tableHead=["A"], sortingEnabled=True, unknown=1)
    assert table._tableHead == ["A"] and table._sortingEnabled is True and table._children is None
    assert not hasattr(table, "_header_items")


def test_render_builds_the_table(render, host):
    table = render(children=[Row("a", "b", "c")], sortingEnabled=True)
    assert table.objectName() == f"Table-{id(table)}"
    assert table.parent() is host
    assert table.columnCount() == 3
    assert table.verticalHeader().isHidden()
    assert table.isSortingEnabled()
    assert table.theme is useTheme()
    assert [table.horizontalHeaderItem(c).text() for c in range(3)] == ["Name", "Status", "Age"]
    assert texts(table) == [["a", "b", "c"]]


def test_sorting_left_off(render):
    assert render(sortingEnabled=False).isSortingEnabled() is False


def test_header_is_set_up_between_the_layout_and_the_style(host):
    seen = {}

    class Probe(Table):
        def _setUpUi(self):
            raise AssertionError("the base's own set-up is used")

        def _setup_header(self):
            seen.update(name=self.objectName(), columns=self.columnCount(), header_items=self._header_items,
                        style=self.styleSheet(), rows=self.rowCount(), hidden=self.verticalHeader().isHidden())
            super()._setup_header()

    table = Probe(tableHead=["A", "B"], children=[Row("x", "y")]).renderUi(None, host)
    assert seen == {"name": table.objectName(), "columns": 2, "header_items": [], "style": "", "rows": 0,
                    "hidden": True}


@pytest.mark.parametrize("sx", [None, {}, ""])
def test_style_text_without_sx(render, sx):
    table = render(sx=sx)
    assert table.styleSheet() == "\n                " + root_qss() + "\n                \n            "


@pytest.mark.parametrize("sx, declarations", [
    ({"color": "red", "font-size": "12px"}, "color: red; font-size: 12px;"),
    ({"color": "palette.primary.main"}, "color: #1976d2;"),
    ("QTableWidget { color: blue; }", "QTableWidget { color: blue; }"),
    (lambda: {"margin": "2px"}, "margin: 2px;"),
    (lambda: "color: green;", "color: green;"),
    (lambda: OrderedDict(padding="1px"), "padding: 1px;"),
    (lambda: MappingProxyType({"padding": "2px"}), ""),
    (OrderedDict(padding="3px"), "padding: 3px;"),
    (lambda: None, ""),
    (lambda: 3, ""),
])
def test_style_text_with_sx(render, sx, declarations):
    table = render(sx=sx)
    assert table.styleSheet() == "\n                " + root_qss() + "\n                " + declarations + \
        "\n            "


def test_theme_effect_is_registered_for_the_table(render, record_effects):
    registered = record_effects(table_module)
    table = render()
    assert registered == [((table._set_stylesheet, [table.theme.state]), {"component": table})]


def test_theme_switch_restyles_and_calls_sx_again(render):
    calls = []
    table = render(sx=lambda: calls.append(1) or {"color": "palette.text.primary"})
    assert calls == [1]
    setThemeMode("dark")
    assert calls == [1, 1]
    assert table.theme is useTheme()
    assert table.styleSheet() == "\n                " + root_qss() + "\n                color: #ffffff;\n            "


@pytest.mark.parametrize("visible, flagged", [(True, True), (False, None)])
def test_visible_border_takes_the_application_style(render, visible, flagged):
    table = render(isBorderVisible=visible)
    assert table.property("isBorderVisible") is flagged
    assert table.testAttribute(Qt.WA_SetStyle) is visible, "the application style is set on the table itself"


def test_each_kind_of_cell(render):
    label, made, plain = QLabel("widget"), Marked("made"), QLabel("plain")
    table = render(children=[
        Row("text", 42, label),
        Row(lambda: "called", lambda: made, lambda: plain),
        Row(lambda: None, lambda: 7, QTableWidgetItem("copied")),
    ])
    assert texts(table) == [["text", "42", None], ["called", None, None], [None, None, "copied"]]
    assert table.cellWidget(0, 2) is label
    assert table.cellWidget(1, 1) is made and made._indexRow == 1
    assert table.cellWidget(1, 2) is plain and not hasattr(plain, "_indexRow")
    assert table.cellWidget(2, 0) is None and table.cellWidget(2, 1) is None


def test_refill_keeps_untouched_cells_and_calls_callables_again(render):
    calls = []
    table = render(children=[Row("a", lambda: calls.append(1) or "b"), Row("c", "d"), Row("e")])
    assert calls == [1]
    table.update_data()
    assert calls == [1, 1]
    table.update_data([Row("x"), Row(lambda: None, "y")])
    assert table.rowCount() == 2
    assert texts(table) == [["x", "b", None], ["c", "y", None]]


def test_update_data_without_rows(render):
    table = render()
    assert table.rowCount() == 0
    table.setRowCount(4)
    table.update_data()
    assert table.rowCount() == 4  # nothing to fill: nothing changes
    table.update_data([])
    assert table.rowCount() == 0 and table._children == []


def test_widget_cells_get_their_row_on_every_fill(render):
    made = Marked()
    table = render(children=[Row("a"), Row("b", lambda: made)])
    assert made._indexRow == 1
    table.update_data([Row(lambda: made)])
    assert made._indexRow == 0


def test_row_without_cells_ends_the_filling(render):
    table = render()
    with pytest.raises(AttributeError):
        table.update_data([Row("kept"), object(), Row("never")])
    assert table.rowCount() == 3
    assert texts(table) == [["kept", None, None], [None, None, None], [None, None, None]]


def test_select_right_clicked_row_property(render):
    table = render()
    assert table.property("selectRightClickedRow") is False
    assert table.setProperty("selectRightClickedRow", True) is True
    assert table._isSelectRightClickedRow is True and table.isSelectRightClickedRow() is True
    table.setSelectRightClickedRow(1)
    assert table.isSelectRightClickedRow() == 1 and type(table.isSelectRightClickedRow()) is int
    assert type(table).selectRightClickedRow.fget is Table.isSelectRightClickedRow


def test_set_current_cell_selects_and_updates_rows(render):
    table = render(children=[Row("a", "b"), Row("c", QLabel("w"))])
    table.setCurrentCell(1, 0)
    assert table.currentItem() is table.item(1, 0)
    assert table._selectedRows == [1]
    table.setCurrentCell(1, 1)  # a widget-only cell has no item
    assert table.currentItem() is None


def test_set_current_item_with_and_without_a_command(host):
    updates = []

    class Counting(Table):
        def updateSelectedRows(self):
            updates.append(1)
            super().updateSelectedRows()

    table = Counting(tableHead=["A", "B"], children=[Row("a", "b"), Row("c", "d")]).renderUi(None, host)
    flags = QItemSelectionModel.SelectionFlag
    table.setCurrentItem(table.item(0, 0))
    table.setCurrentItem(table.item(1, 1), flags.Select | flags.Rows)
    assert table._selectedRows == [0, 1]
    table.setCurrentItem(table.item(1, 0), flags.NoUpdate)  # an empty command: one-argument behaviour
    assert table._selectedRows == [1]
    del updates[:]
    table.setCurrentItem(table.item(1, 0), None)  # nothing changes, the rows are still brought up to date
    assert updates == [1] and table.currentItem() is table.item(1, 0)


@pytest.mark.parametrize("args, message", [
    ((True, 0), "Argument 'row' has incorrect type (expected int, got bool)"),
    ((0, 1.0), "Argument 'column' has incorrect type (expected int, got float)"),
    (("0", "0"), "Argument 'row' has incorrect type (expected int, got str)"),
])
def test_set_current_cell_takes_exact_ints(render, args, message):
    with pytest.raises(TypeError) as error:
        render().setCurrentCell(*args)
    assert str(error.value) == message


def test_language_switch_retranslates_the_header(render):
    table = render(tableHead=[lambda: translate("Name"), "Age"])
    assert table.horizontalHeaderItem(0).text() == "Name"
    i18n.setLanguage("fr")
    assert [table.horizontalHeaderItem(c).text() for c in range(2)] == ["Nom", "Age"]


def test_second_render_registers_nothing_again(host):
    calls = {"style": 0, "header": 0}

    class Counting(Table):
        def _set_stylesheet(self, _theme=None):
            calls["style"] += 1
            super()._set_stylesheet()

        def _setup_header(self):
            calls["header"] += 1
            super()._setup_header()

    filled = []
    table = Counting(tableHead=["A"], children=[Row(lambda: filled.append(1) or "x")])
    assert table.renderUi(None, host) is table
    assert table.renderUi(None, host) is table
    assert calls == {"style": 1, "header": 1} and filled == [1]
    setThemeMode("dark")
    i18n.setLanguage("fr")
    assert calls == {"style": 2, "header": 2}


def test_render_with_a_parent_that_is_no_widget_fails():
    table = Table(tableHead=["A"])
    with pytest.raises(TypeError):
        table.renderUi(None, "not a widget")
    assert not hasattr(table, "_header_items")


@pytest.mark.parametrize("result, message", [
    ((1, 2, 3), "too many values to unpack (expected 2)"),
    ((1,), "need more than 1 value to unpack"),
    (iter(()), "need more than 0 values to unpack"),
])
def test_use_state_must_give_a_pair(render, monkeypatch, result, message):
    monkeypatch.setattr(table_module, "useState", lambda initial: result)
    with pytest.raises(ValueError) as error:
        render()
    assert str(error.value) == message


def test_use_state_pair_is_stored(render):
    table = render()
    assert table._selectedAll.value is False
    table._setSlectedAll(True)
    assert table._selectedAll.value is True
