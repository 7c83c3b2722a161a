from PySide6.QtWidgets import QToolButton

__all__ = ["ToolButton"]


class ToolButton(QToolButton):
    pass
