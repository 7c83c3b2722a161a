import collections.abc
import types
import typing

__all__ = ["ValidatedAttr", "accepts"]

_NoneType = type(None)


def accepts(value, signature):
    """Whether value matches signature: a class, None, a typing alias or a union of them."""
    if signature is object or signature is typing.Any:
        return True
    if signature is None or signature is _NoneType:
        return value is None
    origin = typing.get_origin(signature)
    if origin is typing.Union or origin is types.UnionType:
        return any(accepts(value, member) for member in typing.get_args(signature))
    if signature is typing.Callable or origin is collections.abc.Callable:
        return callable(value)
    if origin is not None:
        return isinstance(value, origin)
    if isinstance(signature, type):
        return isinstance(value, signature)
    if isinstance(signature, (tuple, list)):
        return any(accepts(value, member) for member in signature)
    return True


class ValidatedAttr:
    def __init__(self, param_name, file_path, supported_signatures):
        self.param_name = param_name
        self.file_path = file_path
        self.supported_signatures = supported_signatures
        self._key = f"_ValidatedAttr__{param_name}"

    def __set_name__(self, owner, name):
        self._key = f"_ValidatedAttr__{name}"

    def __get__(self, instance, owner=None):
        if instance is None:
            return self
        return instance.__dict__.get(self._key)

    def __set__(self, instance, value):
        if not accepts(value, self.supported_signatures):
            raise TypeError(
                f"{self.file_path}: invalid type for '{self.param_name}': {type(value).__name__}"
                f" (expected {self.supported_signatures})"
            )
        instance.__dict__[self._key] = value
