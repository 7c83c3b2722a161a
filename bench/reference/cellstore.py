"""The data grid model written in Python, for comparison."""
from collections.abc import Callable

from PySide6.QtCore import QAbstractTableModel, QModelIndex, Qt, Signal  # noqa: F401
from PySide6.QtGui import QColor, QFont

from kestro.hooks import useEffect
from kestro.i18n.use_translation import i18n, translate


class DataGridModel(QAbstractTableModel):
    set_data = Signal(object, object)

    def headerData(self, section: int, orientation, role: int):
        if orientation == Qt.Horizontal and role == Qt.DisplayRole:
            return self._headerNames[section]
        if orientation == Qt.Vertical and role == Qt.DisplayRole:
            return str(section + 1)
        if role == Qt.ForegroundRole:
            return QColor(self.theme.palette.text.secondary)
        if role == Qt.FontRole:
            font = QFont()
            font.setFamily("Arial")
            font.setPointSize(10)
            font.setBold(True)
            return font
        return None

    def __init__(self, parent=None, columns=None, rows=None):
        self._headerNames = [column.get("headerName") if column.get("headerName") else "" for column in columns]
        super().__init__(parent)
        self._parent = parent
        self._columns = columns
        self._rows = rows
        self.colors = {}
        self.set_data.connect(parent.setIndexWidget)
        useEffect(self.retranslateUi, [i18n.langChanged])
        self.retranslateUi()

    def retranslateUi(self):
        names = []
        for column in self._columns:
            name = column.get("headerName") if column.get("headerName") else ""
            names.append(translate(name) if isinstance(name, Callable) else name)
        self._headerNames = names

    def restranUi(self):
        pass

    def rowCount(self, n=None):
        return len(self._rows)

    def columnCount(self, n=None):
        return len(self._columns)

    def flags(self, index):
        return (Qt.ItemIsDropEnabled | Qt.ItemIsEnabled | Qt.ItemIsEditable | Qt.ItemIsSelectable
                | Qt.ItemIsDragEnabled)

    def supportedDropActions(self):
        return Qt.MoveAction | Qt.CopyAction

    def _thread_set_index_model(self, index, widget):
        self.set_data.emit(index, widget)

    def data(self, index, role=Qt.ForegroundRole):
        if not index.isValid():
            return None
        if role == Qt.ItemDataRole.DisplayRole or role == Qt.ItemDataRole.EditRole:
            try:
                column = self._columns[index.column()]
                if column.get("renderCell"):
                    return ""
                value = self._rows[index.row()][column.get("field")]
                return value if isinstance(value, str) else str(value)
            except Exception as e:
                print(str(e))
                return ""
        if role == Qt.TextAlignmentRole:
            align = self._columns[index.column()].get("align")
            if align == "right":
                return 130
            if align == "center":
                return 132
            return 129
        return None

    def setData(self, index, value, role=Qt.ItemDataRole.EditRole):
        if not index.isValid():
            return False
        try:
            current = self._rows[index.row()][self._columns[index.column()].get("field")]
        except IndexError:
            current = " "
        if role != Qt.ItemDataRole.EditRole:
            return False
        if value == "":
            return False
        if value != current:
            try:
                self._rows[index.row()][self._columns[index.column()].get("field")] = value
            except BaseException:
                return False
            self.dataChanged.emit(index, index, [Qt.ItemDataRole.DisplayRole, Qt.ItemDataRole.EditRole])
            return True
        self._rows[index.row()][self._columns[index.column()].get("field")] = current
        return True

    def update_item(self, row, col, value):
        self.setData(self.index(row, col), value)

    def change_color(self, row, column, color):
        ix = self.index(row, column)
        self.colors[(row, column)] = color
        self.dataChanged.emit(ix, ix, [Qt.BackgroundRole])
