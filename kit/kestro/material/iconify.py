from PySide6.QtCore import Qt
from PySide6.QtGui import QColor, QIcon, QPainter, QPixmap
from PySide6.QtSvg import QSvgRenderer

from kestro.kestro_assets import KESTRO_ASSETS
from kestro.material.styles import resolve_palette_value

__all__ = ["Iconify"]

_ICONS = KESTRO_ASSETS.ICONS
_KNOWN = {
    "check": _ICONS.DONE, "done": _ICONS.DONE,
    "close": _ICONS.CLOSE, "cross": _ICONS.CLOSE,
    "online": _ICONS.ONLINE, "busy": _ICONS.BUSY, "offline": _ICONS.OFFLINE,
    "alway": _ICONS.ALWAY, "away": _ICONS.ALWAY, "clock": _ICONS.ALWAY,
}


class Iconify:
    def __init__(self, key, color=None, size=None):
        self.key = key
        self.color = color
        self.size = size

    def _path(self):
        # "mdi:check", "ic:round-close" ... : the last word of the name decides.
        name = str(self.key).rsplit(":", 1)[-1]
        return _KNOWN.get(name) or _KNOWN.get(name.rsplit("-", 1)[-1])

    def qIcon(self):
        size = int(self.size or 24)
        colour = QColor(resolve_palette_value(self.color) if self.color else "#616161")
        pixmap = QPixmap(size, size)
        pixmap.fill(Qt.transparent)
        painter = QPainter(pixmap)
        path = self._path()
        if path:
            QSvgRenderer(path).render(painter)
            if self.color:
                painter.setCompositionMode(QPainter.CompositionMode_SourceIn)
                painter.fillRect(pixmap.rect(), colour)
        else:
            painter.setRenderHint(QPainter.Antialiasing)
            painter.setPen(Qt.NoPen)
            painter.setBrush(colour)
            painter.drawEllipse(pixmap.rect().adjusted(2, 2, -2, -2))
        painter.end()
        return QIcon(pixmap)
