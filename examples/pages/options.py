"""Options: a list whose entries select themselves when clicked, and one built from child widgets."""
from PySide6.QtWidgets import QLabel, QVBoxLayout, QWidget

from kestro.material.option import Option

TITLE = "Options"
ORDER = 30


def build(parent):
    page = QWidget(parent)
    column = QVBoxLayout(page)
    options = [Option(label=label).renderUi(None, page) for label in ("Apples", "Pears", "Plums")]

    def choose(chosen):
        for option in options:
            option.set_selected(option is chosen)

    for option in options:
        option.clicked.connect(lambda *_, o=option: choose(o))
        column.addWidget(option)
    choose(options[1])
    column.addWidget(Option(children=[QLabel("★"), QLabel("An option made of child widgets")]).renderUi(None, page))
    column.addStretch()
    return page
