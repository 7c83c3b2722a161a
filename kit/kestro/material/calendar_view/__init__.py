from ._dateroll import DayScrollItemDelegate
from ._scroll_item_delegate import ScrollItemDelegate

__all__ = ["DayScrollItemDelegate", "ScrollItemDelegate"]
