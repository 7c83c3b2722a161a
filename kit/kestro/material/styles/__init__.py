from .qss import get_qss_style
from .theme import resolve_palette_value, setThemeMode, toggleThemeMode, useTheme

__all__ = ["useTheme", "setThemeMode", "toggleThemeMode", "get_qss_style", "resolve_palette_value"]
