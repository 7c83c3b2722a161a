from .pressdemo import TestButton

__all__ = ["TestButton"]
