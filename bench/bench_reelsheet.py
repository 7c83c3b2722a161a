"""PickerPanel: construction with three columns, a whole open-confirm cycle, value reads."""
import shiboken6
from PySide6.QtCore import QCoreApplication, QEvent, QPoint

from bench.reference import _reelsheet as reference
from bench.run import Case
from kestro.material.picker_base._reelsheet import PickerPanel

COLUMNS = [([f"{d:02d}" for d in range(1, 32)], 60), ([f"{m:02d}" for m in range(1, 13)], 60),
           ([str(y) for y in range(1990, 2031)], 80)]


def build(cls):
    panel = cls()
    for items, width in COLUMNS:
        panel.addColumn(items, width)
    return panel


def construct(cls):
    def run():
        shiboken6.delete(build(cls))
    return run


def open_confirm(cls):
    def run():
        panel = build(cls)
        received = []
        panel.confirmed.connect(received.append)
        panel.setValue(["14", "07", "2024"])
        panel.exec(QPoint(200, 200))
        panel.ani.setCurrentTime(150)
        panel.yesButton.click()
        panel.ani.setCurrentTime(150)
        QCoreApplication.sendPostedEvents(None, QEvent.DeferredDelete)
        assert received == [["14", "07", "2024"]] and not shiboken6.isValid(panel)
    return run


def reads(cls):
    panel = build(cls)

    def run():
        panel.value()
        panel.columnValue(1)
        panel.setColumnValue(5, "x")
    return run


def cases():
    return [
        Case("PickerPanel() + 3 x addColumn", construct(PickerPanel), {"python": construct(reference.PickerPanel)}),
        Case("open, reveal, confirm, fade, delete", open_confirm(PickerPanel),
             {"python": open_confirm(reference.PickerPanel)}),
        Case("value() + columnValue() + setColumnValue() out of range", reads(PickerPanel),
             {"python": reads(reference.PickerPanel)}),
    ]
