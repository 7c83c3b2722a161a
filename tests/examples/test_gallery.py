"""The example gallery: renders every page offscreen into a PNG, follows the kit's theme, and
explains itself instead of aborting where no display is found."""
import importlib.util
import os
import subprocess
import sys
from collections import Counter
from pathlib import Path

import pytest
import shiboken6
from PySide6.QtCore import QPoint, QRect
from PySide6.QtGui import QColor, QImage
from PySide6.QtWidgets import QAbstractButton, QApplication, QLabel, QPushButton

ROOT = Path(__file__).resolve().parents[2]
GALLERY = ROOT / "examples" / "gallery.py"


def luminance(colour):
    """Relative luminance of an sRGB colour, 0 for black to 1 for white."""
    def linear(channel):
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4

    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF())


def contrast(a, b):
    """Contrast ratio of two colours, from 1 (the same) to 21 (black on white)."""
    lighter, darker = sorted((luminance(a), luminance(b)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def pixels(image, area, step=1):
    """The colours (as RGB numbers) in an area of an image, every `step` pixels."""
    return (image.pixel(x, y) for x in range(area.left(), area.right() + 1, step)
            for y in range(area.top(), area.bottom() + 1, step))


def most_common_colour(image, area, step=1):
    return QColor.fromRgb(Counter(pixels(image, area, step)).most_common(1)[0][0])


@pytest.mark.parametrize("theme, dark", [("light", False), ("dark", True)])
def test_screenshot_shows_the_pages_in_the_theme_asked_for(tmp_path, theme, dark):
    shot = tmp_path / "gallery.png"
    result = subprocess.run([sys.executable, str(GALLERY), "--theme", theme, "--screenshot", str(shot)],
                            capture_output=True, text=True, timeout=120,
                            env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    assert result.returncode == 0, result.stderr
    assert "Traceback" not in result.stderr, result.stderr
    image = QImage(str(shot))
    assert image.width() > 600 and image.height() > 300
    assert len(set(pixels(image, image.rect(), step=7))) > 20, "the screenshot is nearly blank"
    background = most_common_colour(image, image.rect(), step=7)
    assert (luminance(background) < 0.1) if dark else (luminance(background) > 0.8), background.name()


@pytest.fixture
def gallery():
    """The gallery's window, shown; removed afterwards together with the application palette it set."""
    spec = importlib.util.spec_from_file_location("gallery", GALLERY)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    saved = QApplication.palette()
    window, content = module.build_window()
    window.show()
    yield window, content
    shiboken6.delete(window)
    QApplication.setPalette(saved)


# Texts in the theme's own colours (typography, badges) and texts in the window's text colour.
SHOWN_TEXTS = ["News", "Away", "Online", "body2 textSecondary", "Loading...", "body1", "Dot", "Clicks: 0"]


# The badges' SVG icons are read through a QDomDocument overload PySide6 calls deprecated.
@pytest.mark.filterwarnings("ignore:Function.*QDomDocument.setContent:DeprecationWarning")
@pytest.mark.parametrize("switches, dark", [(1, True), (2, False)])
def test_window_follows_every_theme_switch(gallery, switches, dark):
    window, content = gallery
    for _ in range(switches):
        window.findChild(QPushButton, "themeSwitch").click()
    QApplication.processEvents()
    content.adjustSize()
    image = content.grab().toImage()

    background = most_common_colour(image, image.rect(), step=7)
    assert (luminance(background) < 0.1) if dark else (luminance(background) > 0.8), background.name()

    shown = [w for w in content.findChildren(QLabel) + content.findChildren(QAbstractButton) if w.text() in SHOWN_TEXTS]
    assert {w.text() for w in shown} == set(SHOWN_TEXTS)
    for widget in shown:
        area = QRect(widget.mapTo(content, QPoint(0, 0)), widget.size()).intersected(image.rect())
        behind = most_common_colour(image, area)
        strongest = max(contrast(behind, QColor.fromRgb(rgb)) for rgb in set(pixels(image, area)))
        assert strongest >= 4.5, f"{widget.text()!r} has contrast {strongest:.2f} against {behind.name()}"


def run_gallery_without_display(*arguments):
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    return subprocess.run([sys.executable, str(GALLERY), *arguments], capture_output=True, text=True,
                          timeout=120, env=env)


@pytest.mark.parametrize("arguments", [[], ["--theme", "dark"]])
def test_gallery_without_a_display_says_how_to_see_the_gallery(arguments):
    result = run_gallery_without_display(*arguments)
    assert (result.returncode, result.stdout) == (2, "")
    assert result.stderr == ("no display found (DISPLAY and WAYLAND_DISPLAY are unset); to see the gallery anyway, "
                             "render it into a picture: tools/example --screenshot out.png\n")


def test_gallery_without_a_display_still_renders_a_screenshot(tmp_path):
    shot = tmp_path / "dark.png"
    result = run_gallery_without_display("--theme", "dark", "--screenshot", str(shot))
    assert result.returncode == 0, result.stderr
    image = QImage(str(shot))
    assert not image.isNull()
    assert luminance(most_common_colour(image, image.rect(), step=7)) < 0.1
