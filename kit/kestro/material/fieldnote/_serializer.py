from typing import Callable, Union

from kestro.hooks import State
from kestro.material.utils.validated_attr import ValidatedAttr

NoneType = type(None)


def _value_of(prop):
    return prop.value if isinstance(prop, State) else prop


class Serializer:
    _FILE_PATH = "kestro.material.fieldnote"

    _text = ValidatedAttr(param_name="text", file_path=_FILE_PATH,
                          supported_signatures=Union[State, str, Callable, NoneType])
    _error = ValidatedAttr(param_name="error", file_path=_FILE_PATH, supported_signatures=Union[State, bool, NoneType])

    def __init__(self, text=None, error=False, **kwargs):
        self._text = text
        self._error = error

    def _get_text(self):
        return _value_of(self._text)

    def _get_error(self):
        return _value_of(self._error)
