"""The example application: a window of rendered kit components.

Each module in examples/pages/ shows one family of components: it defines
TITLE and build(), which returns the widget to show. The tool bar switches
the theme and the language for the whole window, whose own colours follow
the kit's active palette.

    python examples/gallery.py [--theme light|dark] [--screenshot FILE]
"""
import argparse
import importlib
import os
import pkgutil
import sys
from pathlib import Path

from PySide6.QtCore import QTimer
from PySide6.QtGui import QColor, QPalette
from PySide6.QtWidgets import (QApplication, QGridLayout, QGroupBox, QHBoxLayout, QMainWindow, QPushButton,
                               QScrollArea, QVBoxLayout, QWidget)

from kestro.hooks import useEffect
from kestro.i18n.use_translation import i18n
from kestro.material.styles import setThemeMode, toggleThemeMode, useTheme

sys.path.insert(0, str(Path(__file__).parent))


def load_pages():
    import pages

    found = [importlib.import_module(f"pages.{info.name}") for info in pkgutil.iter_modules(pages.__path__)]
    return sorted(found, key=lambda page: getattr(page, "ORDER", 100))


def palette_of(theme):
    """The Qt palette that paints plain widgets in the colours of the kit's theme."""
    colours = theme.palette
    # Built from the paper colour, so that frames and bevels get shades that suit it.
    palette = QPalette(QColor(colours.background.paper))
    roles = {
        QPalette.ColorRole.Window: colours.background.default,
        QPalette.ColorRole.WindowText: colours.text.primary,
        QPalette.ColorRole.Base: colours.background.paper,
        QPalette.ColorRole.AlternateBase: colours.action.hover,
        QPalette.ColorRole.Text: colours.text.primary,
        QPalette.ColorRole.PlaceholderText: colours.text.secondary,
        QPalette.ColorRole.Button: colours.background.paper,
        QPalette.ColorRole.ButtonText: colours.text.primary,
        QPalette.ColorRole.Highlight: colours.primary.main,
        QPalette.ColorRole.HighlightedText: colours.primary.contrastText,
        QPalette.ColorRole.Link: colours.primary.main,
        QPalette.ColorRole.ToolTipBase: colours.background.paper,
        QPalette.ColorRole.ToolTipText: colours.text.primary,
    }
    for role, colour in roles.items():
        palette.setColor(role, QColor(colour))
    for role in (QPalette.ColorRole.WindowText, QPalette.ColorRole.Text, QPalette.ColorRole.ButtonText):
        palette.setColor(QPalette.ColorGroup.Disabled, role, QColor(colours.text.disabled))
    return palette


class GalleryWindow(QMainWindow):
    """The main window; while it lives, plain widgets take their colours from the active theme."""

    def __init__(self):
        super().__init__()
        self.followTheme()
        useEffect(self.followTheme, [useTheme().state], component=self)

    def followTheme(self):
        # Set on the application, not the window: a widget under a style sheet (most kit
        # components) takes its colours from the application palette, not from its parent's.
        QApplication.setPalette(palette_of(useTheme()))
        # Such a widget keeps the palette it was polished with until its sheet is set again.
        for widget in self.findChildren(QWidget):
            if widget.styleSheet():
                widget.setStyleSheet(widget.styleSheet())


def build_window():
    window = GalleryWindow()
    window.setWindowTitle("kestro material gallery")
    central = QWidget()
    outer = QVBoxLayout(central)

    bar = QHBoxLayout()
    theme_button = QPushButton("Switch theme")
    theme_button.setObjectName("themeSwitch")
    theme_button.clicked.connect(lambda: toggleThemeMode())
    language_button = QPushButton("Switch language")
    language_button.setObjectName("languageSwitch")
    languages = ["en", "fr", "vi"]
    language_button.clicked.connect(
        lambda: i18n.setLanguage(languages[(languages.index(i18n.language()) + 1) % len(languages)]))
    bar.addWidget(theme_button)
    bar.addWidget(language_button)
    bar.addStretch()
    outer.addLayout(bar)

    grid_host = QWidget()
    grid = QGridLayout(grid_host)
    for i, page in enumerate(load_pages()):
        box = QGroupBox(page.TITLE)
        QVBoxLayout(box).addWidget(page.build(box))
        grid.addWidget(box, i // 2, i % 2)
    scroll = QScrollArea()
    scroll.setWidgetResizable(True)
    scroll.setWidget(grid_host)
    outer.addWidget(scroll)
    window.setCentralWidget(central)
    window.resize(1280, 900)
    return window, grid_host


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--theme", choices=["light", "dark"], default="light", help="the theme to start in")
    parser.add_argument("--screenshot", metavar="FILE", help="render offscreen into a PNG and exit")
    args = parser.parse_args(argv)
    if args.screenshot:
        os.environ["QT_QPA_PLATFORM"] = "offscreen"
    elif not any(os.environ.get(name) for name in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY")):
        # Qt would abort here, finding no screen to open the window on.
        print("no display found (DISPLAY and WAYLAND_DISPLAY are unset); to see the gallery anyway, "
              "render it into a picture: tools/example --screenshot out.png", file=sys.stderr)
        return 2

    app = QApplication.instance() or QApplication(sys.argv[:1])
    setThemeMode(args.theme)
    window, content = build_window()
    window.show()
    if args.screenshot:
        def shoot():
            content.adjustSize()
            image = content.grab()
            if not image.save(args.screenshot):
                print(f"cannot write {args.screenshot}", file=sys.stderr)
                app.exit(1)
                return
            print(f"wrote {args.screenshot} ({image.width()}x{image.height()})")
            app.exit(0)
        QTimer.singleShot(300, shoot)
    return app.exec()


if __name__ == "__main__":
    sys.exit(main())
