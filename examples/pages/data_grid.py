"""Table and data grid: an editable data grid with coloured cells, a table of widget cells, a snapshot."""
from PySide6.QtGui import QColor, QPalette
from PySide6.QtWidgets import (QHBoxLayout, QLabel, QProgressBar, QPushButton, QStyledItemDelegate, QTableView,
                               QVBoxLayout, QWidget)

from kestro.i18n.use_translation import translate
from kestro.material.data_grid import DataGridModel
from kestro.material.data_grid.components.snapdemo import PixmapWidget
from kestro.material.styles import useTheme
from kestro.material.table import Table

TITLE = "Table and data grid"
ORDER = 60

STATUSES = ["Online", "Busy", "Away", "Offline"]
STATUS_COLOURS = {"Online": "#c8e6c9", "Busy": "#ffcdd2", "Away": "#fff9c4", "Offline": "#e0e0e0"}
STATUS_TEXT = "#212121"


class ColouredCells(QStyledItemDelegate):
    """Paints the background colour the model recorded for a cell."""

    def initStyleOption(self, option, index):
        super().initStyleOption(option, index)
        colour = index.model().colors.get((index.row(), index.column()))
        if colour is not None:
            option.backgroundBrush = QColor(colour)
            # The recorded colours are pale, so their text stays dark in the dark theme too.
            option.palette.setColor(QPalette.ColorRole.Text, QColor(STATUS_TEXT))


def data_grid(parent):
    view = QTableView(parent)
    view.setMinimumHeight(260)
    columns = [
        {"headerName": lambda: translate("Name"), "field": "name"},
        {"headerName": lambda: translate("Status"), "field": "status", "align": "center"},
        {"headerName": "Score", "field": "score", "align": "right"},
        {"headerName": "", "field": "name", "renderCell": True},
    ]
    rows = [{"name": f"Person {i + 1}", "status": STATUSES[i % 4], "score": (i * 37) % 100} for i in range(300)]
    model = DataGridModel(view, columns, rows)
    model.theme = useTheme()
    view.setModel(model)
    view.setItemDelegate(ColouredCells(view))
    for r, row in enumerate(rows):
        model.change_color(r, 1, STATUS_COLOURS[row["status"]])
    for r in range(30):
        button = QPushButton("Open")
        button.clicked.connect(lambda _=False, r=r: model.update_item(r, 2, 100))
        model._thread_set_index_model(model.index(r, 3), button)
    return view


class Row:
    def __init__(self, *cells):
        self._data = cells


def progress(value):
    bar = QProgressBar()
    bar.setValue(value)
    return bar


def widget_table(parent):
    rows = [Row(f"Task {i + 1}", lambda i=i: progress(i * 20), QLabel("★" * (i + 1)), lambda i=i: f"{i * 1.5:.1f} h")
            for i in range(5)]
    table = Table(tableHead=[lambda: translate("Name"), "Progress", "Rating", "Time"], children=rows,
                  isBorderVisible=True)
    widget = table.renderUi(None, parent)
    widget.setMinimumHeight(220)
    return widget


def build(parent):
    page = QWidget(parent)
    column = QVBoxLayout(page)
    column.addWidget(data_grid(page))
    column.addWidget(widget_table(page))
    snapshot = QHBoxLayout()
    snapshot.addWidget(QLabel("Snapshot of a widget painted into an ellipse:"))
    snapshot.addWidget(PixmapWidget())
    snapshot.addStretch()
    column.addLayout(snapshot)
    return page
