"""Badge: status discs, dots, count pills, icons and children; writeSvg."""
from collections import OrderedDict
from types import MappingProxyType

import pytest
from PySide6.QtCore import QByteArray, QPoint, Qt
from PySide6.QtGui import QColor, QImage, QRegion
from PySide6.QtWidgets import QLabel, QPushButton, QWidget
from PySide6.QtXml import QDomDocument

import kestro.material.badge.badge as badge_module
from kestro.i18n.use_translation import i18n, translate
from kestro.kestro_assets import KESTRO_ASSETS
from kestro.material.badge import Badge, writeSvg
from kestro.material.component import Component
from kestro.material.styles import setThemeMode, useTheme

# Qt 6.8 marks QDomDocument.setContent(QByteArray) deprecated; it still parses.
pytestmark = pytest.mark.filterwarnings("ignore:Function.*setContent:DeprecationWarning")

GRAY, DARK_YELLOW, WHITE, FILL = "#a0a0a4", "#808000", "#ffffff", "#000000"
STATUS_COLOURS = {"online": "#2e7d32", "busy": "#d32f2f", "offline": "#e0e0e0", "alway": "#ed6c02"}
DEFAULT_BACKGROUND, PRIMARY = "#9e9e9e", "#1976d2"
ICON_QSS = "background-color: transparent; border: none; padding: 0px;"
TEXT_QSS = ("background-color: transparent; border: none; text-align: left; padding-left: 4px; "
            "padding-right: 16px; font-size: 12px; font-weight: 400;")


class Uncallable(str):
    """A text whose class blocks calls: its type has a call slot, yet it is no Callable."""
    __call__ = None


def sheet(name, icon="", colour="", text="", sx=""):
    return ("\n            #" + name + "[hasIcon=true] {\n                " + icon + "\n            }"
            "\n            #" + name + "[hasText=true] {\n                color: " + colour + ";\n                " + text +
            "\n            }"
            "\n            #" + name + "[variant=online] {\n            }"
            "\n            #" + name + "[variant=busy] {\n            }"
            "\n            #" + name + "[variant=offline] {\n            }"
            "\n            #" + name + "[variant=alway] {\n            }"
            "\n            #" + name + "[variant=invisible] {\n            }"
            "\n\n            " + sx + "\n\n        ")


@pytest.fixture
def host(qapp):
    """An application sheet that leaves push-button panels transparent, so the painted shapes show."""
    widget = QWidget()
    widget.setStyleSheet("QPushButton { background: transparent; border: none; }")
    return widget


@pytest.fixture
def square_icons(tmp_path, monkeypatch):
    """Status icons that fill their whole box, in a colour the badge must replace."""
    for variant in ("ONLINE", "ALWAY", "BUSY", "OFFLINE"):
        path = tmp_path / f"{variant.lower()}.svg"
        path.write_text('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">'
                        '<path fill="#000000" d="M0 0h24v24H0z"/></svg>')
        monkeypatch.setattr(KESTRO_ASSETS.ICONS, variant, str(path))
    return tmp_path


def paint(badge):
    """The badge's own painting (its children left out) over a black image of its size."""
    image = QImage(badge.width(), badge.height(), QImage.Format_RGB32)
    image.fill(Qt.black)
    badge.render(image, QPoint(), QRegion(), QWidget.RenderFlag.DrawWindowBackground)
    return image


def at(image, x, y):
    return QColor(image.pixel(x, y)).name()


def near(image, x, y, colour, tolerance=24):
    a, b = QColor(image.pixel(x, y)), QColor(colour)
    return max(abs(a.red() - b.red()), abs(a.green() - b.green()), abs(a.blue() - b.blue())) <= tolerance


def run(image, y, colour):
    """The first and last x of a row where the pixel has exactly this colour."""
    xs = [x for x in range(image.width()) if at(image, x, y) == colour]
    return (xs[0], xs[-1]) if xs else None


# -- rendering, sizes and dynamic properties --------------------------------------------------------------------

