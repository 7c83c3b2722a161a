"""Table.update_data filling 10,000 rows of 5 cells."""
from PySide6.QtGui import QStandardItem, QStandardItemModel
from PySide6.QtWidgets import QTableWidget, QTableWidgetItem

from bench.reference.table import Table as PythonTable
from bench.run import Case
from kestro.material.table import Table


class Row:
    __slots__ = ("_data",)

    def __init__(self, cells):
        self._data = cells


def make_rows(count):
    return [Row([f"Person {i}", i, ("Online", "Busy", "Away")[i % 3], lambda i=i: f"{i * 0.5:.1f}", "note"])
            for i in range(count)]


HEAD = ["Name", "Id", "Status", "Score", "Note"]
_keep = []


def filling(cls, rows):
    table = cls(tableHead=HEAD).renderUi(None, None)
    _keep.append(table)
    table.update_data(rows)  # timed runs replace items, as a refill does
    return lambda: table.update_data(rows)


def plain_table_widget(rows):
    table = QTableWidget(0, len(HEAD))
    _keep.append(table)

    def run():
        table.setRowCount(len(rows))
        for r, row in enumerate(rows):
            for c, cell in enumerate(row._data):
                text = cell() if callable(cell) else str(cell)
                table.setItem(r, c, QTableWidgetItem(text))
        table.resizeRowsToContents()
    run()
    return run


def standard_model(rows):
    model = QStandardItemModel(len(rows), len(HEAD))
    _keep.append(model)

    def run():
        for r, row in enumerate(rows):
            for c, cell in enumerate(row._data):
                model.setItem(r, c, QStandardItem(cell() if callable(cell) else str(cell)))
    run()
    return run


def cases():
    rows = make_rows(10_000)
    return [
        Case("update_data, 10,000 x 5 cells", filling(Table, rows),
             {"python": filling(PythonTable, rows), "QTableWidget loop": plain_table_widget(rows),
              "QStandardItemModel": standard_model(rows)}),
    ]
