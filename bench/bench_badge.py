"""Badge painting: a status badge and an icon badge, rendered into an image."""
import warnings

from PySide6.QtCore import QPoint, Qt
from PySide6.QtGui import QImage, QRegion
from PySide6.QtWidgets import QWidget

from bench.reference import badge as reference
from bench.run import Case
from kestro.kestro_assets import KESTRO_ASSETS
from kestro.material.badge import badge as compiled

# QDomDocument.setContent(QByteArray) warns on every call in both versions alike.
warnings.filterwarnings("ignore", category=DeprecationWarning)

_keep = []


def _painter_of(module, **props):
    host = QWidget()
    host.setStyleSheet("QPushButton { background: transparent; border: none; }")
    badge = module.Badge(**props).renderUi(None, host)
    image = QImage(badge.width(), badge.height(), QImage.Format_ARGB32)
    _keep.append((host, badge, image))

    def paint():
        image.fill(Qt.transparent)
        badge.render(image, QPoint(), QRegion(), QWidget.RenderFlag.DrawWindowBackground)

    return paint


def cases():
    status = dict(variant="busy")
    icon = dict(icon=KESTRO_ASSETS.ICONS.DONE, badgeContent="12", color="primary")
    return [
        Case("Badge paint: status variant", _painter_of(compiled, **status),
             {"python": _painter_of(reference, **status)}),
        Case("Badge paint: icon and count pill", _painter_of(compiled, **icon),
             {"python": _painter_of(reference, **icon)}),
        Case("writeSvg: recolour a status icon", lambda: compiled.writeSvg(KESTRO_ASSETS.ICONS.ALWAY, fill="red"),
             {"python": lambda: reference.writeSvg(KESTRO_ASSETS.ICONS.ALWAY, fill="red")}),
    ]