@pytest.mark.parametrize("props, fixed_width", [
    ({}, True),
    ({"badgeContent": "7"}, True),
    ({"badgeContent": "12"}, False),
    ({"badgeContent": "7", "text": "Status"}, False),
    ({"text": "Status"}, False),
    ({"children": "widget", "badgeContent": "123", "text": "Status"}, True),
])
def test_render_fixes_the_size(qapp, props, fixed_width):
    if props.get("children") == "widget":
        props = dict(props, children=QWidget())
    badge = Badge(**props).renderUi(None)
    assert badge.minimumHeight() == badge.maximumHeight() == 32
    assert (badge.minimumWidth() == badge.maximumWidth() == 32) is fixed_width
    if not fixed_width:
        assert badge.maximumWidth() == 16777215


def test_render_without_properties(qapp):
    parent = QWidget()
    badge = Badge()
    assert badge.renderUi(None, parent) is badge
    assert badge.parent() is parent and badge._ctx is None and badge._size == 32
    assert badge.objectName() == f"Badge-{id(badge)}"
    assert badge.property("variant") == "invisible"
    assert badge.property("hasIcon") is None and badge.property("hasText") is None
    assert badge.text() == "" and not hasattr(badge, "_status_variant_color")
    assert badge.theme is useTheme()


def test_constructor_only_records(qapp):
    badge = Badge(QWidget(), "free", text="t", variant="dot", overlap="circular", parent_hint=1)
    assert (badge._text, badge._variant, badge._overlap, badge._color) == ("t", "dot", "circular", "default")
    with pytest.raises(RuntimeError):
        badge.objectName()  # no Qt object yet
    assert (badge._get_text(), badge._get_variant()) == ("t", "dot")
    with pytest.raises(TypeError):
        Badge(badgeContent=7)


def test_subclass_keeps_the_name_prefix(qapp):
    class Pill(Badge):
        pass

    pill = Pill().renderUi("ctx")
    assert pill.objectName() == f"Badge-{id(pill)}" and pill._ctx == "ctx"


class Avatar(Component):
    def __init__(self):
        self.rendered_with = None

    def renderUi(self, ctx=None, parent=None):
        self.rendered_with = (ctx, parent)
        return QLabel("A", parent)


def test_component_child_is_rendered_into_the_badge(qapp):
    avatar = Avatar()
    badge = Badge(children=avatar, badgeContent="12").renderUi("ctx")
    assert avatar.rendered_with == ("ctx", badge)
    assert isinstance(badge._children, QLabel) and badge._children.parent() is badge
    assert badge.minimumWidth() == badge.maximumWidth() == 32


@pytest.mark.parametrize("variant, shown", [
    ("online", "online"), ("busy", "busy"), ("offline", "offline"), ("alway", "alway"),
    ("dot", "invisible"), (None, "invisible"), ("Online", "invisible"),
])
def test_variant_property_and_status_colour(qapp, variant, shown):
    badge = Badge(variant=variant).renderUi(None)
    assert badge.property("variant") == shown
    if shown == "invisible":
        assert not hasattr(badge, "_status_variant_color")
    else:
        assert badge._status_variant_color == STATUS_COLOURS[variant]


def test_icon_and_text_properties_stay_set(qapp):
    badge = Badge(icon=KESTRO_ASSETS.ICONS.DONE, text="Hi", variant="busy").renderUi(None)
    assert (badge.property("hasIcon"), badge.property("hasText")) == ("true", "true")
    badge._icon, badge._text, badge._variant = None, "", "dot"
    badge._set_stylesheet()
    assert (badge.property("hasIcon"), badge.property("hasText")) == ("true", "true")
    assert badge.property("variant") == "invisible"
    assert badge._status_variant_color == STATUS_COLOURS["busy"], "kept from the last status style"


@pytest.mark.parametrize("variant, icon", [
    ("online", "ONLINE"), ("alway", "ALWAY"), ("busy", "BUSY"), ("offline", "OFFLINE"),
])
def test_variant_lookups(qapp, variant, icon):
    badge = Badge()
    assert badge._get_variant_icon(variant) == getattr(KESTRO_ASSETS.ICONS, icon)
    assert badge._get_variant_color(variant) == {"online": "#05c46b", "alway": "#00d8d6", "busy": "#ff5e57",
                                                 "offline": "#d2dae2"}[variant]


