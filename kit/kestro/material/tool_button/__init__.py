from .tool_button import ToolButton

__all__ = ["ToolButton"]
