from PySide6.QtCore import QRectF, QSize, Qt
from PySide6.QtGui import QColor, QPainter
from PySide6.QtWidgets import QStyle, QStyledItemDelegate

from kestro.material.styles import useTheme

__all__ = ["ScrollItemDelegate"]


class ScrollItemDelegate(QStyledItemDelegate):
    """Item delegate of the calendar's scrolling views: each item keeps `_itemMargin()` pixels free on every side."""

    def _itemMargin(self):
        return 0

    def sizeHint(self, option, index):
        size = super().sizeHint(option, index)
        margin = self._itemMargin()
        return QSize(size.width() + 2 * margin, size.height() + 2 * margin)

    def paint(self, painter: QPainter, option, index):
        margin = self._itemMargin()
        rect = QRectF(option.rect).adjusted(margin, margin, -margin, -margin)
        palette = useTheme().palette
        painter.save()
        painter.setRenderHints(QPainter.Antialiasing | QPainter.TextAntialiasing)
        selected = bool(option.state & QStyle.State_Selected)
        if selected:
            painter.setPen(Qt.NoPen)
            painter.setBrush(QColor(palette.primary.main))
            painter.drawRoundedRect(rect, 4, 4)
        painter.setPen(QColor(palette.primary.contrastText if selected else palette.text.primary))
        painter.drawText(rect, Qt.AlignCenter, str(index.data(Qt.DisplayRole) or ""))
        painter.restore()