@pytest.mark.parametrize("lookup", ["_get_variant_icon", "_get_variant_color"])
def test_variant_lookups_refuse_other_variants(qapp, lookup):
    with pytest.raises(KeyError) as error:
        getattr(Badge(), lookup)("dot")
    assert error.value.args == ("dot",)


# -- the style text -----------------------------------------------------------------------------------------------

def test_style_text_from_the_theme(qapp):
    badge = Badge(text="Hi").renderUi(None)
    assert badge.styleSheet() == sheet(badge.objectName(), ICON_QSS, "#212121", TEXT_QSS)


def bare_theme(root_style):
    return {"TavBadge": {"styles": {"root": lambda ownerState: {"default": root_style}}}}


def test_style_text_with_every_piece_empty(qapp):
    badge = Badge().renderUi(None)
    badge._set_stylesheet(bare_theme({"props": {"hasIcon": {}, "hasText": {}}}))
    assert badge.styleSheet() == sheet(badge.objectName(), colour="None")
    assert badge._text_color is None and badge._background_color is None
    assert badge.theme is useTheme()


def test_style_entry_gets_the_owner_state(qapp):
    seen = []

    def root(ownerState):
        seen.append(ownerState)
        return {"default": {"color": "red", "background-color": "blue", "props": {
            "hasIcon": {"padding": "1px"}, "hasText": {"margin": "2px"}, "busyVariant": {"color": "green"}}}}

    badge = Badge(variant="busy").renderUi(None)
    badge._set_stylesheet({"TavBadge": {"styles": {"root": root}}})
    assert seen == [{"size": 32}]
    assert badge.styleSheet() == sheet(badge.objectName(), "padding: 1px;", "red", "margin: 2px;")
    assert (badge._text_color, badge._background_color, badge._status_variant_color) == ("red", "blue", "green")


@pytest.mark.parametrize("sx, expected", [
    ({"color": "red"}, "#{name} { color: red; }"),
    (OrderedDict(margin="4px"), "#{name} { margin: 4px; }"),
    (lambda: {"color": "palette.primary.main"}, "#{name} { color: #1976d2; }"),
    (lambda: OrderedDict(color="blue"), "#{name} { color: blue; }"),
    (lambda: MappingProxyType({"color": "green"}), ""),
    (lambda: "QPushButton { margin: 1px; }", "QPushButton { margin: 1px; }"),
    (lambda: None, ""),
    (lambda: 5, ""),
    ("QPushButton { margin: 2px; }", "QPushButton { margin: 2px; }"),
    (Uncallable("QPushButton { margin: 3px; }"), "QPushButton { margin: 3px; }"),
    ("", ""),
    ({}, ""),
    (None, ""),
])
def test_sx_forms(qapp, sx, expected):
    badge = Badge(sx=sx).renderUi(None)
    name = badge.objectName()
    assert badge.styleSheet() == sheet(name, ICON_QSS, "#212121", TEXT_QSS, expected.replace("{name}", name))


def test_failing_styles_keep_the_previous_sheet(qapp):
    badge = Badge(variant="online").renderUi(None)
    before = badge.styleSheet()
    badge._color = "nope"
    with pytest.raises(KeyError):
        badge._set_stylesheet()
    assert badge.styleSheet() == before

    def broken():
        raise RuntimeError("sx failed")

    badge._color, badge._sx, badge._variant = "default", broken, "busy"
    with pytest.raises(RuntimeError, match="sx failed"):
        badge._set_stylesheet()
    assert badge.property("variant") == "busy" and badge.styleSheet() == before


def test_unrendered_badge_cannot_be_styled(qapp):
    badge = Badge()
    with pytest.raises(AttributeError, match="_size"):
        badge._set_stylesheet()
    assert badge.theme is useTheme()


