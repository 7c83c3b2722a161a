"""PickerPanel written in Python, on the same stand-in kit."""
from typing import Iterable, List  # noqa: F401

from PySide6.QtCore import QEasingCurve, QPropertyAnimation, QSize, Qt, Signal
from PySide6.QtGui import QColor, QIcon, QRegion
from PySide6.QtWidgets import (QFrame, QGraphicsDropShadowEffect, QHBoxLayout, QPushButton, QSizePolicy,
                               QVBoxLayout, QWidget)

from kestro.common.screen import getCurrentScreenGeometry
from kestro.hooks import useEffect
from kestro.kestro_assets import KESTRO_ASSETS
from kestro.material.picker_base._get_stylesheet import get_stylesheet
from kestro.material.picker_base._item_mark_widget import ItemMaskWidget
from kestro.material.picker_base._separator_widget import SeparatorWidget
from kestro.material.styles import useTheme
from kestro.material.widgets.cycle_list_widget import CycleListWidget


class PickerPanel(QWidget):
    confirmed = Signal(list)
    columnValueChanged = Signal(int, str)

    def __init__(self, parent=None):
        super().__init__(parent=parent)
        self.itemHeight = 37
        self.listWidgets = []
        self.view = QFrame(self)
        self.itemMaskWidget = ItemMaskWidget(self.listWidgets, self)
        self.hSeparatorWidget = SeparatorWidget(Qt.Horizontal, self.view)
        self.yesButton = QPushButton(icon=QIcon(KESTRO_ASSETS.ICONS.DONE))
        self.cancelButton = QPushButton(icon=QIcon(KESTRO_ASSETS.ICONS.CLOSE))
        self.hBoxLayout = QHBoxLayout(self)
        self.listLayout = QHBoxLayout()
        self.buttonLayout = QHBoxLayout()
        self.vBoxLayout = QVBoxLayout(self.view)
        self.__initWidget()

    def __initWidget(self):
        self.setWindowFlags(Qt.Popup | Qt.FramelessWindowHint | Qt.NoDropShadowWindowHint)
        self.setAttribute(Qt.WA_TranslucentBackground)
        self.setShadowEffect()
        self.hBoxLayout.setContentsMargins(12, 8, 12, 20)
        self.hBoxLayout.addWidget(self.view, 1, Qt.AlignCenter)
        self.hBoxLayout.setSizeConstraint(QHBoxLayout.SetMinimumSize)
        self.vBoxLayout.setSpacing(0)
        self.vBoxLayout.setContentsMargins(0, 0, 0, 0)
        self.vBoxLayout.addLayout(self.listLayout, 1)
        self.vBoxLayout.addWidget(self.hSeparatorWidget)
        self.vBoxLayout.addLayout(self.buttonLayout, 1)
        self.vBoxLayout.setSizeConstraint(QVBoxLayout.SetMinimumSize)
        self.buttonLayout.setSpacing(6)
        self.buttonLayout.setContentsMargins(3, 3, 3, 3)
        self.buttonLayout.addWidget(self.yesButton)
        self.buttonLayout.addWidget(self.cancelButton)
        self.yesButton.setSizePolicy(QSizePolicy.Expanding, QSizePolicy.Expanding)
        self.cancelButton.setSizePolicy(QSizePolicy.Expanding, QSizePolicy.Expanding)
        self.yesButton.clicked.connect(self._fadeOut)
        self.yesButton.clicked.connect(lambda: self.confirmed.emit(self.value()))
        self.cancelButton.clicked.connect(self._fadeOut)
        self.view.setObjectName("view")
        self.theme = useTheme()
        useEffect(self._set_stylesheet, [self.theme.state], component=self)
        self._set_stylesheet()

    def _set_stylesheet(self):
        self.setStyleSheet(get_stylesheet())

    def setShadowEffect(self, blurRadius=30, offset=(0, 8), color=QColor(0, 0, 0, 30)):
        self.shadowEffect = QGraphicsDropShadowEffect(self.view)
        self.shadowEffect.setBlurRadius(blurRadius)
        self.shadowEffect.setOffset(*offset)
        self.shadowEffect.setColor(color)
        self.view.setGraphicsEffect(None)
        self.view.setGraphicsEffect(self.shadowEffect)

    def addColumn(self, items: Iterable, width: int, align=Qt.AlignCenter):
        if self.listWidgets:
            self.listLayout.addWidget(SeparatorWidget(Qt.Vertical))
        w = CycleListWidget(items, QSize(width, self.itemHeight), align, self)
        w.vScrollBar.valueChanged.connect(self.itemMaskWidget.update)
        N = len(self.listWidgets)
        w.currentItemChanged.connect(lambda i, n=N: self.columnValueChanged.emit(n, i.text()))
        self.listWidgets.append(w)
        self.listLayout.addWidget(w)

    def resizeEvent(self, e):
        self.itemMaskWidget.resize(self.view.width() - 3, self.itemHeight)
        m = self.hBoxLayout.contentsMargins()
        self.itemMaskWidget.move(m.left() + 2, m.top() + 148)

    def value(self):
        return [i.currentItem().text() for i in self.listWidgets]

    def setValue(self, value: list):
        if len(value) != len(self.listWidgets):
            return
        for v, w in zip(value, self.listWidgets):
            w.setSelectedItem(v)

    def columnValue(self, index: int) -> str:
        if not 0 <= index < len(self.listWidgets):
            return None
        return self.listWidgets[index].currentItem().text()

    def setColumnValue(self, index: int, value: str):
        if not 0 <= index < len(self.listWidgets):
            return
        self.listWidgets[index].setSelectedItem(value)

    def column(self, index: int):
        return self.listWidgets[index]

    def exec(self, pos, ani=True):
        if self.isVisible():
            return
        self.show()
        rect = getCurrentScreenGeometry()
        w, h = self.width() + 5, self.height()
        pos.setX(min(pos.x() - self.layout().contentsMargins().left(), rect.right() - w))
        pos.setY(max(rect.top(), min(pos.y() - 4, rect.bottom() - h + 5)) - 10)
        self.move(pos)
        if not ani:
            return
        self.isExpanded = False
        self.ani = QPropertyAnimation(self.view, b"windowOpacity", self)
        self.ani.valueChanged.connect(self._onAniValueChanged)
        self.ani.setStartValue(0)
        self.ani.setEndValue(1)
        self.ani.setDuration(150)
        self.ani.setEasingCurve(QEasingCurve.OutQuad)
        self.ani.start()

    def _onAniValueChanged(self, opacity):
        m = self.layout().contentsMargins()
        w = self.view.width() + m.left() + m.right() + 120
        h = self.view.height() + m.top() + m.bottom() + 12
        if not self.isExpanded:
            y = int(h / 2 * (1 - opacity))
        else:
            y = int(h / 3 * (1 - opacity))
        self.setMask(QRegion(0, y, w, h - y * 2))

    def _fadeOut(self):
        self.isExpanded = True
        self.ani = QPropertyAnimation(self, b"windowOpacity", self)
        self.ani.valueChanged.connect(self._onAniValueChanged)
        self.ani.finished.connect(self.deleteLater)
        self.ani.setStartValue(1)
        self.ani.setEndValue(0)
        self.ani.setDuration(150)
        self.ani.setEasingCurve(QEasingCurve.OutQuad)
        self.ani.start()
