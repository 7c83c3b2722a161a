from typing import Callable, Union

from kestro.hooks import State
from kestro.material.utils.state_getters import state_getter
from kestro.material.utils.validated_attr import ValidatedAttr

NoneType = type(None)


class Serializer:
    _FILE_PATH = "kestro.material.fieldnote"

    _text = ValidatedAttr(param_name="text", file_path=_FILE_PATH,
                          supported_signatures=Union[State, str, Callable, NoneType])
    _error = ValidatedAttr(param_name="error", file_path=_FILE_PATH, supported_signatures=Union[State, bool, NoneType])

    def __init__(self, text=None, error=False, **kwargs):
        self._text = text
        self._error = error

    _get_text = state_getter("_text")
    _get_error = state_getter("_error")
