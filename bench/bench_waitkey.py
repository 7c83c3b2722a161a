import shiboken6
from PySide6.QtCore import QCoreApplication, QEvent
from PySide6.QtWidgets import QWidget

from bench.reference import waitkey as reference
from bench.run import Case
from kestro.hooks import useState
from kestro.material.waitkey import waitkey


def construct(cls):
    return lambda: cls(text="Save", color="primary", onClick=None)


def construct_and_render(cls):
    def run():
        parent = QWidget()
        cls(text="Save", color="primary", sx={"margin": "2px"}).renderUi(None, parent)
        shiboken6.delete(parent)

    return run


def toggle(cls):
    loading, set_loading = useState(False)
    parent = QWidget()
    cls(loading=loading, text="Save", color="primary").renderUi(None, parent)

    def run():
        set_loading(True)
        set_loading(False)
        QCoreApplication.sendPostedEvents(None, QEvent.Type.DeferredDelete)  # the replaced labels

    run.parent = parent
    return run


def cases():
    return [
        Case("LoadingButton(...) constructor", construct(waitkey.LoadingButton),
             {"python": construct(reference.LoadingButton)}),
        Case("LoadingButton(...).renderUi", construct_and_render(waitkey.LoadingButton),
             {"python": construct_and_render(reference.LoadingButton)}),
        Case("LoadingButton loading toggle (True, False)", toggle(waitkey.LoadingButton),
             {"python": toggle(reference.LoadingButton)}),
    ]
