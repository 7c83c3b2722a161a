from typing import Callable, Dict, Union

from PySide6.QtWidgets import QWidget

from kestro.material.component import Component
from kestro.material.utils.state_getters import state_getter
from kestro.material.utils.validated_attr import ValidatedAttr

NoneType = type(None)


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

    _get_children = state_getter("_children")
    _get_badgeContent = state_getter("_badgeContent")
    _get_text = state_getter("_text")
    _get_variant = state_getter("_variant")
    _get_color = state_getter("_color")
    _get_icon = state_getter("_icon")
    _get_overlap = state_getter("_overlap")
    _get_sx = state_getter("_sx")
