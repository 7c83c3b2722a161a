from PySide6.QtGui import QColor

__all__ = ["alpha"]


def alpha(color, value):
    """The colour with its opacity set to value (0 to 1), as QSS "rgba(r, g, b, a)" text."""
    if not 0 <= value <= 1:
        raise ValueError(f"alpha value {value!r} is outside 0..1")
    parsed = QColor(color)
    if not parsed.isValid():
        raise ValueError(f"not a colour: {color!r}")
    return f"rgba({parsed.red()}, {parsed.green()}, {parsed.blue()}, {value})"
