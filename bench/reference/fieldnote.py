"""Python version of kestro.material.fieldnote.fieldnote, for the benchmarks."""
from functools import lru_cache
from typing import Optional, Union

from PySide6.QtWidgets import QLabel, QWidget
from PySide6.QtCore import Qt

from kestro.hooks import State, useEffect
from kestro.material.styles import useTheme
from kestro.i18n.use_translation import translate, i18n
from kestro.material.styles import get_qss_style
from kestro.utils.translator import getTranslatedText
from kestro.material.component import Component, RenderContext
from kestro.material.fieldnote._serializer import Serializer


class FormHelperText(QLabel, Component, Serializer):
    def __init__(self, parent=None, *args, **kwargs):
        Serializer.__init__(self, **kwargs)

    def renderUi(self, ctx: RenderContext, parent: Optional[QWidget] = None) -> QWidget:
        super().__init__(parent)
        self.setObjectName(f"FormHelperText-{id(self)}")
        self.theme = useTheme()
        self.setAttribute(Qt.WA_TransparentForMouseEvents)
        if isinstance(self._text, State):
            useEffect(self._updateHelperText, [self._text])
        if isinstance(self._error, State):
            useEffect(self._updateStyle, [self._error])
        self._updateHelperText()
        return self

    def _getHelperText(self):
        return self._text.value if isinstance(self._text, State) else self._text

    def _getError(self):
        return self._error.value if isinstance(self._error, State) else self._error

    def _updateHelperText(self):
        self.setText(getTranslatedText(self._getHelperText()))
        self.setStyleSheet(self._get_stylesheet(error=str(self._getError())))

    def _updateStyle(self):
        self.style().unpolish(self)
        self.style().polish(self)
        self.update()

    @classmethod
    @lru_cache(maxsize=128)
    def _get_stylesheet(cls, error: str):
        theme = useTheme()
        ownerState = {"color": None}
        helper_label = theme.components["TavInput"].get("styles")["helperLabel"](ownerState)
        helper_qss = get_qss_style(helper_label)
        error_qss = ""
        if error == "True":
            error_qss = get_qss_style(helper_label["slots"]["error"])
        return f"""
            QLabel {{
                {helper_qss}
                /* TavInput_helperLabel_slot_color_qss */
                {error_qss}
            }}
        """
