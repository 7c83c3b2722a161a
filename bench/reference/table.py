"""The table component written in Python, for comparison."""
from typing import Callable, Optional  # noqa: F401

from PySide6.QtCore import Property
from PySide6.QtWidgets import QApplication, QTableWidget, QTableWidgetItem, QWidget

from kestro.hooks import useEffect, useState
from kestro.i18n.use_translation import i18n
from kestro.material.component import Component
from kestro.material.styles import get_qss_style, useTheme
from kestro.material.table._serializer import Serializer
from kestro.material.table_base import TableBase


class Table(QTableWidget, Component, TableBase, Serializer):
    def __init__(self, parent=None, *args, **kwargs):
        Serializer.__init__(self, **kwargs)

    def renderUi(self, ctx=None, parent=None):
        try:
            super().__init__(parent)
        except Exception:
            return self
        TableBase._setUpUi(self)
        self.setObjectName(f"Table-{id(self)}")
        self._header_items = []
        self._selectedAll, self._setSlectedAll = useState(False)
        self.setColumnCount(len(self._tableHead))
        self.verticalHeader().hide()
        self.setViewportMargins(0, 0, 0, 0)
        if self._sortingEnabled:
            self.setSortingEnabled(True)
        self.theme = useTheme()
        self._setup_header()
        useEffect(self._set_stylesheet, [self.theme.state], component=self)
        self._set_stylesheet()
        i18n.langChanged.connect(self._setup_header)
        self.update_data()
        return self

    def _set_stylesheet(self, _theme=None):
        self.theme = useTheme()
        components = self.theme.components
        if self._isBorderVisible:
            self.setProperty("isBorderVisible", True)
            self.setStyle(QApplication.style())
        root = components["TavTableWidget"].get("styles")["root"]
        sx = ""
        if self._sx:
            if isinstance(self._sx, dict):
                sx = get_qss_style(self._sx)
            elif isinstance(self._sx, Callable):
                result = self._sx()
                if isinstance(result, dict):
                    sx = get_qss_style(result)
                elif isinstance(result, str):
                    sx = result
            elif isinstance(self._sx, str):
                sx = self._sx
        self.setStyleSheet(f"""
                {root}
                {sx}
            """)

    def update_data(self, rows=None):
        if rows is not None:
            self._children = rows
        if self._children is None:
            return
        self.setRowCount(len(self._children))
        for row_index in range(len(self._children)):
            for column_index, cell in enumerate(self._children[row_index]._data):
                if isinstance(cell, QWidget):
                    self.setCellWidget(row_index, column_index, cell)
                elif isinstance(cell, Callable):
                    result = cell()
                    if isinstance(result, str):
                        self.setItem(row_index, column_index, QTableWidgetItem(result))
                    elif isinstance(result, QWidget):
                        if hasattr(result, "_indexRow"):
                            result._indexRow = row_index
                        self.setCellWidget(row_index, column_index, result)
                elif isinstance(cell, int):
                    self.setItem(row_index, column_index, QTableWidgetItem(str(cell)))
                else:
                    self.setItem(row_index, column_index, QTableWidgetItem(cell))
        self.resizeRowsToContents()

    def setCurrentCell(self, row: int, column: int, command=None):
        self.setCurrentItem(self.item(row, column), command)

    def setCurrentItem(self, item, command=None):
        if command:
            QTableWidget.setCurrentItem(self, item, command)
        else:
            QTableWidget.setCurrentItem(self, item)
        self.updateSelectedRows()

    def isSelectRightClickedRow(self):
        return self._isSelectRightClickedRow

    def setSelectRightClickedRow(self, isSelect):
        self._isSelectRightClickedRow = isSelect

    selectRightClickedRow = Property(bool, isSelectRightClickedRow, setSelectRightClickedRow)
