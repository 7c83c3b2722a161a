"""DayScrollItemDelegate: its margin, as the base class applies it, seen through a view."""
import sys

import pytest
from fresh_process import run_python
from PySide6.QtWidgets import QListWidget

from kestro.material.calendar_view import _dateroll
from kestro.material.calendar_view._dateroll import DayScrollItemDelegate
from kestro.material.calendar_view._scroll_item_delegate import ScrollItemDelegate


class WideDayDelegate(DayScrollItemDelegate):
    def _itemMargin(self):
        return 10


@pytest.fixture
def days(qtbot):
    view = QListWidget()
    qtbot.addWidget(view)
    view.addItems([str(day) for day in range(1, 32)])
    return view


def row_hint(view, delegate):
    view.setItemDelegate(delegate)
    return view.sizeHintForRow(0), view.sizeHintForColumn(0)


def test_margin_grows_every_item_by_three_on_each_side(days):
    plain_height, plain_width = row_hint(days, ScrollItemDelegate(days))
    height, width = row_hint(days, DayScrollItemDelegate(days))
    assert (height - plain_height, width - plain_width) == (6, 6)


def test_a_subclass_margin_is_the_one_the_base_uses(days):
    plain_height, _ = row_hint(days, ScrollItemDelegate(days))
    height, _ = row_hint(days, WideDayDelegate(days))
    assert height - plain_height == 20


@pytest.mark.parametrize("parent", [None, "view"])
def test_item_margin_is_the_int_three(days, parent):
    delegate = DayScrollItemDelegate(days if parent else None)
    margin = delegate._itemMargin()
    assert margin == 3 and type(margin) is int


def test_item_margin_takes_no_argument():
    with pytest.raises(TypeError) as info:
        DayScrollItemDelegate()._itemMargin(1)
    assert str(info.value) == "_itemMargin() takes exactly 1 positional argument (2 given)"


def test_class_and_module():
    assert DayScrollItemDelegate.__bases__ == (ScrollItemDelegate,)
    assert DayScrollItemDelegate.__doc__ == "Day scroll item delegate"
    assert "_itemMargin" in vars(DayScrollItemDelegate) and "__init__" not in vars(DayScrollItemDelegate)
    assert _dateroll.ScrollItemDelegate is ScrollItemDelegate
    assert DayScrollItemDelegate.__module__ == "kestro.material.calendar_view._dateroll"



def test_a_missing_base_fails_the_import_until_it_is_back():
    script = (
        "import sys, types\n"
        "sibling = 'kestro.material.calendar_view._scroll_item_delegate'\n"
        "sys.modules[sibling] = types.ModuleType(sibling)\n"
        "try:\n"
        "    import kestro.material.calendar_view._dateroll\n"
        "except ImportError as error:\n"
        "    print('first:', error)\n"
        "assert 'kestro.material.calendar_view._dateroll' not in sys.modules\n"
        "del sys.modules[sibling]\n"
        "from kestro.material.calendar_view._dateroll import DayScrollItemDelegate\n"
        "from kestro.material.calendar_view._scroll_item_delegate import ScrollItemDelegate\n"
        "print('second:', DayScrollItemDelegate.__bases__ == (ScrollItemDelegate,),\n"
        "      DayScrollItemDelegate()._itemMargin())\n"
    )
    result = run_python(script)
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == ["first: cannot import name ScrollItemDelegate", "second: True 3"]