def test_theme_switch_restyles_a_rendered_badge(qapp, host, square_icons):
    count = Badge(badgeContent="7", color="primary", text="7").renderUi(None, host)
    status = Badge(variant="busy").renderUi(None, host)
    assert at(paint(count), 24, 2) == PRIMARY and at(paint(status), 26, 26) == "#d32f2f"
    assert "color: #212121;" in count.styleSheet()
    setThemeMode("dark")
    assert count.styleSheet() == sheet(count.objectName(), ICON_QSS, "#ffffff", TEXT_QSS)
    assert at(paint(count), 24, 2) == "#90caf9" and at(paint(status), 26, 26) == "#f44336"


def test_effects_are_registered_for_the_badge(qapp, record_effects):
    registered = record_effects(badge_module)
    badge = Badge().renderUi(None)
    assert registered == [((badge.retranslateUi, [i18n.langChanged]), {}),
                          ((badge._set_stylesheet, [badge.theme.state]), {"component": badge})]


def test_language_switch_retranslates_a_callable_text(qapp):
    badge = Badge(text=lambda: translate("Online")).renderUi(None)
    plain = Badge(text="Online").renderUi(None)
    assert badge.text() == "Online"
    i18n.setLanguage("fr")
    assert badge.text() == "En ligne" and plain.text() == "Online"


def test_destroyed_signal_is_connected_to_on_destroyed(qapp):
    calls = []

    class Watched(Badge):
        def _on_destroyed(self, *args):
            calls.append(self)

    badge = Watched().renderUi(None)
    assert calls == []
    # Emitted by hand: PySide calls no slot of the wrapper whose object is being destroyed.
    badge.destroyed.emit()
    assert calls == [badge]


def test_destroyed_badge_ignores_theme_and_language(qapp, capfd):
    from PySide6.QtCore import QCoreApplication, QEvent

    badge = Badge(text=lambda: translate("Online"), variant="busy").renderUi(None)
    badge.deleteLater()
    QCoreApplication.sendPostedEvents(None, QEvent.DeferredDelete)
    setThemeMode("dark")
    i18n.setLanguage("fr")
    assert "Traceback" not in capfd.readouterr().err, "no effect ran on the deleted badge"


@pytest.mark.parametrize("text, shown", [
    (lambda: translate("Online"), "En ligne"),
    ("Online", "Online"),
    (Uncallable("Online"), "Online"),
])
def test_only_a_callable_text_is_translated(qapp, text, shown):
    i18n.setLanguage("fr")
    assert Badge(text=text).renderUi(None).text() == shown


def test_empty_text_leaves_the_button_text(qapp):
    badge = Badge(text="").renderUi(None)
    badge.setText("kept")
    badge.retranslateUi()
    assert badge.text() == "kept"


# -- painting -----------------------------------------------------------------------------------------------------

@pytest.mark.parametrize("variant", ["online", "busy", "offline", "alway"])
def test_status_disc_and_recoloured_icon(qapp, host, square_icons, variant):
    badge = Badge(variant=variant).renderUi(None, host)
    image = paint(badge)
    colour = STATUS_COLOURS[variant]
    assert at(image, 8, 16) == GRAY and at(image, 16, 4) == GRAY
    assert at(image, 19, 25) == GRAY and at(image, 25, 19) == GRAY, "the icon box starts at (20, 20)"
    assert all(at(image, x, y) == colour for x, y in [(20, 20), (31, 31), (20, 31), (31, 20), (26, 26)])
    assert at(image, 1, 1) == FILL and badge.minimumWidth() == 32


@pytest.mark.parametrize("variant", ["online", "busy", "offline", "alway"])
def test_shipped_status_icons_take_the_status_colour(qapp, host, variant):
    image = paint(Badge(variant=variant).renderUi(None, host))
    box = [(x, y) for x in range(20, 32) for y in range(20, 32)]
    assert any(near(image, x, y, STATUS_COLOURS[variant]) for x, y in box)
    assert not any(near(image, x, y, STATUS_COLOURS[variant]) for x in range(0, 18) for y in range(0, 32))


