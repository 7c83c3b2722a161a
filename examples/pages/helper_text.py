"""Form helper text: the normal and the error look, and a State text and error that change."""
from PySide6.QtCore import QTimer
from PySide6.QtWidgets import QLineEdit, QVBoxLayout, QWidget

from kestro.hooks import useState
from kestro.i18n.use_translation import translate
from kestro.material.fieldnote import FormHelperText

TITLE = "Form helper text"
ORDER = 30


def build(parent):
    page = QWidget(parent)
    column = QVBoxLayout(page)
    column.addWidget(QLineEdit("ada@example.org", page))
    column.addWidget(FormHelperText(text="We never share your address.").renderUi(None, page))
    column.addWidget(QLineEdit(page))
    column.addWidget(FormHelperText(text=lambda: translate("Required"), error=True).renderUi(None, page))

    column.addWidget(QLineEdit(page))
    text, set_text = useState("Checked 0 times")
    error, set_error = useState(False)
    column.addWidget(FormHelperText(text=text, error=error).renderUi(None, page))
    checks = {"n": 0}

    def check():
        checks["n"] += 1
        set_error(checks["n"] % 2 == 1)
        set_text(f"Checked {checks['n']} times" + (": invalid" if checks["n"] % 2 else ""))

    timer = QTimer(page)
    timer.timeout.connect(check)
    timer.start(1500)
    column.addStretch()
    return page
