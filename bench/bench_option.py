import shiboken6
from PySide6.QtWidgets import QWidget

from bench.reference import option as reference
from bench.run import Case
from kestro.material.option import option

COUNT = 1000


def render_many(cls):
    def run():
        parent = QWidget()
        for i in range(COUNT):
            cls(label=f"Option {i}").renderUi(None, parent)
        shiboken6.delete(parent)

    return run


def select_many(cls):
    parent = QWidget()
    options = [cls(label=f"Option {i}").renderUi(None, parent) for i in range(COUNT)]
    state = {"selected": False}

    def run():
        state["selected"] = not state["selected"]
        for item in options:
            item._set_selected(state["selected"])

    run.parent = parent
    return run


def cases():
    return [
        Case(f"Option(...).renderUi x{COUNT}", render_many(option.Option), {"python": render_many(reference.Option)}),
        Case(f"Option._set_selected x{COUNT}", select_many(option.Option), {"python": select_many(reference.Option)}),
    ]
