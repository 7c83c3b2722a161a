from typing import Callable, Dict, Union

from PySide6.QtWidgets import QWidget

from kestro.hooks import State
from kestro.material.component import Component
from kestro.material.utils.validated_attr import ValidatedAttr

NoneType = type(None)


def _value_of(prop):
    return prop.value if isinstance(prop, State) else prop


class Serializer:
    _FILE_PATH = "kestro.material.badge"

    _children = ValidatedAttr(param_name="children", file_path=_FILE_PATH,
                              supported_signatures=Union[Component, QWidget, NoneType])
    _badgeContent = ValidatedAttr(param_name="badgeContent", file_path=_FILE_PATH,
                                  supported_signatures=Union[str, NoneType])
    _text = ValidatedAttr(param_name="text", file_path=_FILE_PATH, supported_signatures=Union[str, Callable, NoneType])
    _variant = ValidatedAttr(param_name="variant", file_path=_FILE_PATH, supported_signatures=Union[str, NoneType])
    _color = ValidatedAttr(param_name="color", file_path=_FILE_PATH, supported_signatures=str)
    _icon = ValidatedAttr(param_name="icon", file_path=_FILE_PATH, supported_signatures=Union[str, NoneType])
    _overlap = ValidatedAttr(param_name="overlap", file_path=_FILE_PATH, supported_signatures=Union[str, NoneType])
    _sx = ValidatedAttr(param_name="sx", file_path=_FILE_PATH,
                        supported_signatures=Union[Dict, Callable, str, NoneType])

    def __init__(self, children=None, badgeContent=None, text=None, variant=None, color="default", icon=None,
                 overlap=None, sx=None, **kwargs):
        self._children = children
        self._badgeContent = badgeContent
        self._text = text
        self._variant = variant
        self._color = color
        self._icon = icon
        self._overlap = overlap
        self._sx = sx

    def _get_children(self):
        return _value_of(self._children)

    def _get_badgeContent(self):
        return _value_of(self._badgeContent)

    def _get_text(self):
        return _value_of(self._text)

    def _get_variant(self):
        return _value_of(self._variant)

    def _get_color(self):
        return _value_of(self._color)

    def _get_icon(self):
        return _value_of(self._icon)

    def _get_overlap(self):
        return _value_of(self._overlap)

    def _get_sx(self):
        return _value_of(self._sx)
