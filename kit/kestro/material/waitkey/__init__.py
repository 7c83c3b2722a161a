from .waitkey import LoadingButton

__all__ = ["LoadingButton"]
