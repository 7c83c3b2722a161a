"""LoadingButton written in Python, for the benchmarks."""
import asyncio  # noqa: F401
import inspect
from functools import lru_cache
from typing import Callable, Dict, Optional, Union

from PySide6.QtCore import QSize, Qt, QTimer  # noqa: F401
from PySide6.QtWidgets import QFrame, QHBoxLayout, QWidget

from kestro.hooks import State, useEffect, useState
from kestro.i18n.use_translation import i18n, translate  # noqa: F401
from kestro.material.component import Component, RenderContext
from kestro.material.styles import get_qss_style
from kestro.material.styles import useTheme
from kestro.material.svg_widget import SvgWidget
from kestro.material.typography import Typography
from kestro.material.view import View


def _takes_button(callback, button):
    try:
        inspect.signature(callback).bind(button)
    except (TypeError, ValueError):
        return False
    return True


class LoadingButton(QFrame, Component):
    def __init__(self, loading: Optional[State] = None, loadingPosition: str = "start",
                 loadingIndicator: Optional[Union[str, State, Callable]] = None, color: str = "default",
                 variant: str = "contained", size: str = "medium", onClick: Optional[Callable] = None,
                 sx: Optional[Union[State, Callable, str, Dict]] = None, **kwargs):
        for name, value in (("loadingPosition", loadingPosition), ("color", color), ("variant", variant),
                            ("size", size)):
            if type(value) is not str:
                raise TypeError(f"Argument '{name}' has incorrect type (expected str, got {type(value).__name__})")
        self._kwargs = dict(kwargs)
        self._kwargs.update(variant=variant, size=size, color=color)
        self._text = self._kwargs.get("text")
        self._variant = variant
        self._size = size
        self._color = color
        self._onClick = onClick
        self._sx = sx
        self._loading = loading
        self._loadingPosition = loadingPosition
        self._loadingIndicator = loadingIndicator

    def renderUi(self, ctx: "RenderContext", parent: "Optional[QWidget]" = None) -> "QWidget":
        super().__init__(parent)
        if self._sx:
            self._setSx(self._sx)
        self._setKwargs(self._kwargs)
        self.setObjectName(f"LoadingButton-{id(self)}")
        self.loadingWidget = SvgWidget(key="eos-icons:loading", color="palette.grey._500")
        self.textContentWidget, self.setTextContentWidget = useState(None)
        self.view = View(content=self.textContentWidget)
        self.setLayout(QHBoxLayout())
        self.layout().setContentsMargins(0, 0, 0, 0)
        self.layout().setAlignment(Qt.AlignmentFlag.AlignCenter | Qt.AlignmentFlag.AlignVCenter)
        self.layout().addWidget(self.view.renderUi(ctx=ctx, parent=self))
        self.layout().addWidget(self.loadingWidget.renderUi(ctx=ctx, parent=self))
        self.connectSignalSlot()
        self._update_loading()
        if isinstance(self._loading, State):
            useEffect(self.onLoadingStateChange, [self._loading])
        self.onLoadingStateChange()
        self.theme = useTheme()
        useEffect(self._set_stylesheet, [self.theme.state], component=self)
        self._set_stylesheet()
        return self

    def _get_loading(self):
        return self._loading.value if isinstance(self._loading, State) else self._loading

    def onLoadingStateChange(self, newVal=None):
        text = self._text if self._text else self._loadingIndicator
        if self._get_loading():
            self.setEnabled(False)
            self.setTextContentWidget(Typography(text=text, variant="button", sx={"color": "palette.text.disabled"}))
        else:
            self.setEnabled(True)
            self.setTextContentWidget(Typography(text=text, variant="button"))

    def connectSignalSlot(self):
        if isinstance(self._loading, State):
            self._loading.valueChanged.connect(self._update_loading)

    def _update_loading(self, value=None):
        if self._get_loading():
            self.layout().insertWidget(0 if self._loadingPosition == "start" else 1, self.loadingWidget)
            self.loadingWidget.setVisible(True)
        else:
            self.loadingWidget.setVisible(False)

    @classmethod
    def _setSx(cls, sx):
        cls.sxDict = sx

    @classmethod
    def _setKwargs(cls, kwargs: dict = {}):
        cls.ownerState = kwargs

    @classmethod
    @lru_cache(maxsize=128)
    def _getSxQss(cls, sxStr: str = "", className: str = "PyWidgetBase"):
        return get_qss_style(cls.sxDict, class_name=className)

    @classmethod
    @lru_cache(maxsize=128)
    def _get_stylesheet(cls, _objectName, _variant: str, _size: str, _color: str, _theme_mode: str):
        theme = useTheme()
        TavButton_root = theme.components["TavButton"].get("styles")["root"](cls.ownerState)
        size_qss = get_qss_style(TavButton_root["size"])
        text_variant_qss = get_qss_style(TavButton_root["size"]["textVariant"])
        variant_key = f"{_variant}Variant"
        variant_qss = get_qss_style(TavButton_root["colorStyle"][_color]["props"][variant_key])
        hover_qss = get_qss_style(TavButton_root["colorStyle"][_color]["props"][variant_key]["slots"]["hover"])
        checked_qss = get_qss_style(TavButton_root["colorStyle"][_color]["props"][variant_key]["slots"]["checked"])
        return f"""
            #{_objectName}{{
                {size_qss}
                {text_variant_qss}
                {variant_qss}
            }}
            #{_objectName}:hover {{
                {hover_qss}
            }}
            #{_objectName}[selected=true] {{
                {checked_qss}
            }}
        """

    def _set_stylesheet(self, component_styled=None):
        _theme_mode = useTheme().palette.mode
        self.setProperty("variant", self._variant)
        if self._color == "inherit":
            self._color = "default"
        self._variant = self._variant.replace("Extended", "").replace("extended", "contained")
        self._setKwargs(self._kwargs)
        stylesheet = self._get_stylesheet(self.objectName(), self._variant, self._size, self._color, _theme_mode)
        sxQss = ""
        if self._sx:
            self._setSx(self._sx)
            sxQss = self._getSxQss(sxStr=str(self._sx), className=f"#{self.objectName()}")
        self.setStyleSheet(f"""
            {stylesheet}
            {sxQss}
        """)

    def mousePressEvent(self, event):
        if isinstance(self._onClick, Callable):
            try:
                self._onClick(self)
            except Exception:
                if _takes_button(self._onClick, self):
                    raise
                self._onClick()
        return super().mousePressEvent(event)
