"""Typography: variants, colours, children, a changing State text, translation."""
from PySide6.QtCore import QTimer
from PySide6.QtWidgets import QVBoxLayout, QWidget

from kestro.hooks import useState
from kestro.i18n.use_translation import translate
from kestro.material.iconify import Iconify
from kestro.material.typography import Typography

TITLE = "Typography"
ORDER = 10


def build(parent):
    page = QWidget(parent)
    column = QVBoxLayout(page)
    for variant, colour in [("h4", "primary"), ("h6", "secondary"), ("subtitle1", "success"), ("body1", None),
                            ("body2", "textSecondary"), ("caption", "error"), ("overline", "info")]:
        label = Typography(text=f"{variant} {colour or ''}".strip(), variant=variant, color=colour)
        column.addWidget(label.renderUi(None, page))
    column.addWidget(Typography(text=lambda: translate("Hello"), variant="h5").renderUi(None, page))
    column.addWidget(Typography(text=lambda: translate("Status"), children=["★", Iconify(key="mdi:check")],
                                variant="button", color="warning").renderUi(None, page))
    counter, set_counter = useState("Ticks: 0")
    ticks = {"n": 0}

    def tick():
        ticks["n"] += 1
        set_counter(f"Ticks: {ticks['n']}")

    timer = QTimer(page)
    timer.timeout.connect(tick)
    timer.start(1000)
    column.addWidget(Typography(text=counter, variant="subtitle2", sx={"color": "palette.primary.main"})
                     .renderUi(None, page))
    column.addStretch()
    return page
