import pytest
from PySide6.QtCore import Qt
from PySide6.QtWidgets import QLabel, QPushButton, QWidget

from kestro.material.option import Option
from kestro.material.styles import setThemeMode

NORMAL = """
            QPushButton {
                padding: 10px;
                border-radius: 4px;
                background-color: transparent;
                color: #666666;
                text-align: left;
                font-weight: 500;
                line-height: 1.75;
                font-size: 14px;
            }
            QPushButton:hover {
                padding: 10px;
                border-radius: 4px;
                background-color: #ebebeb;
                color: #666666;
            }
        """
UNSELECTED = """
                QPushButton {
                    padding: 10px;
                    border-radius: 4px;
                    background-color: transparent;
                    color: #666666;
                    text-align: left;
                    font-weight: 500;
                    line-height: 1.75;
                    font-size: 14px;
                }
                QPushButton:hover {
                    padding: 10px;
                    border-radius: 4px;
                    background-color: #ebebeb;
                    color: #666666;
                }
            """
SELECTED = """
                QPushButton {
                    padding: 10px;
                    border-radius: 4px;
                    background-color: #ebebeb;
                    color: #666666;
                    text-align: left;
                    font-weight: 500;
                    line-height: 1.75;
                    font-size: 14px;
                }
                QPushButton:hover {
                    padding: 10px;
                    border-radius: 4px;
                    background-color: #ebebeb;
                    color: #666666;
                }
            """
NORMAL_DARK = NORMAL.replace("#666666", "#b3b3b3").replace("#ebebeb", "#383838")


@pytest.fixture
def host(qtbot):
    widget = QWidget()
    qtbot.addWidget(widget)
    return widget


def items(option):
    layout = option.layout()
    return [layout.itemAt(i).widget() for i in range(layout.count())]


@pytest.mark.parametrize("label, shown", [("First", "First"), (None, ""), ("", "")])
def test_push_button_shows_the_label(host, label, shown):
    option = Option(label=label)
    assert not hasattr(option, "_tooltipFilterInstalled")
    assert option.renderUi(None, host) is option
    assert option._tooltipFilterInstalled is True
    assert option.parent() is host
    assert option.objectName() == f"Option-{id(option)}"
    assert isinstance(option.button, QPushButton) and option.button.text() == shown
    assert items(option) == [option.button]
    assert option.clicked == option.button.clicked
    assert option.styleSheet() == ""
    assert option.button.styleSheet() == NORMAL


def test_constructor_parent_and_positional_arguments_are_ignored(host):
    option = Option(QWidget(), "extra", label="A")
    option.renderUi(None, host)
    assert option.parent() is host
    assert Option(parent=QWidget(), label="B")._label == "B"


@pytest.mark.parametrize("selected, text", [
    (True, SELECTED), (1, SELECTED), ("yes", SELECTED),
    (False, UNSELECTED), (0, UNSELECTED), (None, UNSELECTED), ("", UNSELECTED),
], ids=["True", "1", "yes", "False", "0", "None", "empty"])
def test_selection_styles(host, selected, text):
    option = Option(label="A").renderUi(None, host)
    option.set_selected(selected)
    assert option._selected is selected
    assert option.button.styleSheet() == text


def test_unselected_differs_from_normal_only_in_indentation(host):
    option = Option(label="A").renderUi(None, host)
    normal = option.button.styleSheet()
    option.set_selected(False)
    unselected = option.button.styleSheet()
    assert unselected != normal
    assert [line.strip() for line in normal.splitlines()] == [line.strip() for line in unselected.splitlines()]


def test_theme_switch_sets_the_normal_style_again(host):
    option = Option(label="A").renderUi(None, host)
    option.set_selected(True)
    setThemeMode("dark")
    assert option.button.styleSheet() == NORMAL_DARK
    assert option._selected is True
    option._set_selected(True)
    assert option.button.styleSheet() == SELECTED.replace("#666666", "#b3b3b3").replace("#ebebeb", "#383838")


def test_click_emits_clicked(host, qtbot):
    option = Option(label="A").renderUi(None, host)
    host.show()
    with qtbot.waitSignal(option.clicked, timeout=500):
        qtbot.mouseClick(option.button, Qt.MouseButton.LeftButton)


def widgets(count):
    return [QLabel(f"child {i}") for i in range(count)]


@pytest.mark.parametrize("count", [0, 1, 2])
def test_list_children_added_unchanged(host, count):
    children = widgets(count)
    option = Option(children=children).renderUi(None, host)
    assert items(option) == children
    assert all(child.parent() is option for child in children)
    assert not hasattr(option, "button") and not hasattr(option, "clicked")
    assert option._tooltipFilterInstalled is True


class Reversed(list):
    def __iter__(self):
        return reversed(self[:])


def test_list_subclass_children_are_added_in_its_own_order(host):
    children = widgets(2)
    option = Option(children=Reversed(children)).renderUi(None, host)
    assert items(option) == children[::-1]


def test_single_child_widget(host):
    (child,) = widgets(1)
    option = Option(children=child).renderUi(None, host)
    assert items(option) == [child]


def test_option_with_children_ignores_styling(host):
    option = Option(children=widgets(1)).renderUi(None, host)
    option.set_selected(True)
    option._set_stylesheet()
    setThemeMode("dark")
    assert option.styleSheet() == "" and option._selected is True


@pytest.mark.parametrize("method, args", [("_set_stylesheet", ()), ("_set_selected", (True,)), ("set_selected", (1,))])
def test_styling_before_render_fails(method, args):
    option = Option(label="A")
    with pytest.raises(AttributeError, match="button"):
        getattr(option, method)(*args)
    if method == "set_selected":
        assert option._selected == 1


def test_refused_property():
    with pytest.raises(TypeError, match="children"):
        Option(children=(QLabel(),))


def test_menu_item_visibility(host):
    option = Option(label="A").renderUi(None, host)
    host.show()
    option.set_menu_item_visible(False)
    assert not option.isVisible()
    option.set_menu_item_visible(True)
    assert option.isVisible()


@pytest.mark.parametrize("call, message", [
    (lambda o: o.set_selected(), "set_selected() takes exactly 2 positional arguments (1 given)"),
    (lambda o: o._set_stylesheet(1), "_set_stylesheet() takes exactly 1 positional argument (2 given)"),
    (lambda o: o.renderUi(), "renderUi() takes at least 2 positional arguments (1 given)"),
])
def test_argument_checks(call, message):
    with pytest.raises(TypeError) as error:
        call(Option(label="A"))
    assert str(error.value) == message
