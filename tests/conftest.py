import os

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

import pytest
from PySide6.QtWidgets import QApplication


@pytest.fixture(scope="session")
def qapp_cls():
    return QApplication


@pytest.fixture(autouse=True)
def _kit_defaults(qapp):
    """Every test starts in the light theme and in English, and leaves it so."""
    from kestro.i18n.use_translation import i18n
    from kestro.material.styles import setThemeMode

    setThemeMode("light")
    i18n.setLanguage("en")
    yield
    setThemeMode("light")
    i18n.setLanguage("en")


@pytest.fixture
def record_effects(monkeypatch):
    """`record_effects(module)`: the list of the module's useEffect calls from now on, as (args, kwargs);
    each effect is still registered."""
    def record(module):
        calls = []
        register = module.useEffect

        def use_effect(*args, **kwargs):
            calls.append((args, kwargs))
            return register(*args, **kwargs)

        monkeypatch.setattr(module, "useEffect", use_effect)
        return calls
    return record
