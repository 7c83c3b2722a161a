import importlib
import shutil

import pytest
from fresh_process import run_python
from PySide6.QtCore import Qt
from PySide6.QtGui import QColor, QPalette
from PySide6.QtWidgets import QPushButton, QWidget

snapdemo = importlib.import_module("kestro.material.data_grid.components.snapdemo")
from kestro.material.data_grid.components.snapdemo import ExampleWidget, PixmapWidget, widget_to_pixmap  # noqa: E402


def is_red(colour):
    return colour.red() > 200 and colour.green() < 170 and colour.blue() < 170


def test_example_widget_holds_a_red_button():
    widget = ExampleWidget()
    button = widget.findChild(QPushButton)
    assert button.text() == "Hello, QLabel in QWidget!"
    assert button.styleSheet() == "background: red;"
    assert button.parent() is widget and widget.layout().indexOf(button) == 0
    assert (widget.minimumSize(), widget.maximumSize()) == (widget.size(), widget.size())
    assert widget.parent() is None


def test_snapshot_of_the_example_shows_the_button():
    image = widget_to_pixmap(ExampleWidget()).toImage()
    assert (image.width(), image.height()) == (200, 40)
    assert is_red(image.pixelColor(150, 25))
    assert not is_red(image.pixelColor(2, 2))
    # the button text is drawn dark over the red
    assert any(image.pixelColor(x, 20).lightness() < 80 for x in range(40, 160))


def test_snapshot_takes_the_widget_size(qtbot):
    widget = QWidget()
    qtbot.addWidget(widget)
    widget.resize(120, 30)
    widget.setStyleSheet("background: #0000ff;")
    widget.setAttribute(Qt.WidgetAttribute.WA_StyledBackground)
    pixmap = widget_to_pixmap(widget)
    assert (pixmap.width(), pixmap.height()) == (120, 30)
    assert pixmap.toImage().pixelColor(60, 15) == QColor("#0000ff")


@pytest.mark.parametrize("cls", [ExampleWidget, PixmapWidget])
def test_demonstration_widgets_take_no_parent(cls, qtbot):
    with pytest.raises(TypeError) as error:
        cls(QWidget())
    assert str(error.value) == "__init__() takes exactly 1 positional argument (2 given)"


def test_widget_to_pixmap_refuses_other_objects():
    with pytest.raises(AttributeError):
        widget_to_pixmap(object())


@pytest.fixture
def pixmap_widget(qtbot):
    widget = PixmapWidget()
    qtbot.addWidget(widget)
    palette = widget.palette()
    palette.setColor(QPalette.ColorRole.Window, QColor("#0000ff"))
    widget.setPalette(palette)
    return widget


def test_pixmap_widget_paints_the_snapshot_inside_the_ellipse(pixmap_widget):
    assert (pixmap_widget.width(), pixmap_widget.height()) == (200, 40)
    image = pixmap_widget.grab().toImage()
    snapshot = widget_to_pixmap(ExampleWidget()).toImage()
    blue = QColor("#0000ff")
    for corner in [(0, 0), (199, 0), (0, 39), (199, 39), (10, 2)]:
        assert image.pixelColor(*corner) == blue  # outside the ellipse: the widget's own background
    for inside in [(100, 1), (2, 20), (150, 25), (60, 14)]:
        assert image.pixelColor(*inside) == snapshot.pixelColor(*inside)
    assert is_red(image.pixelColor(150, 25))
    # antialiased edge: a blend of the two fills
    edge = [image.pixelColor(x, 0) for x in range(60, 140)]
    assert any(c != blue and c != snapshot.pixelColor(100, 0) for c in edge)


def test_each_paint_takes_a_new_snapshot(pixmap_widget, monkeypatch):
    made = []

    class Counted(ExampleWidget):
        def __init__(self):
            super().__init__()
            made.append(self)

    monkeypatch.setattr(snapdemo, "ExampleWidget", Counted)
    pixmap_widget.grab()
    pixmap_widget.grab()
    assert len(made) == 2


def output_of(code, cwd=None):
    result = run_python(code, cwd=cwd)
    assert result.returncode == 0, result.stderr
    return result.stdout


def test_import_creates_no_application_and_no_window():
    out = output_of(
        "import kestro.material.data_grid.components.snapdemo as s\n"
        "from PySide6.QtWidgets import QApplication\n"
        "print(QApplication.instance(), hasattr(s, 'app'), hasattr(s, 'widget'),"
        " sorted(n for n in ('widget_to_pixmap', 'ExampleWidget', 'PixmapWidget') if hasattr(s, n)))\n")
    assert out == "None False False ['ExampleWidget', 'PixmapWidget', 'widget_to_pixmap']\n"


def test_loads_outside_the_package_tree(tmp_path):
    shutil.copy(snapdemo.__file__, tmp_path)
    out = output_of("import snapdemo; print(snapdemo.__name__, snapdemo.PixmapWidget.__module__)", cwd=tmp_path)
    assert out == "snapdemo snapdemo\n"


# The demonstration block runs when the module is the host's main program: the module is loaded and then
# executed under the name "__main__". Its application's event loop is replaced by a look at what is shown.
RUN_AS_MAIN = """
    import importlib.util
    import PySide6.QtWidgets as widgets

    class Application(widgets.QApplication):
        def __init__(self, arguments):
            print("arguments", arguments)
            super().__init__(arguments)

        def exec(self):
            windows = self.topLevelWidgets()
            shown = [(type(w).__name__, w.isVisible(), w.size().toTuple()) for w in windows]
            print("exec", shown)
            print("colour", *windows[0].grab().toImage().pixelColor(150, 25).getRgb()[:3])
            return 1

    widgets.QApplication = Application
    origin = importlib.util.find_spec("kestro.material.data_grid.components.snapdemo").origin
    spec = importlib.util.spec_from_file_location("snapdemo", origin)
    module = importlib.util.module_from_spec(spec)
    module.__name__ = "__main__"
    spec.loader.exec_module(module)
    print("after", type(module.app).__name__, module.widget is module.app.topLevelWidgets()[0])
"""


def test_run_as_the_main_program_shows_the_demonstration_until_the_loop_ends():
    arguments, shown, colour, after = output_of(RUN_AS_MAIN).splitlines()
    assert arguments == "arguments []"
    assert shown == "exec [('PixmapWidget', True, (200, 40))]"
    assert is_red(QColor(*map(int, colour.split()[1:])))
    assert after == "after Application True"
