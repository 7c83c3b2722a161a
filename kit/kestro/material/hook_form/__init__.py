from .boundpick import HFSelect

__all__ = ["HFSelect"]
