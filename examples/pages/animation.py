"""Animations: a button with the background-colour mix-in, a press offset and a hover
shadow, and one Fluent animation of each registered type driving its value holder."""
from PySide6.QtCore import QPointF, QRectF, Qt, QTimer
from PySide6.QtGui import QColor, QPainter
from PySide6.QtWidgets import QGridLayout, QHBoxLayout, QLabel, QPushButton, QVBoxLayout, QWidget

from kestro.material.styles import useTheme
from kestro.material.window.animation import (BackgroundAnimationWidget, DropShadowAnimation, FluentAnimation,
                                              FluentAnimationProperty, FluentAnimationSpeed, FluentAnimationType,
                                              TranslateYAnimation)

TITLE = "Animation"
ORDER = 30


class AnimatedButton(BackgroundAnimationWidget, QPushButton):
    """Paints its own background colour; its label sinks while pressed."""

    def __init__(self, text, parent=None):
        super().__init__(text, parent)
        self.setMinimumSize(180, 48)
        self.offset = TranslateYAnimation(self, offset=3)
        self.shadow = DropShadowAnimation(self, hoverColor=QColor(0, 0, 0, 110))
        self.shadow.setOffset(0, 3)
        self.shadow.setBlurRadius(24)

    def _main(self, alpha):
        colour = QColor(useTheme().palette.primary.main)
        colour.setAlpha(alpha)
        return colour

    def _normalBackgroundColor(self):
        return self._main(200)

    def _hoverBackgroundColor(self):
        return self._main(235)

    def _pressedBackgroundColor(self):
        return self._main(150)

    def _disabledBackgroundColor(self):
        return QColor(useTheme().palette.action.disabled)

    def paintEvent(self, event):
        painter = QPainter(self)
        painter.setRenderHint(QPainter.RenderHint.Antialiasing)
        painter.setPen(Qt.PenStyle.NoPen)
        painter.setBrush(self.backgroundColor)
        painter.drawRoundedRect(QRectF(self.rect()).adjusted(1, 1, -1, -1), 8, 8)
        painter.setPen(QColor(useTheme().palette.primary.contrastText))
        painter.drawText(QRectF(self.rect()).translated(0, self.offset.y), Qt.AlignmentFlag.AlignCenter, self.text())


# Which holder each registered animation type drives in the demonstration.
SHOWN = [
    (FluentAnimationType.FAST_INVOKE, FluentAnimationProperty.POSITION),
    (FluentAnimationType.STRONG_INVOKE, FluentAnimationProperty.SCALE),
    (FluentAnimationType.FAST_DISMISS, FluentAnimationProperty.OPACITY),
    (FluentAnimationType.SOFT_DISMISS, FluentAnimationProperty.ANGLE),
    (FluentAnimationType.POINT_TO_POINT, FluentAnimationProperty.POSITION),
    (FluentAnimationType.FADE_IN_OUT, FluentAnimationProperty.OPACITY),
]
ENDS = {
    FluentAnimationProperty.POSITION: lambda width, forth: QPointF(width - 16 if forth else 16, 14).toPoint(),
    FluentAnimationProperty.SCALE: lambda width, forth: 1.6 if forth else 0.6,
    FluentAnimationProperty.ANGLE: lambda width, forth: 180.0 if forth else 0.0,
    FluentAnimationProperty.OPACITY: lambda width, forth: 1.0 if forth else 0.15,
}


class Track(QWidget):
    """Shows the value of one Fluent animation's holder; the holder asks it to repaint."""

    def __init__(self, kind, prop, parent=None):
        super().__init__(parent)
        self.setFixedHeight(28)
        self.setMinimumWidth(220)
        self.prop = prop
        start = ENDS[prop](220, False)
        self.ani = FluentAnimation.create(kind, prop, FluentAnimationSpeed.SLOW, start, self)
        self.forth = False

    def toggle(self):
        self.forth = not self.forth
        self.ani.startAnimation(ENDS[self.prop](self.width(), self.forth))

    def paintEvent(self, event):
        painter = QPainter(self)
        painter.setRenderHint(QPainter.RenderHint.Antialiasing)
        painter.fillRect(self.rect(), QColor(useTheme().palette.action.selected))
        colour = QColor(useTheme().palette.secondary.main)
        value = self.ani.value()
        centre = QPointF(self.width() / 2, 14)
        radius = 9.0
        if self.prop is FluentAnimationProperty.POSITION:
            centre = QPointF(value)
        elif self.prop is FluentAnimationProperty.SCALE:
            radius *= value
        elif self.prop is FluentAnimationProperty.OPACITY:
            colour.setAlphaF(max(0.0, min(1.0, value)))
        elif self.prop is FluentAnimationProperty.ANGLE:
            painter.translate(centre)
            painter.rotate(value)
            painter.fillRect(QRectF(-30, -3, 60, 6), colour)
            return
        painter.setPen(Qt.PenStyle.NoPen)
        painter.setBrush(colour)
        painter.drawEllipse(centre, radius, radius)


def build(parent):
    page = QWidget(parent)
    column = QVBoxLayout(page)

    row = QHBoxLayout()
    button = AnimatedButton("Hover and press me", page)
    disabled = AnimatedButton("Disabled", page)
    disabled.setEnabled(False)
    row.addWidget(button)
    row.addWidget(disabled)
    row.addStretch()
    column.addLayout(row)

    grid = QGridLayout()
    tracks = []
    for index, (kind, prop) in enumerate(SHOWN):
        track = Track(kind, prop, page)
        tracks.append(track)
        grid.addWidget(QLabel(f"{kind.name.lower()} · {prop.value}", page), index, 0)
        grid.addWidget(track, index, 1)
    column.addLayout(grid)
    column.addStretch()

    def toggle_all():
        for track in tracks:
            track.toggle()

    timer = QTimer(page)
    timer.timeout.connect(toggle_all)
    timer.start(1200)
    QTimer.singleShot(0, toggle_all)
    return page
