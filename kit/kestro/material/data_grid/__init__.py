from .cellstore import DataGridModel

__all__ = ["DataGridModel"]
