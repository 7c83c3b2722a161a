"""The example application: a window of rendered kit components.

Each module in examples/pages/ shows one family of components: it defines
TITLE and build(), which returns the widget to show. The tool bar switches
the theme and the language for the whole window.

    python examples/gallery.py [--screenshot FILE]
"""
import argparse
import importlib
import pkgutil
import sys
from pathlib import Path

from PySide6.QtCore import QTimer
from PySide6.QtWidgets import (QApplication, QGridLayout, QGroupBox, QHBoxLayout, QMainWindow, QPushButton,
                               QScrollArea, QVBoxLayout, QWidget)

sys.path.insert(0, str(Path(__file__).parent))


def load_pages():
    import pages

    found = [importlib.import_module(f"pages.{info.name}") for info in pkgutil.iter_modules(pages.__path__)]
    return sorted(found, key=lambda page: getattr(page, "ORDER", 100))


def build_window():
    from kestro.i18n.use_translation import i18n
    from kestro.material.styles import toggleThemeMode

    window = QMainWindow()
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
    parser.add_argument("--screenshot", metavar="FILE", help="render offscreen into a PNG and exit")
    args = parser.parse_args(argv)

    app = QApplication.instance() or QApplication(sys.argv[:1])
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
