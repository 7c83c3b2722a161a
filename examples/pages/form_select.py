"""Form select: a select bound to a form field, and the form's value beside it."""
from PySide6.QtWidgets import QLabel, QPushButton, QVBoxLayout, QWidget

from kestro.form import FormProvider, useForm
from kestro.material.hook_form import HFSelect

TITLE = "Form-bound select"
ORDER = 50


def build(parent):
    page = QWidget(parent)
    column = QVBoxLayout(page)
    form = useForm({"fruit": "pear"})
    with FormProvider(form):
        select = HFSelect(name="fruit", label="Fruit", placeholder="Pick a fruit",
                          options=[("apple", "Apple"), ("pear", "Pear"), ("plum", "Plum")])
    column.addWidget(select.renderUi(None, page))
    value = QLabel()
    column.addWidget(value)
    form.control.fieldChanged.connect(lambda *_: value.setText(f"Form value: {form.getValues('fruit')}"))
    value.setText(f"Form value: {form.getValues('fruit')}")
    clear = QPushButton("Mark the field as required")
    clear.clicked.connect(lambda: form.setError("fruit", "Required"))
    column.addWidget(clear)
    column.addStretch()
    return page
