"""Buttons: loading buttons that toggle, in several colours and variants, and the demonstration button."""
from PySide6.QtCore import QTimer
from PySide6.QtWidgets import QHBoxLayout, QLabel, QVBoxLayout, QWidget

from kestro.hooks import useState
from kestro.material.button import TestButton
from kestro.material.waitkey import LoadingButton

TITLE = "Buttons"
ORDER = 20


def build(parent):
    page = QWidget(parent)
    column = QVBoxLayout(page)
    loading, set_loading = useState(False)
    clicks = QLabel("Clicks: 0")
    count = {"n": 0}

    def clicked(button):
        count["n"] += 1
        clicks.setText(f"Clicks: {count['n']} ({button.objectName().split('-')[0]})")
        set_loading(True)
        QTimer.singleShot(1500, lambda: set_loading(False))

    row = QHBoxLayout()
    for props in [dict(color="primary", text="Save", loadingPosition="start"),
                  dict(color="secondary", variant="outlined", text="Send", loadingPosition="end"),
                  dict(color="success", variant="text", loadingIndicator="Loading...", size="small"),
                  dict(color="error", size="large", text="Delete", sx={"border-radius": "12px"})]:
        row.addWidget(LoadingButton(loading=loading, onClick=clicked, **props).renderUi(None, page))
    column.addLayout(row)
    toggling, set_toggling = useState(True)
    timer = QTimer(page)
    timer.timeout.connect(lambda: set_toggling(not toggling.value))
    timer.start(1200)
    column.addWidget(LoadingButton(loading=toggling, text="Toggles by itself", color="info").renderUi(None, page))
    column.addWidget(clicks)
    column.addWidget(TestButton("Demonstration button").renderUi(None, page))
    column.addStretch()
    return page
