"""Badges: the status variants, a dot, count pills, a text, an icon and badges over a child."""
from PySide6.QtWidgets import QGridLayout, QLabel, QWidget

from kestro.i18n.use_translation import translate
from kestro.kestro_assets import KESTRO_ASSETS
from kestro.material.badge import Badge
from kestro.material.typography import Typography

TITLE = "Badges"
ORDER = 20


def build(parent):
    page = QWidget(parent)
    # Badges paint their own shapes; the push-button panel under them stays transparent.
    page.setStyleSheet("QPushButton { background: transparent; border: none; }")
    grid = QGridLayout(page)
    rows = [
        ("Status", [Badge(variant=v) for v in ("online", "busy", "offline", "alway")]),
        ("Dot", [Badge(variant="dot", color="error"), Badge(variant="dot", color="primary", text="News")]),
        ("Count", [Badge(badgeContent="7", color="primary"), Badge(badgeContent="42", color="secondary"),
                   Badge(badgeContent="128", color="error")]),
        ("Text", [Badge(text="Away"), Badge(text=lambda: translate("Online"), variant="dot", color="success")]),
        ("Icon", [Badge(icon=KESTRO_ASSETS.ICONS.DONE), Badge(icon=KESTRO_ASSETS.ICONS.CLOSE, badgeContent="12",
                                                              color="warning")]),
        ("Child", [Badge(children=Typography(text="A", variant="button"), overlap="circular", color="info"),
                   Badge(children=Typography(text="B", variant="button"), color="error"),
                   Badge(children=Typography(text="C", variant="button"), variant="busy", overlap="circular")]),
    ]
    for row, (caption, badges) in enumerate(rows):
        grid.addWidget(QLabel(caption, page), row, 0)
        for column, badge in enumerate(badges, start=1):
            grid.addWidget(badge.renderUi(None, page), row, column)
    grid.setColumnStretch(len(max((b for _, b in rows), key=len)) + 1, 1)
    return page
