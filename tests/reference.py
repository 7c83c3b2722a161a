"""The Python versions of the compiled classes (bench/reference), for tests that compare with them."""
import importlib.util
from pathlib import Path

REFERENCE = Path(__file__).resolve().parents[1] / "bench" / "reference"


def reference_module(name):
    """Loads bench/reference/<name>.py as a module of its own."""
    spec = importlib.util.spec_from_file_location(f"reference_{name}", REFERENCE / f"{name}.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module
