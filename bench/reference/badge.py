"""Python version of kestro.material.badge.badge, for the benchmarks."""
from typing import Callable, Optional

from kestro.hooks import useEffect
from PySide6.QtXml import QDomDocument
from PySide6.QtWidgets import QPushButton, QWidget
from PySide6.QtGui import Qt, QPixmap, QPainter, QPen, QBrush, QColor, QFont
from PySide6.QtCore import Qt, QRect, QSize, QByteArray, QFile
from PySide6.QtSvg import QSvgRenderer

from kestro.material.system.color_manipulator import alpha
from kestro.material.styles import get_qss_style
from kestro.material.component import Component, RenderContext
from kestro.material.tool_button.tool_button import ToolButton
from kestro.material.widget_base import PyWidgetBase
from kestro.kestro_assets import KESTRO_ASSETS
from kestro.material.styles import useTheme
from kestro.i18n.use_translation import translate, i18n
from kestro.material.utils.validate_params import _validate_param
from kestro.material.badge._serializer import Serializer


def writeSvg(iconPath: str, indexes=None, **attributes):
    if not iconPath.lower().endswith(".svg"):
        return ""
    file = QFile(iconPath)
    file.open(QFile.OpenModeFlag.ReadOnly)
    doc = QDomDocument()
    doc.setContent(file.readAll())
    file.close()
    paths = doc.elementsByTagName("path")
    for i in indexes if indexes else range(paths.length()):
        element = paths.at(i).toElement()
        for k, v in attributes.items():
            element.setAttribute(k, v)
    return doc.toString()


