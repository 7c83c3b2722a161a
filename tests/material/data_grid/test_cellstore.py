import datetime
import threading

import pytest
from PySide6.QtCore import QCoreApplication, QEvent, QIdentityProxyModel, QModelIndex, Qt
from PySide6.QtGui import QColor
from PySide6.QtWidgets import QLabel, QLineEdit, QTableView

from kestro.i18n.use_translation import i18n, translate
from kestro.material.data_grid.cellstore import DataGridModel
from kestro.material.styles import setThemeMode, useTheme

DISPLAY, EDIT = Qt.ItemDataRole.DisplayRole, Qt.ItemDataRole.EditRole


def columns():
    return [
        {"headerName": "Name", "field": "name"},
        {"headerName": lambda: translate("Status"), "field": "status", "align": "right"},
        {"field": "age", "align": "center"},
        {"headerName": "", "field": "note", "align": "Right"},
        {"headerName": "Action", "field": "name", "renderCell": True, "align": "left"},
    ]


def rows():
    return [
        {"name": "Ann", "status": "Online", "age": 31, "note": None},
        {"name": "", "status": 5, "age": 3.5, "note": "x"},
        {"name": "Cy", "age": datetime.date(2026, 12, 17), "note": "no status"},  # its str and repr differ
    ]


class Grid:
    def __init__(self, qtbot, grid_rows=None):
        self.view = QTableView()
        qtbot.addWidget(self.view)
        self.columns, self.rows = columns(), grid_rows if grid_rows is not None else rows()
        self.model = DataGridModel(self.view, self.columns, self.rows)
        self.model.theme = useTheme()
        self.view.setModel(self.model)
        # A proxy forwards every call through Qt, which hands roles over as plain ints.
        self.proxy = QIdentityProxyModel()
        self.proxy.setSourceModel(self.model)

    def index(self, row, column):
        return self.model.index(row, column)

    def changes(self):
        seen = []
        self.model.dataChanged.connect(lambda first, last, roles: seen.append((first, last, list(roles))))
        return seen


@pytest.fixture
def grid(qtbot):
    return Grid(qtbot)


@pytest.mark.parametrize("row, column, text", [
    (0, 0, "Ann"), (0, 1, "Online"), (0, 2, "31"), (0, 3, "None"), (0, 4, ""),
    (1, 0, ""), (1, 1, "5"), (1, 2, "3.5"), (1, 3, "x"), (1, 4, ""),
    (2, 2, "2026-12-17"),
])
def test_cell_text_for_display_and_edit_roles(grid, row, column, text):
    index = grid.index(row, column)
    assert index.data(DISPLAY) == text
    assert index.data(EDIT) == text
    assert grid.model.data(index, DISPLAY) == text


@pytest.mark.parametrize("column, alignment", [(0, 129), (1, 130), (2, 132), (3, 129), (4, 129)])
def test_alignment_is_vertically_centred_by_column(grid, column, alignment):
    assert grid.index(0, column).data(Qt.ItemDataRole.TextAlignmentRole) == alignment
    assert grid.model.data(grid.index(0, column), Qt.ItemDataRole.TextAlignmentRole) == alignment


def test_other_roles_and_invalid_index_give_none(grid):
    index = grid.index(0, 0)
    grid.model.change_color(0, 0, "#ff0000")
    assert grid.model.data(index) is None  # the default role is the foreground role
    for role in (Qt.ItemDataRole.BackgroundRole, Qt.ItemDataRole.ForegroundRole, Qt.ItemDataRole.FontRole,
                 Qt.ItemDataRole.DecorationRole):
        assert grid.model.data(index, role) is None
    assert grid.model.data(QModelIndex(), DISPLAY) is None


def test_counts_flags_and_drop_actions(grid):
    model = grid.model
    assert model.rowCount() == 3 and model.rowCount(grid.index(0, 0)) == 3
    assert model.columnCount() == 5 and model.columnCount(QModelIndex()) == 5
    assert grid.proxy.rowCount() == 3 and grid.proxy.columnCount() == 5
    expected = (Qt.ItemFlag.ItemIsDropEnabled | Qt.ItemFlag.ItemIsEnabled | Qt.ItemFlag.ItemIsEditable
                | Qt.ItemFlag.ItemIsSelectable | Qt.ItemFlag.ItemIsDragEnabled)
    assert isinstance(model.flags(QModelIndex()), Qt.ItemFlag)
    assert model.flags(QModelIndex()) == expected
    assert grid.proxy.flags(grid.proxy.index(1, 1)) == expected
    assert model.supportedDropActions() == Qt.DropAction.MoveAction | Qt.DropAction.CopyAction
    assert model.supportedDropActions().value == 3


