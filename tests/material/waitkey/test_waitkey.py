from types import SimpleNamespace

import pytest
from PySide6.QtCore import QCoreApplication, QEvent, QPointF, Qt
from PySide6.QtGui import QMouseEvent
from PySide6.QtWidgets import QLabel, QWidget

from kestro.hooks import useState
from kestro.material.styles import setThemeMode
from kestro.material.typography import Typography
from kestro.material.waitkey import waitkey
from kestro.material.waitkey.waitkey import LoadingButton

STYLE = """
            
            #{name}{{
                {size}
                font-weight: 500; line-height: 1.75;
                {variant}
            }}
            #{name}:hover {{
                {hover}
            }}
            #{name}[selected=true] {{
                {checked}
            }}
        
            {sx}
        """
MEDIUM = "padding: 6px 16px; min-height: 36px; font-size: 14px;"
SMALL = "padding: 4px 10px; min-height: 30px; font-size: 13px;"
LARGE = "padding: 8px 22px; min-height: 42px; font-size: 15px;"
DEFAULT_CONTAINED = "background-color: #e0e0e0; color: #212121; border: none; border-radius: 4px;"
PRIMARY_CONTAINED = "background-color: #1976d2; color: #ffffff; border: none; border-radius: 4px;"
PRIMARY_CONTAINED_DARK = "background-color: #90caf9; color: #000000; border: none; border-radius: 4px;"


@pytest.fixture
def host(qtbot):
    widget = QWidget()
    qtbot.addWidget(widget)
    return widget


def render(host, **props):
    return LoadingButton(**props).renderUi(None, host)


class Undecided:
    def __bool__(self):
        raise LookupError("undecided")


def label_of(button):
    return button.textContentWidget.value


def shown_label(button):
    labels = [w for w in button.view.findChildren(QLabel) if isinstance(w, Typography)]
    return labels


class TestConstruction:
    def test_free_keywords_come_first_in_kwargs_and_parent_stays_there(self, host):
        parent = QWidget()
        button = LoadingButton(text="Save", parent=parent)
        assert list(button._kwargs) == ["text", "parent", "variant", "size", "color"]
        assert list(button._kwargs.values()) == ["Save", parent, "contained", "medium", "default"]
        assert button._text == "Save"
        button.renderUi(None, host)
        assert button.parent() is host

    def test_positional_arguments_bind_in_order(self):
        state, _ = useState(False)
        button = LoadingButton(state, "end", "Wait")
        assert (button._loading, button._loadingPosition, button._loadingIndicator) == (state, "end", "Wait")
        assert button._text is None

    @pytest.mark.parametrize("kwargs, message", [
        ({"loadingPosition": None}, "Argument 'loadingPosition' has incorrect type (expected str, got NoneType)"),
        ({"color": None, "size": None}, "Argument 'color' has incorrect type (expected str, got NoneType)"),
        ({"size": 3, "variant": b"x"}, "Argument 'variant' has incorrect type (expected str, got bytes)"),
        ({"size": 1}, "Argument 'size' has incorrect type (expected str, got int)"),
    ])
    def test_exact_str_parameters(self, kwargs, message):
        with pytest.raises(TypeError) as error:
            LoadingButton(**kwargs)
        assert str(error.value) == message

    def test_too_many_positional_arguments(self):
        with pytest.raises(TypeError) as error:
            LoadingButton(None, "start", None, "default", "contained", "medium", None, None, "extra")
        assert str(error.value) == "__init__() takes at most 9 positional arguments (10 given)"

    def test_render_needs_ctx(self):
        with pytest.raises(TypeError) as error:
            LoadingButton().renderUi()
        assert str(error.value) == "renderUi() takes at least 2 positional arguments (1 given)"


