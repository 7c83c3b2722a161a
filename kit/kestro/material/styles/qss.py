from collections.abc import Mapping

from .theme import resolve_palette_value

__all__ = ["get_qss_style"]


def get_qss_style(style, class_name=None):
    if callable(style) and not isinstance(style, Mapping):
        style = style()
    if not style:
        return ""
    if isinstance(style, str):
        return style
    if not isinstance(style, Mapping):
        return ""
    declarations = " ".join(
        f"{name}: {resolve_palette_value(value)};"
        for name, value in style.items()
        if value is not None and not isinstance(value, Mapping)
    )
    if class_name is None or not declarations:
        return declarations
    return f"{class_name} {{ {declarations} }}"
