from PySide6.QtCore import QSize, Qt, Signal
from PySide6.QtWidgets import QAbstractItemView, QListWidget, QListWidgetItem, QScrollBar

__all__ = ["CycleListWidget"]


class CycleListWidget(QListWidget):
    """One wheel column: its current item sits in the middle row, and the wheel cycles through the items."""

    # Replaces the two-argument signal of QListWidget: only the new current item.
    currentItemChanged = Signal(QListWidgetItem)

    VISIBLE_ROWS = 9

    def __init__(self, items, itemSize: QSize, align=Qt.AlignCenter, parent=None):
        super().__init__(parent)
        self.itemSize = QSize(itemSize)
        self.align = align
        # Made here rather than taken from verticalScrollBar(): PySide keeps the wrapper of a
        # C++-made scroll bar alive once one of its signals is connected, after the list is gone.
        self.vScrollBar = QScrollBar(Qt.Vertical, self)
        self.setVerticalScrollBar(self.vScrollBar)
        self._padding = self.VISIBLE_ROWS // 2
        self._items = []
        self._current = None

        self.setVerticalScrollBarPolicy(Qt.ScrollBarAlwaysOff)
        self.setHorizontalScrollBarPolicy(Qt.ScrollBarAlwaysOff)
        self.setVerticalScrollMode(QAbstractItemView.ScrollPerPixel)
        self.setSelectionMode(QAbstractItemView.NoSelection)
        self.setFocusPolicy(Qt.NoFocus)
        self.setFrameShape(QListWidget.NoFrame)
        self.setFixedSize(itemSize.width(), itemSize.height() * self.VISIBLE_ROWS)

        for _ in range(self._padding):
            self._addRow("", enabled=False)
        for text in items:
            self._items.append(self._addRow(str(text)))
        for _ in range(self._padding):
            self._addRow("", enabled=False)
        self.itemClicked.connect(self._onItemClicked)
        if self._items:
            self._select(self._items[0], emit=False)

    def _addRow(self, text, enabled=True):
        item = QListWidgetItem(text)
        item.setSizeHint(self.itemSize)
        item.setTextAlignment(self.align)
        if not enabled:
            item.setFlags(Qt.NoItemFlags)
        self.addItem(item)
        return item

    def items(self):
        return list(self._items)

    def currentItem(self):
        return self._current

    def currentIndex(self):
        return self._items.index(self._current) if self._current is not None else -1

    def setSelectedItem(self, text):
        for item in self._items:
            if item.text() == text:
                self._select(item)
                return

    def _onItemClicked(self, item):
        if item in self._items:
            self._select(item)

    def _select(self, item, emit=True):
        self.vScrollBar.setValue(self.row(item) * self.itemSize.height() - self._padding * self.itemSize.height())
        if item is self._current:
            return
        self._current = item
        if emit:
            self.currentItemChanged.emit(item)

    def wheelEvent(self, e):
        if not self._items:
            return
        step = -1 if e.angleDelta().y() > 0 else 1
        index = (self.currentIndex() + step) % len(self._items)
        self._select(self._items[index])
        e.accept()
