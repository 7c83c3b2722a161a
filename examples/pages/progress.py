"""Progress: the indeterminate linear progress bar in each of its colours."""
from PySide6.QtWidgets import QLabel, QVBoxLayout, QWidget

from kestro.material.linear_progress import COLORS, LinearQuery

TITLE = "Linear progress"
ORDER = 40


def build(parent):
    page = QWidget(parent)
    column = QVBoxLayout(page)
    for colour in COLORS:
        column.addWidget(QLabel(colour))
        bar = LinearQuery(color=colour)
        bar.start_time -= 0.6 + 0.4 * COLORS.index(colour)  # staggered, so that a still picture shows every bar
        column.addWidget(bar)
    column.addStretch()
    return page
