"""The example gallery renders every page offscreen into a PNG."""
import os
import subprocess
import sys
from pathlib import Path

from PySide6.QtGui import QImage

GALLERY = Path(__file__).resolve().parents[2] / "examples" / "gallery.py"


def test_screenshot_shows_the_pages(tmp_path):
    shot = tmp_path / "gallery.png"
    result = subprocess.run([sys.executable, str(GALLERY), "--screenshot", str(shot)], capture_output=True,
                            text=True, timeout=120, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
    assert result.returncode == 0, result.stderr
    assert "Traceback" not in result.stderr, result.stderr
    image = QImage(str(shot))
    assert image.width() > 600 and image.height() > 300
    colours = {image.pixel(x, y) for x in range(0, image.width(), 7) for y in range(0, image.height(), 7)}
    assert len(colours) > 20, "the screenshot is nearly blank"
