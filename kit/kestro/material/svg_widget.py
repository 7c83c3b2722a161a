from PySide6.QtCore import QRectF, QSize, Qt
from PySide6.QtGui import QColor, QPainter, QPen
from PySide6.QtWidgets import QWidget

from kestro.material.component import Component
from kestro.material.iconify import Iconify
from kestro.material.styles import resolve_palette_value

__all__ = ["SvgWidget"]


class SvgWidget(QWidget, Component):
    """An icon named by `key` ("eos-icons:loading", "mdi:check"), drawn in a palette colour."""

    def __init__(self, key=None, color=None, size=16, parent=None):
        self._key = key
        self._color = color
        self._size = size

    def renderUi(self, ctx=None, parent=None):
        QWidget.__init__(self, parent)
        self.setFixedSize(QSize(self._size, self._size))
        return self

    def paintEvent(self, event):
        painter = QPainter(self)
        try:
            painter.setRenderHint(QPainter.Antialiasing)
            colour = QColor(resolve_palette_value(self._color) if self._color else "#616161")
            if str(self._key).endswith("loading"):
                pen = QPen(colour, max(2, self._size // 8))
                pen.setCapStyle(Qt.RoundCap)
                painter.setPen(pen)
                margin = pen.widthF()
                painter.drawArc(QRectF(self.rect()).adjusted(margin, margin, -margin, -margin), 90 * 16, 270 * 16)
            else:
                icon = Iconify(key=self._key, color=self._color, size=self._size).qIcon()
                icon.paint(painter, self.rect())
        finally:
            painter.end()
