"""The dialog-content Serializer written in Python: the benchmark's reference."""
from typing import Dict, List as TList, Callable, Optional, Union

from PySide6.QtWidgets import QWidget

from kestro.hooks import State
from kestro.material.utils.validated_attr import ValidatedAttr

NoneType = type(None)


class Serializer:
    """
    Serializer for DialogContent.
    """
    _FILE_PATH = "kestro.material.dialogContent"
    _children = ValidatedAttr(param_name="children", file_path=_FILE_PATH,
                              supported_signatures=Union[State, QWidget, TList, NoneType])
    _classes = ValidatedAttr(param_name="classes", file_path=_FILE_PATH,
                             supported_signatures=Union[State, Dict, NoneType])
    _dividers = ValidatedAttr(param_name="dividers", file_path=_FILE_PATH, supported_signatures=Union[State, bool])
    _sx = ValidatedAttr(param_name="sx", file_path=_FILE_PATH,
                        supported_signatures=Union[State, Dict, Callable, str, NoneType])
    _text = ValidatedAttr(param_name="text", file_path=_FILE_PATH,
                          supported_signatures=Union[State, str, Callable, NoneType])
    _ref = ValidatedAttr(param_name="ref", file_path=_FILE_PATH, supported_signatures=Union[State, object, NoneType])

    def __init__(self, children=None, classes=None, dividers=False, sx=None, text=None, ref=None, **kwargs):
        self._children = children
        self._classes = classes
        self._dividers = dividers
        self._sx = sx
        self._text = text
        self._ref = ref

    def _get_children(self):
        return self._children.value if isinstance(self._children, State) else self._children

    def _get_classes(self):
        return self._classes.value if isinstance(self._classes, State) else self._classes

    def _get_dividers(self):
        return self._dividers.value if isinstance(self._dividers, State) else self._dividers

    def _get_sx(self):
        return self._sx.value if isinstance(self._sx, State) else self._sx

    def _get_text(self):
        return self._text.value if isinstance(self._text, State) else self._text

    def _get_ref(self):
        return self._ref.value if isinstance(self._ref, State) else self._ref
