"""Running code in a fresh host process: module start-up happens once per process."""
import os
import subprocess
import sys
import textwrap


def run_python(code, cwd=None):
    """Runs `code` (dedented) in a new interpreter, offscreen, and returns the finished process."""
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)], capture_output=True, text=True,
                          timeout=120, cwd=cwd, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
