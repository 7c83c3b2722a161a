"""Typography and the dialog-content Serializer: compiled, Python, Cython."""
import subprocess
import sys

import shiboken6

from bench.cython_build import cython_module
from bench.reference import dialog_serializer as py_serializer
from bench.reference import typography as py_typography
from bench.run import Case
from kestro.material.dialog_content import _serializer as compiled_serializer
from kestro.material.typography import typography as compiled_typography


# Everything the modules import, loaded before the clock starts. The typography
# package's own serializer is loaded from its file so that the package (which
# imports the compiled module) is not imported with it.
PRELOAD = """
import importlib, importlib.util, sys, time, typing
import PySide6.QtCore, PySide6.QtGui, PySide6.QtWidgets
import kestro.hooks, kestro.material.styles, kestro.material.styles.create_theme.typography
import kestro.material.component, kestro.material.widget_base, kestro.material.iconify
import kestro.i18n.use_translation, kestro.material.utils.validated_attr, kestro.material.dialog_content
import kestro.material, kestro.kestro_assets
name = "kestro.material.typography._serializer"
path = kestro.material.__path__[0] + "/typography/_serializer.py"
spec = importlib.util.spec_from_file_location(name, path)
sys.modules[name] = module = importlib.util.module_from_spec(spec)
spec.loader.exec_module(module)
"""


def import_seconds(module_name, repeats=7):
    """Time to import a module in a fresh process whose dependencies are already imported."""
    code = PRELOAD + (f"start = time.perf_counter(); importlib.import_module({module_name!r}); "
                      "print(time.perf_counter() - start)")
    times = [float(subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True,
                                  env={"QT_QPA_PLATFORM": "offscreen", "PYTHONPATH": "."}).stdout)
             for _ in range(repeats)]
    return min(times)


def cases():
    implementations = {
        "compiled": (compiled_typography.Typography, compiled_serializer.Serializer),
        "python": (py_typography.Typography, py_serializer.Serializer),
        "cython": (cython_module("typography").Typography, cython_module("dialog_serializer").Serializer),
    }
    labels = {name: typography(text="Hello", variant="button").renderUi()
              for name, (typography, _) in implementations.items()}
    holders = {name: serializer(text="text", dividers=True) for name, (_, serializer) in implementations.items()}

    def per_implementation(make):
        made = {name: make(name) for name in implementations}
        return made.pop("compiled"), made

    result = []
    for title, make in [
        ("Typography.reTranslation()", lambda n: labels[n].reTranslation),
        ("Typography._set_stylesheet()", lambda n: labels[n]._set_stylesheet),
        ("Typography(...).renderUi() (build and destroy)",
         lambda n: lambda: shiboken6.delete(implementations[n][0](text="Hi", variant="h6", color="primary").renderUi())),
        ("Serializer._get_text()", lambda n: holders[n]._get_text),
        ("Serializer(...) (six validated stores)",
         lambda n: lambda: implementations[n][1](text="t", dividers=False, sx={})),
    ]:
        compiled, others = per_implementation(make)
        result.append(Case(title, compiled, others))

    for module, reference in [("kestro.material.typography.typography", "bench.reference.typography"),
                              ("kestro.material.dialog_content._serializer", "bench.reference.dialog_serializer")]:
        result.append(Case(f"import {module.rsplit('.', 1)[1]} (fresh process, dependencies loaded)",
                           import_seconds(module), {"python": import_seconds(reference)}))
    return result
