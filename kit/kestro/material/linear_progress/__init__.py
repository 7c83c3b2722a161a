from .barsweep import COLORS, LinearQuery, alpha

__all__ = ["COLORS", "LinearQuery", "alpha"]