@pytest.mark.parametrize("content, width, pill, text_end", [("7", 32, (17, 30), 36), ("12", 42, (17, 40), 46)])
def test_count_pill(qapp, host, content, width, pill, text_end):
    badge = Badge(badgeContent=content, color="primary").renderUi(None, host)
    image = paint(badge)
    assert badge.minimumWidth() == width and badge.width() >= width
    assert run(image, 8, PRIMARY)[0] == pill[0] and run(image, 2, PRIMARY)
    assert max(x for x in range(image.width()) if near(image, x, 8, PRIMARY, 0)) == pill[1]
    assert at(image, 8, 8) == FILL and at(image, 24, 20) == FILL, "nothing beside or under the pill"
    whites = [(x, y) for x in range(image.width()) for y in range(image.height()) if at(image, x, y) == WHITE]
    assert whites and all(20 <= x < text_end and y < 16 for x, y in whites)


@pytest.mark.parametrize("text, content, widths", [
    ("", "", 32),
    ("a", "", 32),
    ("abcde", "abc", 62),
    ("ab", "abcdef", 44),
])
def test_minimum_width_set_by_the_paint(qapp, host, text, content, widths):
    badge = Badge(text=text, badgeContent=content).renderUi(None, host)
    paint(badge)
    assert badge.minimumWidth() == widths


def test_callable_text_is_measured_as_shown(qapp, host):
    badge = Badge(text=lambda: translate("Online"), variant="dot").renderUi(None, host)
    paint(badge)
    assert badge.minimumWidth() == 68, "32 and 6 per character of 'Online'"
    i18n.setLanguage("fr")
    paint(badge)
    assert badge.minimumWidth() == 80, "32 and 6 per character of 'En ligne'"


@pytest.mark.parametrize("text, dot_x", [("", 28), ("a", 28), ("ab", 40)])
def test_dot_offset_by_the_text(qapp, host, text, dot_x):
    badge = Badge(variant="dot", text=text, badgeContent="99").renderUi(None, host)
    badge.resize(60, 32)
    image = paint(badge)
    assert at(image, dot_x, 4) == DEFAULT_BACKGROUND
    assert at(image, dot_x, 10) == FILL and at(image, dot_x - 6, 4) == FILL
    assert run(image, 12, DEFAULT_BACKGROUND) is None, "no count pill beside a dot"


@pytest.mark.parametrize("overlap, inside, outside", [
    ("circular", [(16, 16), (1, 16), (16, 30)], [(2, 2), (30, 30)]),
    ("rectangular", [(4, 4), (27, 27), (16, 16)], [(3, 16), (28, 16), (16, 28)]),
    (None, [(4, 4), (27, 27)], [(2, 2), (29, 29)]),
])
def test_child_backdrop_and_corner_dot(qapp, host, overlap, inside, outside):
    badge = Badge(children=Avatar(), overlap=overlap, variant="dot", badgeContent="123", text="Status") \
        .renderUi(None, host)
    image = paint(badge)
    assert all(at(image, x, y) == DARK_YELLOW for x, y in inside)
    assert all(at(image, x, y) not in (DARK_YELLOW, GRAY) for x, y in outside)
    assert at(image, 28, 4) == DEFAULT_BACKGROUND, "corner dot (24, 0, 8, 8)"
    assert badge.minimumWidth() == 32, "a child badge sets no minimum width"


def test_real_lengths_are_truncated(qapp, host):
    badge = Badge(children=QWidget()).renderUi(None, host)
    badge._size = 25  # square (3.125, 3.125, 18.75, 18.75) goes to Qt as (3, 3, 18, 18)
    image = paint(badge)
    assert at(image, 3, 10) == at(image, 20, 10) == at(image, 10, 20) == DARK_YELLOW
    assert at(image, 2, 10) != DARK_YELLOW and at(image, 21, 10) != DARK_YELLOW and at(image, 10, 21) != DARK_YELLOW


def test_status_layer_under_the_child_picture(qapp, host, square_icons):
    image = paint(Badge(children=QWidget(), variant="busy").renderUi(None, host))
    assert at(image, 2, 16) == GRAY, "the disc shows around the inset square"
    assert at(image, 16, 16) == DARK_YELLOW and at(image, 26, 26) == DARK_YELLOW
    assert at(image, 30, 30) == STATUS_COLOURS["busy"], "the icon box reaches past the square"


