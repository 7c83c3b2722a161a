"""Typography written in Python on the same kit: the benchmark's reference."""
from typing import Callable, Optional

from PySide6.QtGui import QMouseEvent
from PySide6.QtWidgets import QHBoxLayout, QLabel, QWidget, QToolButton
from PySide6.QtCore import Qt

from kestro.hooks import State, useEffect
from kestro.material.styles import useTheme
from kestro.material.styles.create_theme.typography import TypographyStyle
from kestro.material.styles import get_qss_style
from kestro.i18n.use_translation import translate, i18n
from kestro.material.component import Component, RenderContext
from kestro.material.widget_base import PyWidgetBase
from kestro.material.iconify import Iconify
from kestro.material.typography._serializer import Serializer

COLOURS = ["primary", "secondary", "info", "success", "warning", "error", "textPrimary", "textSecondary",
           "textDisabled"]


class Typography(QLabel, Component, PyWidgetBase, Serializer):
    def __init__(self, parent=None, *args, **kwargs):
        self._kwargs = kwargs
        Serializer.__init__(self, **self._kwargs)

    def renderUi(self, ctx: RenderContext = None, parent: Optional[QWidget] = None) -> QWidget:
        super().__init__(parent)
        self.setObjectName(f"Typography-{id(self)}")
        text_children = False
        if isinstance(self._children, list) and all(isinstance(c, str) for c in self._children):
            self._children = [QLabel(c) for c in self._children]
            text_children = True
        elif isinstance(self._children, str):
            self._children = [QLabel(self._children)]
            text_children = True
        if self._children:
            self.setLayout(QHBoxLayout())
            self.layout().setAlignment(Qt.AlignLeft | Qt.AlignVCenter)
            self.layout().setContentsMargins(0, 0, 0, 0)
            if isinstance(self._children, list):
                for item in self._children:
                    if text_children:
                        self.layout().addWidget(item)
                    elif isinstance(item, Component):
                        self.layout().addWidget(item.renderUi(ctx=ctx))
                    elif isinstance(item, Iconify):
                        button = QToolButton()
                        button.setIcon(item.qIcon())
                        button.setStyleSheet("background-color: none; border: none;")
                        self.layout().addWidget(button)
                    else:
                        self.layout().addWidget(QLabel(item))
            self._lbl_text = QLabel(self)
            self._lbl_text.setObjectName("textContent")
            self.layout().addWidget(self._lbl_text)
            if self._wrap:
                self._lbl_text.setWordWrap(True)
            if isinstance(self._text, State):
                self._text.valueChanged.connect(self.reTranslation)
            if self._align == "left":
                self._lbl_text.setAlignment(Qt.AlignLeft)
            elif self._align == "center":
                self._lbl_text.setAlignment(Qt.AlignCenter)
            elif self._align == "right":
                self._lbl_text.setAlignment(Qt.AlignRight)
        else:
            if self._wrap:
                self.setWordWrap(True)
            if isinstance(self._text, State):
                self._text.valueChanged.connect(self.reTranslation)
            if self._align == "left":
                self.setAlignment(Qt.AlignLeft | Qt.AlignVCenter)
            elif self._align == "center":
                self.setAlignment(Qt.AlignCenter | Qt.AlignVCenter)
            elif self._align == "right":
                self.setAlignment(Qt.AlignRight | Qt.AlignVCenter)
        i18n.langChanged.connect(self.reTranslation)
        self.reTranslation()
        self.theme = useTheme()
        useEffect(self._set_stylesheet, [self.theme.state])
        self.destroyed.connect(self._on_destroyed)
        self._set_stylesheet()
        return self

    def reTranslationOld(self, text=None):
        if hasattr(self, "_lbl_text"):
            self._lbl_text.setText(self._getTranslatedText(self._text))
            if isinstance(self._children, list):
                total_children_w = 0
                for item in self._children:
                    if isinstance(item, QWidget):
                        total_children_w += item.sizeHint().width()
                self.setMinimumWidth(total_children_w + self._lbl_text.sizeHint().width() + 16)
            else:
                self.setMinimumWidth(self._children.sizeHint().width() + self._lbl_text.sizeHint().width() + 16)
        elif isinstance(self._text, QWidget):
            self.setLayout(QHBoxLayout())
            self.layout().setContentsMargins(0, 0, 0, 0)
            self.layout().addWidget(self._text)
        else:
            self.setText(self._getTranslatedText(self._text))
            self.adjustSize()
            self.setMinimumWidth(self.sizeHint().width() + 16)

    def reTranslation(self, text=None):
        if hasattr(self, "_lbl_text"):
            self._lbl_text.setText(self._getTranslatedText(self._text))
        elif isinstance(self._text, QWidget):
            self.setLayout(QHBoxLayout())
            self.layout().setContentsMargins(0, 0, 0, 0)
            self.layout().addWidget(self._text)
        else:
            self.setText(self._getTranslatedText(self._text))

    def _set_stylesheet(self, component_styled=None):
        self.theme = useTheme()
        typography_style = getattr(self.theme.typography, self._variant)
        typography_qss = typography_style.to_qss_props()
        TavTypography_root_qss = ""
        for colour in COLOURS:
            if self._color == colour:
                TavTypography_root = self.theme.components["TavTypography"].get("styles").get("root").get(self._color)
                TavTypography_root_qss = get_qss_style(TavTypography_root)
                break
        text_align = ""
        sx_qss = ""
        if self._sx and isinstance(self._sx, dict) and "text-align" in self._sx:
            text_align = self._sx["text-align"]
            self._sx.pop("text-align")
        if text_align:
            if text_align == "left":
                self.setAlignment(Qt.AlignLeft | Qt.AlignVCenter)
            elif text_align == "center":
                self.setAlignment(Qt.AlignCenter | Qt.AlignVCenter)
            elif text_align == "right":
                self.setAlignment(Qt.AlignRight | Qt.AlignVCenter)
        if self._sx:
            if isinstance(self._sx, dict):
                sx_qss = get_qss_style(self._sx, class_name="QLabel")
            elif isinstance(self._sx, Callable):
                sx = self._sx()
                if isinstance(sx, dict):
                    sx_qss = get_qss_style(sx, class_name="QLabel")
                elif isinstance(sx, str):
                    sx_qss = sx
            elif isinstance(self._sx, str):
                sx_qss = self._sx
        stylesheet = f"""
            QLabel {{
                {typography_qss}
                {TavTypography_root_qss}
            }}
            {sx_qss}
        """
        self.setStyleSheet(stylesheet)

    def mousePressEvent(self, ev: QMouseEvent) -> None:
        if self._onClick:
            self._onClick()
        return super().mousePressEvent(ev)
