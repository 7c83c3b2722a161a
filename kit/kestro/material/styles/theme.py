from kestro.hooks import State

from .create_theme import create_theme

__all__ = ["useTheme", "setThemeMode", "toggleThemeMode", "resolve_palette_value"]

MODES = ("light", "dark")

# One marker shared by every theme, so a marker read from an old theme still fires.
_marker = None
_themes = {}
_mode = "light"


def _theme_marker():
    global _marker
    if _marker is None:
        _marker = State(_mode)
    return _marker


def useTheme():
    theme = _themes.get(_mode)
    if theme is None:
        theme = _themes[_mode] = create_theme(_mode, _theme_marker())
    return theme


def setThemeMode(mode):
    global _mode
    if mode not in MODES:
        raise ValueError(f"unknown theme mode {mode!r}; expected one of {MODES}")
    if mode == _mode:
        return
    _mode = mode
    _theme_marker().value = mode


def toggleThemeMode():
    setThemeMode("dark" if _mode == "light" else "light")


def resolve_palette_value(value):
    """Resolve a path such as "palette.grey._500" against the active theme; other values pass through."""
    if not isinstance(value, str) or not value.startswith("palette."):
        return value
    node = useTheme().palette
    for part in value.split(".")[1:]:
        node = getattr(node, part, None)
        if node is None:
            return value
    return node