def test_header_texts_colour_and_font(grid):
    texts = [grid.proxy.headerData(c, Qt.Orientation.Horizontal, DISPLAY) for c in range(5)]
    assert texts == ["Name", "Status", "", "", "Action"]
    assert grid.proxy.headerData(0, Qt.Orientation.Vertical, DISPLAY) == "1"
    assert grid.proxy.headerData(9, Qt.Orientation.Vertical, DISPLAY) == "10"
    for orientation in (Qt.Orientation.Horizontal, Qt.Orientation.Vertical):
        colour = grid.proxy.headerData(0, orientation, Qt.ItemDataRole.ForegroundRole)
        assert colour == QColor("#666666")
        font = grid.proxy.headerData(0, orientation, Qt.ItemDataRole.FontRole)
        assert (font.family(), font.pointSize(), font.bold()) == ("Arial", 10, True)
    assert grid.model.headerData(0, Qt.Orientation.Horizontal, int(Qt.ItemDataRole.ToolTipRole)) is None


def test_header_colour_follows_the_theme_the_owner_sets(grid):
    setThemeMode("dark")
    grid.model.theme = useTheme()
    assert grid.model.headerData(0, Qt.Orientation.Horizontal, 9) == QColor("#b3b3b3")


@pytest.mark.parametrize("orientation", [Qt.Orientation.Horizontal, Qt.Orientation.Vertical])
def test_header_role_beyond_every_known_role_gives_none(grid, orientation):
    assert grid.model.headerData(0, orientation, 2**70) is None


def test_language_switch_renames_the_headers(grid):
    i18n.setLanguage("fr")
    assert grid.proxy.headerData(1, Qt.Orientation.Horizontal, DISPLAY) == "Statut"
    assert grid.proxy.headerData(0, Qt.Orientation.Horizontal, DISPLAY) == "Name"  # plain names stay
    i18n.setLanguage("vi")
    assert grid.model._headerNames == ["Name", "Trạng thái", "", "", "Action"]


@pytest.mark.parametrize("call, message", [
    (lambda m: m.headerData(0, Qt.Orientation.Horizontal, True),
     "Argument 'role' has incorrect type (expected int, got bool)"),
    (lambda m: m.headerData(False, Qt.Orientation.Horizontal, 0),
     "Argument 'section' has incorrect type (expected int, got bool)"),
    (lambda m: m.headerData(0, Qt.Orientation.Horizontal, DISPLAY),
     "Argument 'role' has incorrect type (expected int, got ItemDataRole)"),
    (lambda m: m.flags(), "flags() takes exactly 2 positional arguments (1 given)"),
    (lambda m: m.data(QModelIndex(), 0, 1), "data() takes at most 3 positional arguments (4 given)"),
])
def test_argument_checks(grid, call, message):
    with pytest.raises(TypeError) as error:
        call(grid.model)
    assert str(error.value) == message


def test_header_errors_reach_the_caller(qtbot):
    view = QTableView()
    qtbot.addWidget(view)
    model = DataGridModel(view, [{"headerName": "A", "field": "a"}], [])
    with pytest.raises(AttributeError):
        model.headerData(0, Qt.Orientation.Horizontal, 9)  # no theme set yet
    with pytest.raises(IndexError):
        model.headerData(1, Qt.Orientation.Horizontal, 0)


@pytest.mark.parametrize("make, error", [
    (lambda view: DataGridModel(view, None, []), TypeError),
    (lambda view: DataGridModel(view, [("not", "a mapping")], []), AttributeError),
    (lambda view: DataGridModel(None, [], []), AttributeError),
])
def test_construction_needs_view_and_columns(qtbot, make, error):
    view = QTableView()
    qtbot.addWidget(view)
    with pytest.raises(error):
        make(view)


def test_editing_through_the_view_writes_the_row(qtbot):
    grid = Grid(qtbot, rows()[:2])
    index = grid.index(0, 0)
    grid.view.show()
    grid.view.edit(index)
    editor = grid.view.viewport().findChild(QLineEdit)
    assert editor.text() == "Ann"
    editor.setText("Bea")
    grid.view.commitData(editor)
    assert grid.rows[0]["name"] == "Bea"
    assert index.data(DISPLAY) == "Bea"


@pytest.mark.parametrize("value, role, result, stored", [
    ("Bea", EDIT, True, "Bea"),
    ("Ann", EDIT, True, "Ann"),      # the same value is kept
    ("", EDIT, False, "Ann"),        # an empty text never replaces a value
    ("Bea", DISPLAY, False, "Ann"),  # only the edit role writes
    ("Bea", int(EDIT), True, "Bea"),
])
def test_set_data_results(grid, value, role, result, stored):
    assert grid.model.setData(grid.index(0, 0), value, role) is result
    assert grid.rows[0]["name"] == stored


def test_set_data_compares_values_themselves(grid):
    assert grid.model.setData(grid.index(0, 2), "31") is True
    assert grid.rows[0]["age"] == "31"  # the text replaces the number


def test_set_data_announces_new_values_only(grid):
    seen = grid.changes()
    grid.model.setData(grid.index(0, 0), "Ann")
    grid.model.setData(grid.index(0, 0), "")
    assert seen == []
    grid.model.setData(grid.index(0, 0), "Bea")
    assert seen == [(grid.index(0, 0), grid.index(0, 0), [DISPLAY, EDIT])]


