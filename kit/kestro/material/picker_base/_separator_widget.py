from PySide6.QtCore import Qt
from PySide6.QtGui import QColor, QPainter
from PySide6.QtWidgets import QWidget

from kestro.material.styles import useTheme

__all__ = ["SeparatorWidget"]


class SeparatorWidget(QWidget):
    """A one-pixel line in the theme's divider colour."""

    def __init__(self, orient, parent=None):
        super().__init__(parent)
        self.orient = orient
        if orient == Qt.Horizontal:
            self.setFixedHeight(1)
        else:
            self.setFixedWidth(1)

    def paintEvent(self, e):
        painter = QPainter(self)
        painter.fillRect(self.rect(), QColor(useTheme().palette.divider))
