import time

import pytest
import shiboken6
from PySide6.QtCore import QPoint, Qt
from PySide6.QtGui import QColor, QImage, QPainter, QRegion
from PySide6.QtWidgets import QApplication, QWidget

from kestro.material.linear_progress import barsweep
from kestro.material.linear_progress.barsweep import COLORS, LinearQuery, alpha
from kestro.material.styles import setThemeMode, useTheme

START = 1000.0


@pytest.fixture
def clock(monkeypatch):
    """The wall clock, fixed at START plus the elapsed seconds that a test sets."""
    now = {"elapsed": 0.0}
    monkeypatch.setattr(time, "time", lambda: START + now["elapsed"])
    return now


@pytest.fixture
def bar(qtbot, clock):
    widget = LinearQuery()
    qtbot.addWidget(widget)
    widget.resize(300, 5)
    widget.timer.stop()
    return widget


def paint(widget):
    image = QImage(widget.width(), widget.height(), QImage.Format.Format_ARGB32)
    image.fill(Qt.GlobalColor.transparent)
    widget.render(image, QPoint(), QRegion(), QWidget.RenderFlag.DrawChildren)
    return image


def solid_columns(image, colour):
    rgb = QColor(colour).rgb()
    return [x for x in range(image.width()) if image.pixel(x, 2) == rgb]


class RecordingPainter(QPainter):
    made = []

    def __init__(self, device):
        super().__init__(device)
        self.fills = []
        RecordingPainter.made.append(self)

    def fillRect(self, *args):
        self.fills.append(args)
        return super().fillRect(*args)


@pytest.fixture
def painters(monkeypatch):
    RecordingPainter.made = []
    monkeypatch.setattr(barsweep, "QPainter", RecordingPainter)
    return RecordingPainter.made


# elapsed seconds -> (first solid column, solid width) on a 300-pixel bar, or None when no bar shows
@pytest.mark.parametrize("elapsed, bar_columns", [
    (0.0, None),
    (0.75, (271, 29)),       # 153 wide at 271.6875, cut by the right edge
    (1.5, (63, 174)),
    (3.0, None),             # second half starts beyond the right edge
    (4.5, (75, 148)),        # 148.5 wide at 75.75
    (5.25, (0, 26)),         # 105.1875 wide at -79.86: -79 + 105 reaches column 25
    (6.0, None),
    (-1.5, (75, 148)),       # a clock set back lands in the second half
])
def test_painted_columns(bar, clock, elapsed, bar_columns):
    bar.start_time = START
    clock["elapsed"] = elapsed
    image = paint(bar)
    colour = useTheme().palette.text.secondary
    columns = solid_columns(image, colour)
    if bar_columns is None:
        assert columns == []
    else:
        first, width = bar_columns
        assert columns == list(range(first, first + width))
    track = image.pixelColor(next(x for x in (0, 299) if x not in columns), 2)
    expected = QColor(colour)
    # the faint track goes through premultiplied alpha, which rounds its channels
    assert [abs(a - b) <= 3 for a, b in zip(track.getRgb()[:3], expected.getRgb()[:3])] == [True] * 3
    assert track.alpha() == 41


@pytest.mark.parametrize("elapsed, rect", [
    (0.75, (271, 0, 153, 5)),
    (1.5, (63, 0, 174, 5)),
    (3.0, (300, 0, 198, 5)),
    (4.5, (75, 0, 148, 5)),
    (5.25, (-79, 0, 105, 5)),
])
def test_bar_rectangle_is_truncated_toward_zero(bar, clock, painters, elapsed, rect):
    bar.start_time = START
    clock["elapsed"] = elapsed
    paint(bar)
    (painter,) = painters
    track, fill = painter.fills
    assert track == (0, 0, 300, 5, bar.bg_color)
    assert fill == (*rect, bar.value_color)
    assert all(type(n) is int for n in fill[:4])
    assert not painter.isActive()


def test_painter_released_when_painting_fails(bar, qtbot, painters):
    bar.value_color = object()
    with pytest.raises(TypeError):
        paint(bar)
    assert len(painters) == 1 and not painters[0].isActive()
    assert [fill[:4] for fill in painters[0].fills] == [(0, 0, 300, 5), (300, 0, 150, 5)]