class TestLoadingLook:
    def test_idle_button(self, host):
        button = render(host)
        assert button.objectName() == f"LoadingButton-{id(button)}"
        layout = button.layout()
        assert [layout.itemAt(i).widget() for i in range(layout.count())] == [button.view, button.loadingWidget]
        assert not button.loadingWidget.isVisibleTo(button)
        assert button.isEnabled()
        label = label_of(button)
        assert isinstance(label, Typography)
        assert (label._text, label._variant, label._sx) == (None, "button", None)

    def test_spinner_is_the_grey_loading_icon(self, host, monkeypatch):
        made = []

        class RecordingSvgWidget(waitkey.SvgWidget):
            def __init__(self, **kwargs):
                made.append(kwargs)
                super().__init__(**kwargs)

        monkeypatch.setattr(waitkey, "SvgWidget", RecordingSvgWidget)
        button = render(host)
        assert made == [{"key": "eos-icons:loading", "color": "palette.grey._500"}]
        assert isinstance(button.loadingWidget, RecordingSvgWidget)

    @pytest.mark.parametrize("position, index", [("start", 0), ("center", 1), ("end", 1), ("START", 1)])
    def test_spinner_placed_by_position(self, host, position, index):
        button = render(host, loading=True, loadingPosition=position, text="Save")
        assert button.layout().indexOf(button.loadingWidget) == index
        assert button.layout().count() == 2
        assert button.loadingWidget.isVisibleTo(button)
        assert not button.isEnabled()
        label = label_of(button)
        assert (label._text, label._sx) == ("Save", {"color": "palette.text.disabled"})
        assert [w.text() for w in shown_label(button)] == ["Save"]

    @pytest.mark.parametrize("text, indicator, shown", [
        ("Save", "Loading...", "Save"),
        ("", "Loading...", "Loading..."),
        (None, "Loading...", "Loading..."),
        (None, None, None),
    ])
    def test_label_text_in_both_looks(self, host, text, indicator, shown):
        state, set_loading = useState(False)
        button = render(host, loading=state, loadingIndicator=indicator, text=text)
        assert label_of(button)._text == shown
        set_loading(True)
        assert label_of(button)._text == shown

    def test_state_drives_spinner_frame_and_label(self, host):
        state, set_loading = useState(False)
        button = render(host, loading=state, loadingPosition="start", text="Go")
        first = label_of(button)
        assert button.layout().indexOf(button.loadingWidget) == 1

        set_loading(True)
        loading_label = label_of(button)
        assert loading_label is not first
        assert button.layout().indexOf(button.loadingWidget) == 0
        assert button.loadingWidget.isVisibleTo(button)
        assert not button.isEnabled()
        assert loading_label._sx == {"color": "palette.text.disabled"}

        for false_value in (0, "", None):
            set_loading(false_value)
            assert button.layout().indexOf(button.loadingWidget) == 0
            assert not button.loadingWidget.isVisibleTo(button)
            assert button.isEnabled()
            assert label_of(button)._sx is None

    def test_toggling_keeps_one_label(self, host):
        state, set_loading = useState(False)
        button = render(host, loading=state, text="Go")
        for value in (True, False) * 5:
            set_loading(value)
        QCoreApplication.sendPostedEvents(None, QEvent.DeferredDelete)  # replaced labels are deleted later
        assert len(shown_label(button)) == 1

    def test_plain_loading_value_is_not_followed(self, host):
        button = render(host, loading=True)
        assert not button.isEnabled()
        button._loading = False
        assert not button.isEnabled()
        button._update_loading()
        button.onLoadingStateChange()
        assert button.isEnabled() and not button.loadingWidget.isVisibleTo(button)

    def test_frame_disabled_before_the_label_text_is_tested(self, host):
        button = LoadingButton(loading=True, text=Undecided())
        with pytest.raises(LookupError, match="undecided"):
            button.renderUi(None, host)
        assert not button.isEnabled()

    def test_loading_value_read_before_the_spinner(self):
        with pytest.raises(LookupError, match="undecided"):
            LoadingButton(loading=Undecided())._update_loading()


def press(button):
    event = QMouseEvent(QEvent.Type.MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt.MouseButton.LeftButton,
                        Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier)
    button.mousePressEvent(event)
    return event


class TestClick:
    def test_callback_taking_the_button(self, host, qtbot):
        calls = []
        button = render(host, text="Go", onClick=lambda b: calls.append(b))
        button.show()
        qtbot.mouseClick(button, Qt.MouseButton.LeftButton)
        assert calls == [button]

    def test_callback_without_argument(self, host, qtbot):
        calls = []
        button = render(host, text="Go", onClick=lambda: calls.append("clicked"))
        button.show()
        qtbot.mouseClick(button, Qt.MouseButton.LeftButton)
        assert calls == ["clicked"]

    def test_no_click_while_loading(self, host, qtbot):
        calls = []
        button = render(host, loading=True, onClick=lambda b: calls.append(b))
        host.show()
        qtbot.mouseClick(button, Qt.MouseButton.LeftButton)
        assert calls == []

    def test_base_handler_runs_after_the_callback(self, host):
        calls = []
        button = render(host, onClick=lambda: calls.append(1))
        assert not press(button).isAccepted()  # QWidget's handler ignores the press
        assert calls == [1]
        assert not press(render(host)).isAccepted()

    def test_error_inside_a_callback_that_takes_the_button_is_not_repeated(self, host):
        calls = []

        def on_click(button):
            calls.append(button)
            raise ValueError("boom")

        button = render(host, onClick=on_click)
        with pytest.raises(ValueError, match="boom"):
            press(button)
        assert calls == [button]

    def test_error_of_a_callback_without_argument_propagates(self, host):
        def on_click():
            raise KeyError("gone")

        with pytest.raises(KeyError):
            press(render(host, onClick=on_click))


