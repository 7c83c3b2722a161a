from kestro.material.styles import useTheme

__all__ = ["get_stylesheet"]


def get_stylesheet():
    """The picker panel's style sheet in the colours of the active theme."""
    palette = useTheme().palette
    radius = useTheme().shape.borderRadius
    return f"""
QFrame#view {{
    background-color: {palette.background.paper};
    border: 1px solid {palette.divider};
    border-radius: {radius * 2}px;
}}
QListWidget {{
    background-color: transparent;
    border: none;
    color: {palette.text.primary};
    outline: none;
}}
QPushButton {{
    background-color: transparent;
    border: none;
    border-radius: {radius}px;
    min-height: 28px;
}}
QPushButton:hover {{
    background-color: {palette.action.hover};
}}
QPushButton:pressed {{
    background-color: {palette.action.selected};
}}
"""
