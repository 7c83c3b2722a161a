from typing import Callable, Dict, List, Union

from PySide6.QtWidgets import QWidget

from kestro.hooks import State
from kestro.material.component import Component
from kestro.material.utils.validated_attr import ValidatedAttr

NoneType = type(None)


def _value_of(prop):
    return prop.value if isinstance(prop, State) else prop


class Serializer:
    _FILE_PATH = "kestro.material.typography"

    _text = ValidatedAttr(param_name="text", file_path=_FILE_PATH,
                          supported_signatures=Union[State, str, Callable, QWidget, NoneType])
    _variant = ValidatedAttr(param_name="variant", file_path=_FILE_PATH, supported_signatures=str)
    _color = ValidatedAttr(param_name="color", file_path=_FILE_PATH, supported_signatures=Union[str, NoneType])
    _align = ValidatedAttr(param_name="align", file_path=_FILE_PATH, supported_signatures=Union[str, NoneType])
    _wrap = ValidatedAttr(param_name="wrap", file_path=_FILE_PATH, supported_signatures=Union[bool, State])
    _sx = ValidatedAttr(param_name="sx", file_path=_FILE_PATH,
                        supported_signatures=Union[State, Dict, Callable, str, NoneType])
    _children = ValidatedAttr(param_name="children", file_path=_FILE_PATH,
                              supported_signatures=Union[List, str, State, QWidget, Component, object, NoneType])
    _onClick = ValidatedAttr(param_name="onClick", file_path=_FILE_PATH, supported_signatures=Union[Callable, NoneType])

    def __init__(self, text=None, variant="body1", color=None, align=None, wrap=False, sx=None,
                 children=None, onClick=None, **kwargs):
        self._text = text
        self._variant = variant
        self._color = color
        self._align = align
        self._wrap = wrap
        self._sx = sx
        self._children = children
        self._onClick = onClick

    def _get_text(self):
        return _value_of(self._text)

    def _get_variant(self):
        return _value_of(self._variant)

    def _get_color(self):
        return _value_of(self._color)

    def _get_align(self):
        return _value_of(self._align)

    def _get_wrap(self):
        return _value_of(self._wrap)

    def _get_sx(self):
        return _value_of(self._sx)

    def _get_children(self):
        return _value_of(self._children)

    def _get_onClick(self):
        return _value_of(self._onClick)
