"""LinearQuery and alpha written in Python, for the benchmarks."""
import sys  # noqa: F401
import time

from PySide6.QtCore import QEasingCurve, QTimer
from PySide6.QtGui import QColor, QPainter
from PySide6.QtWidgets import QApplication, QWidget  # noqa: F401

from kestro.material.styles import useTheme

COLORS = ["default", "primary", "secondary", "info", "success", "warning", "error"]


def alpha(color: "QColor", alpha: "float") -> "QColor":
    """Trả về QColor với alpha (0..1)."""
    result = QColor(color)
    result.setAlphaF(float(alpha))
    return result


class LinearQuery(QWidget):
    def __init__(self, key: str = None, color: str = "default"):
        super().__init__()
        self.setMinimumHeight(5)
        self.setMaximumHeight(5)
        self.setMinimumWidth(300)
        self.theme = useTheme()
        if color == "default":
            self.value_color = self.theme.palette.text.secondary
        elif color in COLORS:
            self.value_color = getattr(self.theme.palette, color).main
        else:
            raise ValueError(f"unknown colour {color!r}; expected one of {COLORS!r}")
        self.bg_color = alpha(self.value_color, 0.16)
        self.start_time = time.time()
        self.duration = 3.0
        self.timer = QTimer()
        self.timer.timeout.connect(self.update)
        self.destroyed.connect(self.timer.stop)
        self.timer.start(16)
        self.curve1 = QEasingCurve(QEasingCurve.InOutCubic)
        self.curve2 = QEasingCurve(QEasingCurve.InOutCubic)

    def paintEvent(self, event):
        w = self.width()
        h = self.height()
        painter = QPainter(self)
        try:
            painter.setRenderHint(QPainter.Antialiasing)
            painter.fillRect(0, 0, w, h, self.bg_color)
            elapsed = time.time() - self.start_time
            t = elapsed % (self.duration * 2)
            if t < self.duration:
                p = self.curve1.valueForProgress(t / self.duration)
                width_ratio = 0.5 + 0.16 * p
            else:
                p = self.curve2.valueForProgress((t - self.duration) / self.duration)
                width_ratio = 0.66 - 0.33 * p
            value_width = width_ratio * w
            x = w - (w + value_width) * p
            painter.fillRect(int(x), 0, int(value_width), h, self.value_color)
        finally:
            painter.end()
