"""Pickers and calendar: a three-column picker opened beside a button, and a list of days."""
from PySide6.QtCore import QPoint, QSize, Qt
from PySide6.QtWidgets import QHBoxLayout, QLabel, QListView, QListWidget, QPushButton, QVBoxLayout, QWidget

from kestro.material.calendar_view import DayScrollItemDelegate
from kestro.material.picker_base import PickerPanel

TITLE = "Pickers and calendar"
ORDER = 70

HOURS = [str(h) for h in range(1, 13)]
MINUTES = [f"{m:02d}" for m in range(60)]


def build(parent):
    page = QWidget(parent)
    column = QVBoxLayout(page)

    row = QHBoxLayout()
    button = QPushButton("Pick a time", page)
    button.setObjectName("openPicker")
    shown = QLabel("Confirmed: 9:30 AM", page)
    shown.setObjectName("confirmedTime")
    chosen = ["9", "30", "AM"]

    def confirm(values):
        chosen[:] = values
        shown.setText(f"Confirmed: {values[0]}:{values[1]} {values[2]}")

    def open_picker():
        # The panel deletes itself once closed, so every opening makes a new one.
        panel = PickerPanel(button)
        panel.addColumn(HOURS, 64)
        panel.addColumn(MINUTES, 64)
        panel.addColumn(["AM", "PM"], 64)
        panel.setValue(list(chosen))
        panel.confirmed.connect(confirm)
        panel.exec(button.mapToGlobal(QPoint(button.width() + 8, -button.height())))

    button.clicked.connect(open_picker)
    row.addWidget(button)
    row.addWidget(shown)
    row.addStretch()
    column.addLayout(row)

    days = QListWidget(page)
    days.setObjectName("days")
    days.setViewMode(QListView.IconMode)
    days.setFlow(QListView.LeftToRight)
    days.setWrapping(True)
    days.setMovement(QListView.Static)
    days.setUniformItemSizes(True)
    days.setGridSize(QSize(44, 40))
    days.setItemDelegate(DayScrollItemDelegate(days))
    days.addItems([str(day) for day in range(1, 32)])
    days.setCurrentRow(13)
    days.setVerticalScrollBarPolicy(Qt.ScrollBarAlwaysOff)
    days.setFixedSize(7 * 44 + 12, 5 * 40 + 12)
    column.addWidget(days)
    column.addStretch()
    return page
