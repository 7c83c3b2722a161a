"""DataGridModel.data() per cell, called directly and by a painting QTableView."""
from PySide6.QtCore import Qt
from PySide6.QtGui import QImage, QStandardItem, QStandardItemModel
from PySide6.QtWidgets import QTableView

from bench.reference.cellstore import DataGridModel as PythonModel
from bench.run import Case
from kestro.material.data_grid.cellstore import DataGridModel
from kestro.material.styles import useTheme

COLUMNS = [
    {"headerName": "Id", "field": "id", "align": "right"},
    {"headerName": "Name", "field": "name"},
    {"headerName": "Status", "field": "status", "align": "center"},
    {"headerName": "Score", "field": "score", "align": "right"},
    {"headerName": "Action", "field": "id", "renderCell": True},
]


def make_rows(count):
    return [{"id": i, "name": f"Person {i}", "status": ("Online", "Busy", "Away")[i % 3], "score": i * 0.5}
            for i in range(count)]


def grid(cls, rows):
    view = QTableView()
    model = cls(view, COLUMNS, rows)
    model.theme = useTheme()
    view.setModel(model)
    return view, model


def standard_grid(rows):
    view = QTableView()
    model = QStandardItemModel(len(rows), len(COLUMNS))
    for r, row in enumerate(rows):
        for c, column in enumerate(COLUMNS):
            model.setItem(r, c, QStandardItem("" if column.get("renderCell") else str(row[column["field"]])))
    view.setModel(model)
    return view, model


_keep = []


def direct_calls(view_and_model, role):
    view, model = view_and_model
    _keep.append(view)
    indexes = [model.index(r, c) for r in range(model.rowCount()) for c in range(model.columnCount())]
    data = model.data

    def run():
        for index in indexes:
            data(index, role)
    return run


def painting(view_and_model):
    view, model = view_and_model
    _keep.append(view)
    view.verticalHeader().setDefaultSectionSize(8)
    view.resize(700, 8 * model.rowCount() + 40)
    image = QImage(view.size(), QImage.Format.Format_ARGB32_Premultiplied)

    def run():
        view.render(image)
    return run


def cases():
    cells = make_rows(20_000)  # 100k cells over five columns
    painted = make_rows(1_000)
    display = int(Qt.ItemDataRole.DisplayRole)
    alignment = int(Qt.ItemDataRole.TextAlignmentRole)
    return [
        Case("data() display role, 100k cells", direct_calls(grid(DataGridModel, cells), display),
             {"python": direct_calls(grid(PythonModel, cells), display),
              "QStandardItemModel": direct_calls(standard_grid(cells), display)}),
        Case("data() alignment role, 100k cells", direct_calls(grid(DataGridModel, cells), alignment),
             {"python": direct_calls(grid(PythonModel, cells), alignment),
              "QStandardItemModel": direct_calls(standard_grid(cells), alignment)}),
        Case("QTableView painting 1,000 rows x 5", painting(grid(DataGridModel, painted)),
             {"python": painting(grid(PythonModel, painted)),
              "QStandardItemModel": painting(standard_grid(painted))}),
    ]
