KEY = "TavTableWidget"


def entry(palette, typography, shape):
    body = typography.body2
    root = (
        f"QTableWidget {{ background-color: {palette.background.paper}; color: {palette.text.primary}; "
        f"border: none; gridline-color: {palette.divider}; "
        f"selection-background-color: {palette.action.selected}; selection-color: {palette.text.primary}; "
        f"font-size: {body.fontSize}; }}\n"
        f"QTableWidget[isBorderVisible=true] {{ border: 1px solid {palette.divider}; "
        f"border-radius: {shape.borderRadius}px; }}\n"
        f"QTableWidget::item {{ padding: 4px 8px; border-bottom: 1px solid {palette.divider}; }}\n"
        f"QHeaderView::section {{ background-color: {palette.background.paper}; color: {palette.text.secondary}; "
        f"border: none; border-bottom: 1px solid {palette.divider}; padding: 6px 8px; "
        f"font-weight: {typography.subtitle2.fontWeight}; }}"
    )
    return {"styles": {"root": root}}
