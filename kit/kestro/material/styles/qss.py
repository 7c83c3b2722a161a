from collections.abc import Mapping

from .theme import resolve_palette_value

__all__ = ["get_qss_style"]


def get_qss_style(style, class_name=None):
    """The QSS declarations of a style mapping, or with `class_name` a complete rule for that selector.

    Only mappings are converted: anything else gives the empty text. Calling an `sx`
    callable or using QSS text as it stands is the component's own business.
    """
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
