from typing import List, Union

from PySide6.QtWidgets import QWidget

from kestro.hooks import State
from kestro.material.utils.validated_attr import ValidatedAttr

NoneType = type(None)


def _value_of(prop):
    return prop.value if isinstance(prop, State) else prop


class Serializer:
    _FILE_PATH = "kestro.material.option"

    _label = ValidatedAttr(param_name="label", file_path=_FILE_PATH, supported_signatures=Union[str, NoneType])
    _children = ValidatedAttr(param_name="children", file_path=_FILE_PATH,
                              supported_signatures=Union[QWidget, List, NoneType])

    def __init__(self, label=None, children=None, **kwargs):
        self._label = label
        self._children = children

    def _get_label(self):
        return _value_of(self._label)

    def _get_children(self):
        return _value_of(self._children)
