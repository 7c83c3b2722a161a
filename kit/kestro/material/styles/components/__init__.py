import importlib
import pkgutil

__all__ = ["build_components"]


def build_components(palette, typography, shape):
    components = {}
    for info in pkgutil.iter_modules(__path__):
        module = importlib.import_module(f"{__name__}.{info.name}")
        components[module.KEY] = module.entry(palette, typography, shape)
    return components
