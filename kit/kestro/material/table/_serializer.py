from collections.abc import Sequence
from typing import Callable, Dict, Union

from kestro.hooks import State
from kestro.material.utils.validated_attr import ValidatedAttr

NoneType = type(None)


def _value_of(prop):
    return prop.value if isinstance(prop, State) else prop


class Serializer:
    _FILE_PATH = "kestro.material.table"

    _children = ValidatedAttr(param_name="children", file_path=_FILE_PATH,
                              supported_signatures=Union[Sequence, NoneType])
    _tableHead = ValidatedAttr(param_name="tableHead", file_path=_FILE_PATH, supported_signatures=Sequence)
    _sortingEnabled = ValidatedAttr(param_name="sortingEnabled", file_path=_FILE_PATH, supported_signatures=bool)
    _isBorderVisible = ValidatedAttr(param_name="isBorderVisible", file_path=_FILE_PATH, supported_signatures=bool)
    _sx = ValidatedAttr(param_name="sx", file_path=_FILE_PATH, supported_signatures=Union[Dict, Callable, str, NoneType])
    # An int as well: the Qt property's setter stores what it is given.
    _isSelectRightClickedRow = ValidatedAttr(param_name="isSelectRightClickedRow", file_path=_FILE_PATH,
                                             supported_signatures=int)

    def __init__(self, children=None, tableHead=(), sortingEnabled=False, isBorderVisible=False, sx=None,
                 isSelectRightClickedRow=False, **kwargs):
        self._children = children
        self._tableHead = tableHead
        self._sortingEnabled = sortingEnabled
        self._isBorderVisible = isBorderVisible
        self._sx = sx
        self._isSelectRightClickedRow = isSelectRightClickedRow

    def _get_children(self):
        return _value_of(self._children)

    def _get_tableHead(self):
        return _value_of(self._tableHead)

    def _get_sortingEnabled(self):
        return _value_of(self._sortingEnabled)

    def _get_isBorderVisible(self):
        return _value_of(self._isBorderVisible)

    def _get_sx(self):
        return _value_of(self._sx)

    def _get_isSelectRightClickedRow(self):
        return _value_of(self._isSelectRightClickedRow)