def test_set_data_on_invalid_index_or_unwritable_row(qtbot):
    view = QTableView()
    qtbot.addWidget(view)
    frozen = [("a", "b")]
    model = DataGridModel(view, [{"field": 0}, {"field": 5}], frozen)
    assert model.setData(QModelIndex(), "x") is False
    assert model.setData(model.index(0, 0), "z") is False  # a tuple cannot be written
    with pytest.raises(TypeError):
        model.setData(model.index(0, 0), "a")  # writing the same value back is not guarded
    assert frozen == [("a", "b")]
    # a short row reads as " ": a new value fails to be written, the same one fails loudly
    assert model.setData(model.index(0, 1), "x") is False
    with pytest.raises(TypeError):
        model.setData(model.index(0, 1), " ")


def test_set_data_passes_other_read_errors_on(grid):
    with pytest.raises(KeyError):
        grid.model.setData(grid.index(2, 1), "Away", DISPLAY)


class FarIndex:
    """A valid index whose row is missing from the rows and whose column lies beyond the columns."""

    def isValid(self):
        return True

    def row(self):
        return 0

    def column(self):
        return 9


def test_set_data_looks_the_row_up_before_the_column(grid):
    grid.model._rows = {}
    with pytest.raises(KeyError):
        grid.model.setData(FarIndex(), "x")  # the row's KeyError, not the column's IndexError read as " "


def test_update_item_writes_and_announces(grid):
    seen = grid.changes()
    grid.model.update_item(1, 3, "y")
    assert grid.rows[1]["note"] == "y"
    assert grid.index(1, 3).data(DISPLAY) == "y"
    assert seen == [(grid.index(1, 3), grid.index(1, 3), [DISPLAY, EDIT])]


@pytest.mark.parametrize("row, column", [(3, 0), (0, 5), (-1, 0)])
def test_update_item_out_of_range_changes_nothing(grid, row, column):
    seen = grid.changes()
    before = rows()
    assert grid.model.update_item(row, column, "z") is None
    assert grid.rows == before and seen == []


def test_change_color_records_and_announces(grid):
    seen = grid.changes()
    grid.model.change_color(1, 2, "#ff0000")
    grid.model.change_color(1, 2, QColor("blue"))
    grid.model.change_color(7, 7, "green")
    assert grid.model.colors == {(1, 2): QColor("blue"), (7, 7): "green"}
    background = [Qt.ItemDataRole.BackgroundRole]
    assert seen[:2] == [(grid.index(1, 2), grid.index(1, 2), background)] * 2
    assert not seen[2][0].isValid() and seen[2][2] == background


def test_cell_error_is_printed_whole_and_shown_empty(grid, capsys):
    assert grid.index(2, 1).data(DISPLAY) == ""
    assert grid.model.data(grid.index(2, 1), EDIT) == ""
    assert capsys.readouterr().out == "'status'\n'status'\n"


def test_long_error_text_is_not_cut(qtbot, capsys):
    class Row:
        def __getitem__(self, key):
            raise ValueError("x" * 5000)

    view = QTableView()
    qtbot.addWidget(view)
    model = DataGridModel(view, [{"field": "a"}], [Row()])
    assert model.data(model.index(0, 0), DISPLAY) == ""
    assert capsys.readouterr().out == "x" * 5000 + "\n"


def test_errors_beyond_the_ordinary_kind_pass(qtbot):
    class Stop(BaseException):
        pass

    class Row:
        def __getitem__(self, key):
            raise Stop()

    view = QTableView()
    qtbot.addWidget(view)
    model = DataGridModel(view, [{"field": "a"}], [Row()])
    with pytest.raises(Stop):
        model.data(model.index(0, 0), DISPLAY)


def test_alignment_passes_column_errors_on(qtbot, capsys):
    view = QTableView()
    qtbot.addWidget(view)
    model = DataGridModel(view, [{"field": "a"}], [{"a": 1}])
    model._columns = [["a"]]
    with pytest.raises(AttributeError):
        model.data(model.index(0, 0), Qt.ItemDataRole.TextAlignmentRole)
    assert model.data(model.index(0, 0), DISPLAY) == ""
    assert capsys.readouterr().out == "'list' object has no attribute 'get'\n"


def test_cell_widget_from_a_worker_thread_is_placed_in_the_gui_thread(grid):
    label = QLabel("from a worker")
    index = grid.index(1, 4)
    worker = threading.Thread(target=grid.model._thread_set_index_model, args=(index, label))
    worker.start()
    worker.join()
    assert grid.view.indexWidget(index) is None  # queued, not yet delivered
    QCoreApplication.sendPostedEvents(None, QEvent.Type.MetaCall)
    assert grid.view.indexWidget(index) is label
    assert label.parent() is grid.view.viewport()


def test_cell_widget_from_the_gui_thread_is_placed_at_once(grid):
    label = QLabel("here")
    grid.model._thread_set_index_model(grid.index(0, 4), label)
    assert grid.view.indexWidget(grid.index(0, 4)) is label