def expected(name, size=MEDIUM, variant=DEFAULT_CONTAINED, hover="background-color: #bdbdbd;",
             checked="border: 2px solid #bdbdbd;", sx=""):
    return STYLE.format(name=name, size=size, variant=variant, hover=hover, checked=checked, sx=sx)


class TestStyle:
    def test_default_text(self, host):
        button = render(host)
        assert button.styleSheet() == expected(button.objectName())
        assert button.styleSheet().endswith("\n            \n        ")

    def test_colour_variant_size_and_sx(self, host):
        button = render(host, color="primary", size="small", sx={"color": "palette.error.main"})
        name = button.objectName()
        assert button.styleSheet() == expected(name, SMALL, PRIMARY_CONTAINED, "background-color: #1565c0;",
                                               "border: 2px solid #1565c0;", f"#{name} {{ color: #d32f2f; }}")

    @pytest.mark.parametrize("variant, declarations, hover, checked", [
        ("contained", PRIMARY_CONTAINED, "background-color: #1565c0;", "border: 2px solid #1565c0;"),
        ("outlined", "background-color: transparent; color: #1976d2; border: 1px solid #1976d2; border-radius: 4px;",
         "background-color: #f5f5f5;", "border-color: #1565c0;"),
        ("text", "background-color: transparent; color: #1976d2; border: none; border-radius: 4px;",
         "background-color: #f5f5f5;", "background-color: #ebebeb;"),
        ("soft", "background-color: #ebebeb; color: #1976d2; border: none; border-radius: 4px;",
         "background-color: #f5f5f5;", "color: #1565c0;"),
    ], ids=["contained", "outlined", "text", "soft"])
    def test_each_variant_has_its_own_hover_and_checked_rules(self, host, variant, declarations, hover, checked):
        button = render(host, color="primary", variant=variant)
        assert button.styleSheet() == expected(button.objectName(), MEDIUM, declarations, hover, checked)

    # Values no other test uses: the memoised sx rules are keyed by the printed sx and the object name.
    @pytest.mark.parametrize("sx", [
        {"color": "#0a0b0c"},
        "QFrame { margin: 11px; }",
        lambda: {"color": "#0a0b0c"},
    ], ids=["mapping", "text", "callable"])
    def test_sx_of_any_kind_is_handed_over_unchanged(self, host, monkeypatch, sx):
        styled = render(host, sx=sx)
        assert f"#{styled.objectName()}:hover" in styled.styleSheet(), "the kit's own conversion takes any kind"

        handed = []

        def get_qss_style(style, class_name=None):
            handed.append((style, class_name))
            return f"/* rules {len(handed)} */"

        monkeypatch.setattr(waitkey, "get_qss_style", get_qss_style)
        button = render(host, sx=sx)
        name = button.objectName()
        assert (sx, f"#{name}") in handed
        assert button.styleSheet().endswith(f"\n            /* rules {len(handed)} */\n        ")

    @pytest.mark.parametrize("sx", [None, "", {}])
    def test_false_sx_is_not_recorded(self, host, sx):
        marker = {"color": "marker"}
        LoadingButton._setSx(marker)
        render(host, sx=sx)
        assert LoadingButton.sxDict is marker

    @pytest.mark.parametrize("variant, normalised, key_error", [
        ("containedExtended", "contained", False),
        ("extended", "contained", False),
        ("outlined", "outlined", False),
        ("Extended", "", True),
    ])
    def test_variant_normalised_after_the_property_is_set(self, host, variant, normalised, key_error):
        button = LoadingButton(variant=variant)
        if key_error:
            with pytest.raises(KeyError):
                button.renderUi(None, host)
        else:
            button.renderUi(None, host)
            assert button.property("variant") == variant
            button._set_stylesheet()
            assert button.property("variant") == normalised
        assert button._variant == normalised
        assert button._kwargs["variant"] == variant

    def test_inherit_colour(self, host):
        button = render(host, color="inherit")
        assert button._color == "default"
        assert button._kwargs["color"] == "inherit"
        assert button.styleSheet() == expected(button.objectName())

    @pytest.mark.parametrize("follows_loading", [False, True])
    def test_effects_are_registered_for_the_button(self, host, record_effects, follows_loading):
        registered = record_effects(waitkey)
        loading = useState(False)[0] if follows_loading else False
        button = render(host, loading=loading)
        theme_effect = ((button._set_stylesheet, [button.theme.state]), {"component": button})
        loading_effect = ((button.onLoadingStateChange, [loading]), {})
        assert registered == ([loading_effect] if follows_loading else []) + [theme_effect]

    def test_theme_switch_restyles(self, host):
        button = render(host, color="primary")
        setThemeMode("dark")
        assert button.styleSheet() == expected(button.objectName(), variant=PRIMARY_CONTAINED_DARK,
                                               hover="background-color: #42a5f5;",
                                               checked="border: 2px solid #42a5f5;")

    def test_restyle_after_mode_change_keeps_each_buttons_own_size(self, host):
        small = render(host, size="small")
        large = render(host, size="large")
        assert LoadingButton.ownerState is large._kwargs
        setThemeMode("dark")
        assert f"{SMALL}\n" in small.styleSheet()
        assert f"{LARGE}\n" in large.styleSheet()


