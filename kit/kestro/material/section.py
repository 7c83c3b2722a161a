from PySide6.QtWidgets import QFrame, QHBoxLayout, QVBoxLayout

from kestro.material.component import Component

__all__ = ["Section"]


class Section(QFrame, Component):
    """A container laying out its children in a column (or a row)."""

    def __init__(self, children=None, direction="column", parent=None):
        super().__init__(parent)
        self._children = list(children or [])
        layout = QHBoxLayout() if direction == "row" else QVBoxLayout()
        layout.setContentsMargins(0, 0, 0, 0)
        self.setLayout(layout)
        self._rendered = False

    def renderUi(self, ctx=None, parent=None):
        if parent is not None:
            self.setParent(parent)
        if not self._rendered:
            self._rendered = True
            for child in self._children:
                widget = child.renderUi(ctx=ctx, parent=self) if isinstance(child, Component) else child
                self.layout().addWidget(widget)
        return self
