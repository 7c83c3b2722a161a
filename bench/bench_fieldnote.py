"""FormHelperText: render a helper text and update a State text."""
from bench.reference import fieldnote as reference
from bench.run import Case
from kestro.hooks import useState
from kestro.material.fieldnote import fieldnote as compiled

_keep = []


def _render(module):
    def render():
        module.FormHelperText(text="Required", error=True).renderUi(None)

    return render


def _update(module):
    text, set_text = useState("a")
    note = module.FormHelperText(text=text).renderUi(None)
    _keep.append((text, note))
    values = ["a", "b"]

    def update():
        values.reverse()
        set_text(values[0])

    return update


def cases():
    return [
        Case("FormHelperText render (error look)", _render(compiled), {"python": _render(reference)}),
        Case("FormHelperText State text update", _update(compiled), {"python": _update(reference)}),
    ]