@pytest.mark.parametrize("color", COLORS)
def test_every_colour(qtbot, color):
    widget = LinearQuery(color=color)
    qtbot.addWidget(widget)
    palette = useTheme().palette
    expected = palette.text.secondary if color == "default" else getattr(palette, color).main
    assert widget.value_color == expected
    assert isinstance(widget.bg_color, QColor)
    assert widget.bg_color.name() == QColor(expected).name()
    assert widget.bg_color.alphaF() == pytest.approx(0.16, abs=1 / 255)


def test_widget_shape_and_state(qtbot, clock):
    clock["elapsed"] = 7.0
    widget = LinearQuery("any key", "primary")
    qtbot.addWidget(widget)
    assert (widget.minimumHeight(), widget.maximumHeight(), widget.minimumWidth()) == (5, 5, 300)
    assert (widget.start_time, widget.duration) == (START + 7.0, 3.0)
    assert widget.timer.interval() == 16 and widget.timer.isActive() and not widget.timer.isSingleShot()
    assert widget.timer.parent() is None
    assert widget.curve1 is not widget.curve2
    assert widget.curve1.valueForProgress(0.25) == 0.0625


def test_theme_read_once(qtbot):
    widget = LinearQuery(color="primary")
    qtbot.addWidget(widget)
    setThemeMode("dark")
    assert widget.value_color == "#1976d2"


@pytest.mark.parametrize("kwargs, error, message", [
    ({"color": None}, TypeError, "Argument 'color' has incorrect type (expected str, got NoneType)"),
    ({"color": 3}, TypeError, "Argument 'color' has incorrect type (expected str, got int)"),
    ({"key": 3}, TypeError, "Argument 'key' has incorrect type (expected str, got int)"),
    ({"color": "purple"}, ValueError,
     "unknown colour 'purple'; expected one of "
     "['default', 'primary', 'secondary', 'info', 'success', 'warning', 'error']"),
])
def test_refused_arguments(qtbot, kwargs, error, message):
    with pytest.raises(error) as raised:
        LinearQuery(**kwargs)
    assert str(raised.value) == message


def test_colour_list_read_at_construction(qtbot, monkeypatch):
    monkeypatch.setattr(barsweep, "COLORS", ["primary"])
    with pytest.raises(ValueError):
        LinearQuery(color="error")
    qtbot.addWidget(LinearQuery(color="primary"))


class Counting(LinearQuery):
    def __init__(self):
        super().__init__()
        self.paints = 0

    def paintEvent(self, event):
        self.paints += 1
        super().paintEvent(event)


def tick(timer):
    """One timeout of the timer, and the repaints it asks for, without waiting on the clock."""
    timer.timeout.emit()
    QApplication.processEvents()


def test_timer_repaints_while_shown(qtbot):
    widget = Counting()
    qtbot.addWidget(widget)
    widget.show()
    widget.timer.stop()
    QApplication.processEvents()
    start = widget.paints
    QApplication.processEvents()
    assert widget.paints == start
    for ticks in (1, 2, 3):
        tick(widget.timer)
        assert widget.paints == start + ticks


def test_destroyed_while_timer_runs(qtbot):
    parent = QWidget()
    widget = LinearQuery()
    widget.setParent(parent)
    parent.show()
    timer = widget.timer
    tick(timer)
    assert timer.isActive()
    shiboken6.delete(parent)
    assert not shiboken6.isValid(widget)
    assert not timer.isActive()
    tick(timer)  # an exception in a slot would fail the test here


class TestAlpha:
    def test_copy_with_alpha(self):
        red = QColor("red")
        result = alpha(red, 0.5)
        assert isinstance(result, QColor) and result is not red
        assert (result.red(), result.green(), result.blue()) == (255, 0, 0)
        assert result.alphaF() == pytest.approx(0.5, abs=1 / 255)
        assert red.alphaF() == 1.0

    def test_integer_alpha_and_colour_text(self):
        assert alpha("#123456", 1).alphaF() == 1.0
        assert alpha(color="#123456", alpha=0).alpha() == 0

    def test_refused(self):
        with pytest.raises(TypeError):
            alpha("red", "half")
        with pytest.raises(TypeError) as error:
            alpha("red")
        assert str(error.value) == "alpha() takes exactly 2 positional arguments (1 given)"

    def test_published_form(self):
        assert alpha.__doc__ == "Trả về QColor với alpha (0..1)."
        assert alpha.__annotations__ == {"color": "QColor", "alpha": "float", "return": "QColor"}

