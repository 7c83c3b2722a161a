from .fieldnote import FormHelperText

__all__ = ["FormHelperText"]
