from PySide6.QtCore import QPoint, QRectF, Qt
from PySide6.QtGui import QColor, QPainter
from PySide6.QtWidgets import QWidget

from kestro.material.styles import useTheme

__all__ = ["ItemMaskWidget"]


class ItemMaskWidget(QWidget):
    """The highlighted band across the columns: a rounded bar with every column's current text on it."""

    def __init__(self, listWidgets, parent=None):
        super().__init__(parent)
        self.listWidgets = listWidgets
        self.setAttribute(Qt.WA_TransparentForMouseEvents)

    def paintEvent(self, e):
        palette = useTheme().palette
        painter = QPainter(self)
        painter.setRenderHints(QPainter.Antialiasing | QPainter.TextAntialiasing)
        painter.setPen(Qt.NoPen)
        painter.setBrush(QColor(palette.primary.main))
        painter.drawRoundedRect(QRectF(self.rect()).adjusted(2, 2, -2, -2), 5, 5)
        painter.setPen(QColor(palette.primary.contrastText))
        for column in self.listWidgets:
            item = column.currentItem()
            if item is None:
                continue
            left = column.mapTo(self.parentWidget(), QPoint(0, 0)).x() - self.x()
            painter.drawText(left, 0, column.width(), self.height(), column.align, item.text())
