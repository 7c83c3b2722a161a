from ._reelsheet import PickerPanel

__all__ = ["PickerPanel"]
