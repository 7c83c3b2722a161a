"""Builds a reference module with Cython, the usual way such modules are compiled."""
import importlib
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "build" / "bench-cython"


def cython_module(reference_name):
    """Imports bench/reference/<name>.py compiled by Cython, as module `<name>_cy`."""
    source = ROOT / "bench" / "reference" / f"{reference_name}.py"
    OUT.mkdir(parents=True, exist_ok=True)
    copy = OUT / f"{reference_name}_cy.py"
    built = list(OUT.glob(f"{reference_name}_cy.*.so"))
    if not built or built[0].stat().st_mtime < source.stat().st_mtime:
        shutil.copyfile(source, copy)
        subprocess.run([sys.executable, "-m", "Cython.Build.Cythonize", "-i", "-3", "-q", copy.name], cwd=OUT,
                       check=True, stdout=subprocess.DEVNULL)
    if str(OUT) not in sys.path:
        sys.path.insert(0, str(OUT))
    return importlib.import_module(f"{reference_name}_cy")
