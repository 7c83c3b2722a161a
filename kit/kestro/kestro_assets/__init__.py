import os
from types import SimpleNamespace

__all__ = ["KESTRO_ASSETS"]

_ICON_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")


def _icon(name):
    return os.path.join(_ICON_DIR, f"{name}.svg")


KESTRO_ASSETS = SimpleNamespace(
    ICONS=SimpleNamespace(
        ONLINE=_icon("online"),
        ALWAY=_icon("alway"),
        BUSY=_icon("busy"),
        OFFLINE=_icon("offline"),
        DONE=_icon("done"),
        CLOSE=_icon("close"),
    ),
)
