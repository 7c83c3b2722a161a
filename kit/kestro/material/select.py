from PySide6.QtWidgets import QComboBox, QFrame, QLabel, QVBoxLayout

from kestro.material.component import Component
from kestro.utils.translator import getTranslatedText

__all__ = ["Select"]


def _choices(options):
    """Options as (value, text) pairs: plain values, pairs, or {"value": ..., "label": ...} mappings."""
    for option in options or ():
        if isinstance(option, dict):
            yield option.get("value"), getTranslatedText(option.get("label", option.get("value")))
        elif isinstance(option, tuple) and len(option) == 2:
            yield option[0], getTranslatedText(option[1])
        else:
            yield option, str(option)


class Select(QFrame, Component):
    """A labelled drop-down; `onChange(select)` is called after a choice, with `select.value` set."""

    def __init__(self, label=None, value=None, onChange=None, placeholder=None, error=False, helperText=None,
                 options=None, parent=None, **kwargs):
        self._label = label
        self.value = value
        self._onChange = onChange
        self._placeholder = placeholder
        self._error = error
        self._helperText = helperText
        self._options = list(_choices(options))

    def renderUi(self, ctx=None, parent=None):
        QFrame.__init__(self, parent)
        layout = QVBoxLayout()
        layout.setContentsMargins(0, 0, 0, 0)
        self.setLayout(layout)
        if self._label is not None:
            self.labelWidget = QLabel(getTranslatedText(self._label))
            layout.addWidget(self.labelWidget)
        self.comboBox = QComboBox()
        if self._placeholder is not None:
            self.comboBox.setPlaceholderText(getTranslatedText(self._placeholder))
        for value, text in self._options:
            self.comboBox.addItem(text, value)
        values = [value for value, _ in self._options]
        self.comboBox.setCurrentIndex(values.index(self.value) if self.value in values else -1)
        self.comboBox.activated.connect(self._chosen)
        layout.addWidget(self.comboBox)
        if self._helperText:
            self.helperTextWidget = QLabel(getTranslatedText(self._helperText))
            if self._error:
                self.helperTextWidget.setStyleSheet("color: #d32f2f;")
            layout.addWidget(self.helperTextWidget)
        return self

    def _chosen(self, index):
        self.value = self.comboBox.itemData(index)
        if callable(self._onChange):
            self._onChange(self)
