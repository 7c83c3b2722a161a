from types import SimpleNamespace

from ..components import build_components
from .palette import create_palette
from .typography import TypographyStyle, create_typography

__all__ = ["Theme", "TypographyStyle", "create_theme"]


class Theme:
    def __init__(self, palette, typography, shape, state, components):
        self.palette = palette
        self.typography = typography
        self.shape = shape
        self.state = state
        self.components = components


def create_theme(mode, state):
    palette = create_palette(mode)
    typography = create_typography()
    shape = SimpleNamespace(borderRadius=4)
    return Theme(palette, typography, shape, state, build_components(palette, typography, shape))
