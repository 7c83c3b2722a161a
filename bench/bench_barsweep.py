from PySide6.QtCore import QPoint, Qt
from PySide6.QtGui import QImage, QRegion
from PySide6.QtWidgets import QWidget

from bench.reference import barsweep as reference
from bench.run import Case
from kestro.material.linear_progress import barsweep


def painting(cls, width):
    widget = cls(color="primary")
    widget.timer.stop()
    widget.resize(width, 5)
    widget.start_time -= 1.1  # the bar is inside the widget
    image = QImage(width, 5, QImage.Format.Format_ARGB32)
    image.fill(Qt.GlobalColor.transparent)
    origin, region, flags = QPoint(), QRegion(), QWidget.RenderFlag.DrawChildren

    def paint():
        widget.render(image, origin, region, flags)

    paint.widget = widget  # kept alive with the callable
    return paint


def cases():
    return [
        Case("LinearQuery.paintEvent 300x5 (render into an image)", painting(barsweep.LinearQuery, 300),
             {"python": painting(reference.LinearQuery, 300)}),
        Case("LinearQuery.paintEvent 1920x5 (render into an image)", painting(barsweep.LinearQuery, 1920),
             {"python": painting(reference.LinearQuery, 1920)}),
        Case("alpha('#1976d2', 0.16)", lambda: barsweep.alpha("#1976d2", 0.16),
             {"python": lambda: reference.alpha("#1976d2", 0.16)}),
    ]