class Badge(QPushButton, Component, PyWidgetBase, Serializer):
    def __init__(self, parent=None, *args, **kwargs):
        Serializer.__init__(self, **kwargs)

    def renderUi(self, ctx: RenderContext, parent: Optional[QWidget] = None) -> QWidget:
        super().__init__(parent)
        if isinstance(self._children, Component):
            self._children = self._children.renderUi(ctx=ctx, parent=self)
        self.setObjectName(f"Badge-{id(self)}")
        self._ctx = ctx
        self._size = 32
        if self._children:
            self.setFixedSize(QSize(self._size, self._size))
        elif self._badgeContent and len(self._badgeContent) > 1:
            self.setFixedHeight(self._size)
        elif self._text:
            self.setFixedHeight(self._size)
        else:
            self.setFixedSize(QSize(self._size, self._size))
        self._set_stylesheet()
        useEffect(self.retranslateUi, [i18n.langChanged])
        self.retranslateUi()
        self.theme = useTheme()
        useEffect(self._set_stylesheet, [self.theme.state], component=self)
        self.destroyed.connect(self._on_destroyed)
        return self

    def retranslateUi(self):
        if self._text:
            if isinstance(self._text, Callable):
                self.setText(translate(self._text))
            else:
                self.setText(self._text)

    def _get_variant_icon(self, variant):
        return {
            "online": KESTRO_ASSETS.ICONS.ONLINE,
            "alway": KESTRO_ASSETS.ICONS.ALWAY,
            "busy": KESTRO_ASSETS.ICONS.BUSY,
            "offline": KESTRO_ASSETS.ICONS.OFFLINE,
        }[variant]

    def _get_variant_color(self, variant):
        return {"online": "#05c46b", "alway": "#00d8d6", "busy": "#ff5e57", "offline": "#d2dae2"}[variant]

    def _set_stylesheet(self, component_styled=None):
        self.theme = useTheme()
        if not component_styled:
            component_styled = self.theme.components
        styles = component_styled["TavBadge"].get("styles")
        ownerState = {"size": self._size}
        root = styles["root"](ownerState)[self._color]
        icon_qss = get_qss_style(root["props"]["hasIcon"])
        text_qss = get_qss_style(root["props"]["hasText"])
        self._text_color = root.get("color")
        self._background_color = root.get("background-color")
        if self._variant in ("alway", "online", "busy", "offline"):
            self._status_variant_color = root["props"][f"{self._variant}Variant"]["color"]
        if self._icon:
            self.setProperty("hasIcon", "true")
        if self._text:
            self.setProperty("hasText", "true")
        for name in ("online", "busy", "offline", "alway"):
            if self._variant == name:
                self.setProperty("variant", name)
                break
        else:
            self.setProperty("variant", "invisible")

        sx_qss = ""
        if self._sx:
            if isinstance(self._sx, dict):
                sx_qss = get_qss_style(self._sx, class_name=f"#{self.objectName()}")
            elif isinstance(self._sx, Callable):
                result = self._sx()
                if isinstance(result, dict):
                    sx_qss = get_qss_style(result, class_name=f"#{self.objectName()}")
                elif isinstance(result, str):
                    sx_qss = result
            elif isinstance(self._sx, str) and self._sx != "":
                sx_qss = self._sx

        name = self.objectName()
        self.setStyleSheet(f"""
            #{name}[hasIcon=true] {{
                {icon_qss}
            }}
            #{name}[hasText=true] {{
                color: {self._text_color};
                {text_qss}
            }}
            #{name}[variant=online] {{
            }}
            #{name}[variant=busy] {{
            }}
            #{name}[variant=offline] {{
            }}
            #{name}[variant=alway] {{
            }}
            #{name}[variant=invisible] {{
            }}

            {sx_qss}

        """)
        self.update()

    def paintEvent(self, event):
        if not hasattr(self, "theme") or not hasattr(self, "_background_color"):
            self._set_stylesheet()
        painter = QPainter(self)
        painter.setRenderHint(QPainter.Antialiasing)
        s = self._size
        if self._variant and self._variant in ("alway", "online", "busy", "offline"):
            painter.setPen(Qt.NoPen)
            painter.setBrush(QBrush(QColor(Qt.gray)))
            painter.drawRoundedRect(0, 0, s, s, s / 2, s / 2)
            svg = writeSvg(self._get_variant_icon(self._variant), fill=self._status_variant_color)
            renderer = QSvgRenderer(QByteArray(svg.encode("utf-8")))
            renderer.render(painter, QRect(int(s * 3.2 / 5), int(s * 3.2 / 5), int(s * 2 / 5), int(s * 2 / 5)))
        if self._children:
            painter.setPen(Qt.NoPen)
            painter.setBrush(QBrush(QColor(Qt.darkYellow)))
            if self._overlap == "circular":
                painter.drawRoundedRect(0, 0, s, s, s / 2, s / 2)
            else:
                painter.drawRect(QRect(int(s / 8), int(s / 8), int(s - s / 4), int(s - s / 4)))
            painter.setPen(Qt.NoPen)
            painter.setBrush(QBrush(QColor(self._background_color)))
            painter.drawRoundedRect(int(s * 3 / 4), 0, int(s / 4), int(s / 4), s / 8, s / 8)
        else:
            badge_w = 5 * len(self._badgeContent) if self._badgeContent and len(self._badgeContent) >= 2 else 0
            self.setMinimumWidth(s + badge_w)
            text = self._text if isinstance(self._text, str) or not self._text else self.text()
            badge_pos_x_text_mode = 6 * len(text) if text and len(text) >= 2 else 0
            if badge_pos_x_text_mode:
                self.setMinimumWidth(s + badge_pos_x_text_mode)
            if self._icon:
                svg = writeSvg(self._icon, fill=self.theme.palette.text.secondary)
                renderer = QSvgRenderer(QByteArray(svg.encode("utf-8")))
                renderer.render(painter, self.rect().adjusted(5, 5, -badge_w - 5, -5))
            if self._variant == "dot":
                painter.setPen(Qt.NoPen)
                painter.setBrush(QBrush(QColor(self._background_color)))
                painter.drawRoundedRect(int(s * 3 / 4 + badge_pos_x_text_mode), 0, int(s / 4), int(s / 4),
                                        s / 8, s / 8)
            elif self._badgeContent:
                painter.setPen(Qt.NoPen)
                painter.setBrush(QBrush(QColor(self._background_color)))
                painter.drawRoundedRect(int(s / 2), 0, int(s / 2 + badge_w), int(s / 2), s / 4, s / 4)
                font = QFont(self.font())
                font.setPointSize(10)
                painter.setFont(font)
                painter.setBrush(Qt.NoBrush)
                painter.setPen(QPen(Qt.white, 1))
                painter.drawText(QRect(int(s * 3 / 4 - s / 8), 0, int(s / 2 + badge_w), int(s / 2)),
                                 Qt.AlignVCenter, self._badgeContent)
        painter.end()
        super().paintEvent(event)
