from .validated_attr import accepts

__all__ = ["_validate_param"]


def _validate_param(file_path, param_name, supported_signatures, value):
    if not accepts(value, supported_signatures):
        raise TypeError(f"{file_path}: invalid type for '{param_name}': {type(value).__name__}")
    return value