def test_icon_recoloured_in_its_box(qapp, host, square_icons):
    icon = str(square_icons / "online.svg")
    badge = Badge(icon=icon).renderUi(None, host)
    image = paint(badge)
    assert at(image, 5, 5) == at(image, 26, 26) == "#666666"
    assert at(image, 4, 16) == at(image, 27, 16) == at(image, 16, 27) == FILL

    wide = Badge(icon=icon, badgeContent="12").renderUi(None, host)
    wide.resize(60, 32)
    image = paint(wide)
    assert at(image, 44, 20) == "#666666" and at(image, 45, 20) == FILL, "box narrower by the pill growth"


def test_base_painting_comes_last(qapp, host, square_icons):
    badge = Badge(variant="busy", sx={"background-color": "#0000ff"}).renderUi(None, host)
    assert at(paint(badge), 8, 16) == "#0000ff"


def test_failing_paint_skips_the_base_painting(qapp, host, square_icons):
    badge = Badge(variant="busy", sx={"background-color": "#0000ff"}).renderUi(None, host)
    del badge._status_variant_color
    image = QImage(32, 32, QImage.Format_RGB32)
    image.fill(Qt.black)
    with pytest.raises(AttributeError, match="_status_variant_color"):
        badge.render(image, QPoint(), QRegion(), QWidget.RenderFlag.DrawWindowBackground)
    assert at(image, 8, 16) == GRAY, "the disc stays, the panel is not painted"
    assert at(paint(Badge(variant="busy").renderUi(None, host)), 8, 16) == GRAY, "the widget paints again"


def test_paint_styles_a_badge_without_theme(qapp, host):
    badge = Badge(variant="dot").renderUi(None, host)
    del badge.theme
    del badge._background_color
    image = paint(badge)
    assert badge.theme is useTheme() and at(image, 28, 4) == DEFAULT_BACKGROUND


# -- writeSvg -----------------------------------------------------------------------------------------------------

THREE_PATHS = ('<svg xmlns="http://www.w3.org/2000/svg" fill="#010101"><path fill="#000000" d="M0 0h1v1z"/>'
               '<g><path d="M1 1h1v1z"/><circle fill="#020202" r="1"/></g><path fill="#000000" d="M2 2h1v1z"/>'
               '</svg>')


@pytest.fixture
def three_paths(tmp_path):
    path = tmp_path / "three.svg"
    path.write_text(THREE_PATHS)
    return str(path)


def fills(svg):
    document = QDomDocument()
    document.setContent(QByteArray(svg.encode()))
    paths = document.elementsByTagName("path")
    return [paths.at(i).toElement().attribute("fill", "-") for i in range(paths.length())]


def other_fills(svg):
    document = QDomDocument()
    document.setContent(QByteArray(svg.encode()))
    circle = document.elementsByTagName("circle").at(0).toElement()
    return document.documentElement().attribute("fill"), circle.attribute("fill")


@pytest.mark.parametrize("indexes, expected", [
    (None, ["red", "red", "red"]),
    ([], ["red", "red", "red"]),
    (0, ["red", "red", "red"]),
    ([1], ["#000000", "red", "#000000"]),
    ((2, 0), ["red", "-", "red"]),
    ([7], ["#000000", "-", "#000000"]),
])
def test_write_svg_recolours_chosen_paths(qapp, three_paths, indexes, expected):
    svg = writeSvg(three_paths, indexes, fill="red")
    assert fills(svg) == expected
    assert other_fills(svg) == ("#010101", "#020202")


def test_write_svg_sets_every_attribute_given(qapp, three_paths):
    svg = writeSvg(three_paths, indexes=[1], fill="red", stroke="blue")
    document = QDomDocument()
    document.setContent(QByteArray(svg.encode()))
    second = document.elementsByTagName("path").at(1).toElement()
    assert (second.attribute("fill"), second.attribute("stroke")) == ("red", "blue")


def test_write_svg_without_attributes_reserialises(qapp, three_paths):
    document = QDomDocument()
    document.setContent(QByteArray(THREE_PATHS.encode()))
    assert writeSvg(three_paths) == document.toString()
    assert '\n <g>\n  <path d="M1 1h1v1z"/>\n  <circle' in writeSvg(three_paths), "one space per level"


