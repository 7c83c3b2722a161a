from .typography import Typography

__all__ = ["Typography"]
