"""Option written in Python, for the benchmarks."""
from typing import Optional  # noqa: F401

from PySide6.QtWidgets import QFrame, QHBoxLayout, QPushButton, QWidget  # noqa: F401

from kestro.hooks import useEffect
from kestro.material.component import Component, RenderContext  # noqa: F401
from kestro.material.option._serializer import Serializer
from kestro.material.styles import useTheme
from kestro.material.widget_base import PyWidgetBase


def _style(theme, background, deeper):
    text = f"""
            QPushButton {{
                padding: 10px;
                border-radius: {theme.shape.borderRadius}px;
                background-color: {background};
                color: {theme.palette.text.secondary};
                text-align: left;
                font-weight: {theme.typography.button.fontWeight};
                line-height: {theme.typography.button.lineHeight};
                font-size: {theme.typography.button.fontSize};
            }}
            QPushButton:hover {{
                padding: 10px;
                border-radius: {theme.shape.borderRadius}px;
                background-color: {theme.palette.action.selected};
                color: {theme.palette.text.secondary};
            }}
        """
    return text.replace("\n", "\n" + deeper) if deeper else text


class Option(QFrame, Component, PyWidgetBase, Serializer):
    def __init__(self, parent=None, *args, **kwargs):
        Serializer.__init__(self, **kwargs)

    def renderUi(self, ctx: "RenderContext", parent: "Optional[QWidget]" = None) -> "QWidget":
        super().__init__(parent)
        self.setObjectName(f"Option-{id(self)}")
        PyWidgetBase._installTooltipFilter(self)
        self.setLayout(QHBoxLayout())
        self.layout().setContentsMargins(0, 0, 0, 0)
        if self._children is not None:
            if isinstance(self._children, list):
                for child in self._children:
                    self.layout().addWidget(child)
            else:
                self.layout().addWidget(self._children)
            return self
        self.button = QPushButton(text=self._label if self._label else "")
        self.layout().addWidget(self.button)
        self.clicked = self.button.clicked
        theme = useTheme()
        useEffect(self._set_stylesheet, [theme.state], component=self)
        self._set_stylesheet()
        return self

    def _set_stylesheet(self):
        theme = useTheme()
        if self._children is not None:
            return
        self.button.setStyleSheet(_style(theme, "transparent", ""))

    def set_selected(self, state):
        self._selected = state
        self._set_selected(state)

    def _set_selected(self, selected):
        theme = useTheme()
        if self._children is not None:
            return
        background = theme.palette.action.selected if selected else "transparent"
        self.button.setStyleSheet(_style(theme, background, "    "))

    def set_menu_item_visible(self, state):
        button = getattr(self, "button", None)
        if button is not None and hasattr(button, "set_menu_item_visible"):
            button.set_menu_item_visible(state)
            return
        self.setVisible(bool(state))