def test_write_svg_paths(qapp, tmp_path):
    capital = tmp_path / "ICON.SVG"
    capital.write_text(THREE_PATHS)
    assert fills(writeSvg(str(capital), fill="red")) == ["red", "red", "red"]
    png = tmp_path / "icon.png"
    png.write_text(THREE_PATHS)
    assert writeSvg(str(png), fill="red") == ""
    assert writeSvg(str(tmp_path / "missing.svg"), fill="red") == ""
    assert writeSvg(KESTRO_ASSETS.ICONS.BUSY).startswith("<svg")


@pytest.mark.parametrize("invoke, error, message", [
    (lambda p: writeSvg(None), TypeError, "Argument 'iconPath' has incorrect type (expected str, got NoneType)"),
    (lambda p: writeSvg(type("Path", (str,), {})(p)), TypeError,
     "Argument 'iconPath' has incorrect type (expected str, got Path)"),
    (lambda p: writeSvg(), TypeError, "writeSvg() takes at least 1 positional argument (0 given)"),
    (lambda p: writeSvg(p, None, 3), TypeError, "writeSvg() takes at most 2 positional arguments (3 given)"),
    (lambda p: writeSvg(p, 5, fill="red"), TypeError, None),
])
def test_write_svg_errors(qapp, three_paths, invoke, error, message):
    with pytest.raises(error) as raised:
        invoke(three_paths)
    if message is not None:
        assert str(raised.value) == message


def test_write_svg_docstring():
    assert writeSvg.__doc__ == (
        " write svg with specified attributes\n\n"
        "    Parameters\n    ----------\n"
        "    iconPath: str\n        svg icon path\n\n"
        "    indexes: List[int]\n        the path to be filled\n\n"
        "    **attributes:\n        the attributes of path\n\n"
        "    Returns\n    -------\n"
        "    svg: str\n        svg code\n    ")


# -- the module and the class -------------------------------------------------------------------------------------

@pytest.mark.parametrize("invoke, message", [
    (lambda b: b.paintEvent(), "paintEvent() takes exactly 2 positional arguments (1 given)"),
    (lambda b: b.renderUi(), "renderUi() takes at least 2 positional arguments (1 given)"),
    (lambda b: b.renderUi(1, 2, 3), "renderUi() takes at most 3 positional arguments (4 given)"),
    (lambda b: b.retranslateUi(1), "retranslateUi() takes exactly 1 positional argument (2 given)"),
    (lambda b: b._set_stylesheet(1, 2), "_set_stylesheet() takes at most 2 positional arguments (3 given)"),
    (lambda b: b._get_variant_icon(), "_get_variant_icon() takes exactly 2 positional arguments (1 given)"),
])
def test_argument_errors(qapp, invoke, message):
    with pytest.raises(TypeError) as error:
        invoke(Badge())
    assert str(error.value) == message


def test_class_and_module_layout():
    from PySide6 import QtCore
    from kestro.material.system.color_manipulator import alpha
    from kestro.material.tool_button.tool_button import ToolButton
    from kestro.material.utils.validate_params import _validate_param

    assert [b.__name__ for b in Badge.__bases__] == ["QPushButton", "Component", "PyWidgetBase", "Serializer"]
    own = [name for name in vars(Badge) if not name.startswith("__") or name == "__init__"]
    assert own[:7] == ["__init__", "renderUi", "retranslateUi", "_get_variant_icon", "_get_variant_color",
                       "_set_stylesheet", "paintEvent"]
    assert Badge.__doc__ is None and Badge.__init__.__defaults__ == (None,)
    assert Badge.renderUi.__annotations__ == {"ctx": "RenderContext", "parent": "Optional[QWidget]",
                                              "return": "QWidget"}
    assert Badge.renderUi.__defaults__ == (None,) and Badge._set_stylesheet.__defaults__ == (None,)
    assert badge_module.Qt is QtCore.Qt and badge_module.alpha is alpha
    assert badge_module.ToolButton is ToolButton and badge_module._validate_param is _validate_param
    assert issubclass(badge_module.QPushButton, QPushButton) and badge_module.__doc__ is None
