"""Module start-up: two-step loading, once per process, one interpreter."""
import importlib
import subprocess
import sys

import pytest
from fresh_process import run_python

SERIALIZER = "kestro.material.dialog_content._serializer"


def test_import_again_and_reload_give_the_first_module():
    module = importlib.import_module(SERIALIZER)
    serializer_class = module.Serializer
    assert importlib.reload(module) is module
    assert module.Serializer is serializer_class, "reload ran the module body again"
    del sys.modules[SERIALIZER]
    again = importlib.import_module(SERIALIZER)
    assert again is module
    assert again.Serializer is serializer_class


def test_module_has_no_docstring_and_single_entry():
    module = importlib.import_module(SERIALIZER)
    assert module.__doc__ is None
    exported = subprocess.run(["nm", "-D", "--defined-only", module.__file__], capture_output=True, text=True)
    entries = [line.split()[-1] for line in exported.stdout.splitlines() if " T " in line]
    assert entries == ["PyInit__serializer"]


def test_failed_execute_then_import_runs_again_on_a_new_module():
    result = run_python(f"""
        import sys
        import kestro.material.utils.validated_attr as validated_attr
        saved = validated_attr.ValidatedAttr
        del validated_attr.ValidatedAttr
        try:
            import {SERIALIZER}
        except ImportError as error:
            print("first:", error)
        assert "{SERIALIZER}" not in sys.modules
        validated_attr.ValidatedAttr = saved
        import {SERIALIZER} as module
        print("second:", module.Serializer.__name__, module.Serializer._FILE_PATH)
    """)
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == [
        "first: cannot import name ValidatedAttr",
        "second: Serializer kestro.material.dialogContent",
    ]


def test_error_raised_while_executing_fails_the_import_with_that_error():
    result = run_python(f"""
        import kestro.material.utils.validated_attr as validated_attr
        def refuse(**kwargs):
            raise RuntimeError("no descriptors today")
        validated_attr.ValidatedAttr = refuse
        try:
            import {SERIALIZER}
        except RuntimeError as error:
            print(type(error).__name__, error)
    """)
    assert result.stdout.strip() == "RuntimeError no descriptors today", result.stderr


@pytest.mark.parametrize("config", ["isolated", "legacy"])
def test_second_interpreter_is_refused(config):
    result = run_python(f"""
        import _interpreters
        import {SERIALIZER}
        interpreter = _interpreters.create({config!r})
        error = _interpreters.exec(interpreter, "import {SERIALIZER}")
        print(error.type.__name__, "|", error.msg)
    """)
    assert result.stdout.strip() == ("ImportError | Interpreter change detected - this module can only be loaded "
                                     "into one interpreter per process."), result.stderr


def test_package_relative_import_binds_names_in_order():
    module = importlib.import_module("kestro.material.typography.typography")
    from kestro.material.typography._serializer import Serializer

    assert module.Serializer is Serializer
    names = [name for name in vars(module) if not name.startswith("__")]
    assert names == ["Callable", "Optional", "QMouseEvent", "QHBoxLayout", "QLabel", "QWidget", "QToolButton", "Qt",
                     "State", "useEffect", "useTheme", "TypographyStyle", "get_qss_style", "translate", "i18n",
                     "Component", "RenderContext", "PyWidgetBase", "Iconify", "Serializer", "Typography"]
