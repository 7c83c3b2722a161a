from PySide6.QtWidgets import QAbstractItemView, QHeaderView, QTableWidgetItem

from kestro.utils.translator import getTranslatedText

__all__ = ["TableBase"]


class TableBase:
    # No __init__ on purpose: the Qt base initialiser would call it cooperatively.

    def _setUpUi(self):
        self.setSelectionBehavior(QAbstractItemView.SelectionBehavior.SelectRows)
        self.setShowGrid(False)
        self.setWordWrap(False)
        header = self.horizontalHeader()
        header.setHighlightSections(False)
        header.setStretchLastSection(True)
        header.setSectionResizeMode(QHeaderView.ResizeMode.Interactive)
        self.itemSelectionChanged.connect(self.updateSelectedRows)

    def _setup_header(self):
        """Header texts of the columns in the current language."""
        self._header_items = []
        for column, head in enumerate(self._tableHead or ()):
            header_item = QTableWidgetItem(getTranslatedText(head))
            self._header_items.append(header_item)
            self.setHorizontalHeaderItem(column, header_item)

    def updateSelectedRows(self):
        model = self.selectionModel()
        rows = sorted({index.row() for index in model.selectedIndexes()}) if model is not None else []
        self._selectedRows = rows
        set_selected_all = getattr(self, "_setSlectedAll", None)
        if set_selected_all is not None:
            set_selected_all(bool(rows) and len(rows) == self.rowCount())
