from .badge import Badge, writeSvg

__all__ = ["Badge", "writeSvg"]
