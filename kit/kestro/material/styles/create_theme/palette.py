from types import SimpleNamespace

__all__ = ["PALETTES", "create_palette"]

_GREY = {
    "_50": "#fafafa", "_100": "#f5f5f5", "_200": "#eeeeee", "_300": "#e0e0e0", "_400": "#bdbdbd",
    "_500": "#9e9e9e", "_600": "#757575", "_700": "#616161", "_800": "#424242", "_900": "#212121",
}


def _colour(main, light, dark, contrastText):
    return {"main": main, "light": light, "dark": dark, "contrastText": contrastText}


PALETTES = {
    "light": {
        "mode": "light",
        "primary": _colour("#1976d2", "#42a5f5", "#1565c0", "#ffffff"),
        "secondary": _colour("#9c27b0", "#ba68c8", "#7b1fa2", "#ffffff"),
        "info": _colour("#0288d1", "#03a9f4", "#01579b", "#ffffff"),
        "success": _colour("#2e7d32", "#4caf50", "#1b5e20", "#ffffff"),
        "warning": _colour("#ed6c02", "#ff9800", "#e65100", "#ffffff"),
        "error": _colour("#d32f2f", "#ef5350", "#c62828", "#ffffff"),
        "text": {"primary": "#212121", "secondary": "#666666", "disabled": "#9e9e9e"},
        "action": {"selected": "#ebebeb", "hover": "#f5f5f5", "disabled": "#bdbdbd"},
        "background": {"default": "#ffffff", "paper": "#ffffff"},
        "grey": _GREY,
        "divider": "#e0e0e0",
    },
    "dark": {
        "mode": "dark",
        "primary": _colour("#90caf9", "#e3f2fd", "#42a5f5", "#000000"),
        "secondary": _colour("#ce93d8", "#f3e5f5", "#ab47bc", "#000000"),
        "info": _colour("#29b6f6", "#4fc3f7", "#0288d1", "#000000"),
        "success": _colour("#66bb6a", "#81c784", "#388e3c", "#000000"),
        "warning": _colour("#ffa726", "#ffb74d", "#f57c00", "#000000"),
        "error": _colour("#f44336", "#e57373", "#d32f2f", "#ffffff"),
        "text": {"primary": "#ffffff", "secondary": "#b3b3b3", "disabled": "#808080"},
        "action": {"selected": "#383838", "hover": "#252525", "disabled": "#595959"},
        "background": {"default": "#121212", "paper": "#1e1e1e"},
        "grey": _GREY,
        "divider": "#333333",
    },
}


def _namespace(value):
    if isinstance(value, dict):
        return SimpleNamespace(**{key: _namespace(member) for key, member in value.items()})
    return value


def create_palette(mode):
    return _namespace(PALETTES[mode])
