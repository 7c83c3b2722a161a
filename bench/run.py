"""Benchmarks: compiled modules against the same classes written in Python.

Every bench_*.py module beside this file defines `cases()`, returning a list
of `Case`; each case times the same operation through each implementation in
this one process and prints the ratios side by side.

    tools/bench [name-filter]
"""
import gc
import importlib
import os
import pkgutil
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
sys.path.insert(0, str(Path(__file__).parent.parent))


@dataclass
class Case:
    """One operation; `compiled` is measured against each entry of `others`.
    Operations timed elsewhere (an import in a fresh process) give their
    seconds instead of callables."""
    name: str
    compiled: object  # callable, or seconds already measured
    others: dict = field(default_factory=dict)  # label -> callable, or seconds
    note: str = ""


def loop_size(fn, budget):
    """How many calls take about `budget` seconds."""
    number = 1
    while True:
        start = time.perf_counter()
        for _ in range(number):
            fn()
        if time.perf_counter() - start >= budget or number >= 1 << 24:
            return number
        number *= 4


def best_times(functions, budget=0.05, rounds=7):
    """Best time per call of each function, measured in alternating rounds so
    that drifts of the process (memory growth, pending deletions, a busy
    machine) reach every implementation alike."""
    sizes = [loop_size(fn, budget) for fn in functions]
    best = [float("inf")] * len(functions)
    gc.collect()
    gc.disable()
    try:
        for _ in range(rounds):
            for i, (fn, number) in enumerate(zip(functions, sizes)):
                start = time.perf_counter()
                for _ in range(number):
                    fn()
                best[i] = min(best[i], (time.perf_counter() - start) / number)
    finally:
        gc.enable()
    return best


def human(seconds):
    for unit, scale in (("s", 1), ("ms", 1e-3), ("us", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:8.2f} {unit}"
    return f"{seconds / 1e-9:8.1f} ns"


def quiet_offscreen_notices():
    """The offscreen platform reports each window feature it lacks; keep the table readable."""
    from PySide6.QtCore import qInstallMessageHandler

    previous = None

    def handler(mode, context, message):
        if message.startswith("This plugin does not support"):
            return
        if previous is not None:
            previous(mode, context, message)
        else:
            sys.stderr.write(message + "\n")

    previous = qInstallMessageHandler(handler)


def main(argv):
    from PySide6.QtWidgets import QApplication

    quiet_offscreen_notices()
    app = QApplication.instance() or QApplication([])  # noqa: F841 - widgets need it
    pattern = argv[1] if len(argv) > 1 else ""
    here = Path(__file__).parent
    modules = [info.name for info in pkgutil.iter_modules([str(here)]) if info.name.startswith("bench_")]
    print(f"{'case':58} {'compiled':>11}  ratios (other / compiled; above 1 means compiled is faster)")
    for module_name in sorted(modules):
        if pattern and pattern not in module_name:
            continue
        module = importlib.import_module(f"bench.{module_name}")
        print(f"-- {module_name[6:]}")
        for case in module.cases():
            if callable(case.compiled):
                compiled, *others = best_times([case.compiled, *case.others.values()])
            else:
                compiled, others = case.compiled, list(case.others.values())
            ratios = [f"{label} {other / compiled:6.2f}x" for label, other in zip(case.others, others)]
            print(f"{case.name:58} {human(compiled)}  {'  '.join(ratios)}  {case.note}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