class TestMemo:
    def test_class_wide_values_are_the_buttons_own_objects(self, host):
        sx = {"color": "red"}
        first = render(host, sx=sx)
        assert LoadingButton.sxDict is sx and LoadingButton.ownerState is first._kwargs
        second = render(host)
        assert LoadingButton.ownerState is second._kwargs
        assert first.ownerState is second.ownerState and "ownerState" not in vars(first)

    def test_hits_and_misses(self, host):
        LoadingButton._setKwargs({"size": "medium"})
        before = LoadingButton._get_stylesheet.cache_info()
        first = LoadingButton._get_stylesheet("memo-a", "contained", "medium", "primary", "light")
        LoadingButton._setKwargs({"size": "large"})
        second = LoadingButton._get_stylesheet("memo-a", "contained", "medium", "primary", "light")
        after = LoadingButton._get_stylesheet.cache_info()
        assert second is first and MEDIUM in first
        assert (after.hits - before.hits, after.misses - before.misses) == (1, 1)

    def test_restyle_with_a_stored_key_hits(self, host):
        button = render(host)
        before = LoadingButton._get_stylesheet.cache_info()
        button._set_stylesheet()
        after = LoadingButton._get_stylesheet.cache_info()
        assert (after.hits - before.hits, after.misses - before.misses) == (1, 0)

    def test_sx_keywords_and_positions_are_different_keys(self):
        LoadingButton._setSx({"color": "blue"})
        before = LoadingButton._getSxQss.cache_info()
        by_keyword = LoadingButton._getSxQss(sxStr="memo-sx", className="#memo")
        by_position = LoadingButton._getSxQss("memo-sx", "#memo")
        after = LoadingButton._getSxQss.cache_info()
        assert by_keyword == by_position == "#memo { color: blue; }"
        assert after.misses - before.misses == 2

    def test_default_owner_state_is_one_shared_dict(self):
        LoadingButton._setKwargs()
        first = LoadingButton.ownerState
        LoadingButton._setKwargs()
        assert LoadingButton.ownerState is first and first == {}

    @pytest.mark.parametrize("call, message", [
        (lambda: LoadingButton._setKwargs(None), "Argument 'kwargs' has incorrect type (expected dict, got NoneType)"),
        (lambda: LoadingButton._getSxQss(sxStr=None), "Argument 'sxStr' has incorrect type (expected str, got NoneType)"),
        (lambda: LoadingButton._get_stylesheet("n", "contained", "medium", "default", None),
         "Argument '_theme_mode' has incorrect type (expected str, got NoneType)"),
        (lambda: LoadingButton._get_stylesheet("n", "contained", "medium"),
         "_get_stylesheet() takes exactly 6 positional arguments (4 given)"),
    ])
    def test_argument_checks(self, call, message):
        with pytest.raises(TypeError) as error:
            call()
        assert str(error.value) == message

    def test_theme_entry_read_before_the_owner_state(self, monkeypatch):
        monkeypatch.delattr(LoadingButton, "ownerState", raising=False)
        monkeypatch.setattr(waitkey, "useTheme", lambda: SimpleNamespace(components={"TavButton": {"styles": {}}}))
        with pytest.raises(KeyError, match="root"):
            LoadingButton._get_stylesheet("memo-no-root", "contained", "medium", "default", "light")

    def test_unhashable_key_fails_before_the_check(self):
        with pytest.raises(TypeError, match="unhashable"):
            LoadingButton._get_stylesheet([], "contained", "medium", "default", "light")

    def test_least_recently_used_entry_is_dropped(self):
        LoadingButton._setKwargs({})
        args = ("memo-evicted", "contained", "medium", "default", "light")
        LoadingButton._get_stylesheet(*args)
        for i in range(128):
            LoadingButton._get_stylesheet(f"memo-fill-{i}", "contained", "medium", "default", "light")
        before = LoadingButton._get_stylesheet.cache_info()
        LoadingButton._get_stylesheet(*args)
        after = LoadingButton._get_stylesheet.cache_info()
        assert after.misses - before.misses == 1 and after.currsize == 128
