"""The tools' installer of missing system libraries, run against stand-ins for apt-get, sudo and id."""
import shutil
import subprocess
from pathlib import Path

import pytest

HELPER = Path(__file__).resolve().parents[2] / "tools" / "lib" / "system-libraries.sh"
INSTALL = "install -y -q -o DPkg::Lock::Timeout=300"


def run_helper(tmp_path, pairs, user_id=0, with_apt=True):
    """Runs install_missing_libraries with only stand-ins on PATH; returns the process and the commands they saw."""
    tools = tmp_path / "bin"
    tools.mkdir()
    for name in ("awk", "grep"):
        (tools / name).symlink_to(shutil.which(name))
    log = tmp_path / "commands"
    stubs = {"id": f"echo {user_id}", "sudo": f'echo "sudo $*" >> {log}'}
    if with_apt:
        stubs["apt-get"] = f'echo "apt-get $*" >> {log}'
    for name, body in stubs.items():
        (tools / name).write_text(f"#!/bin/bash\n{body}\n")
        (tools / name).chmod(0o755)
    result = subprocess.run(["/bin/bash", "-c", f'source "{HELPER}"; install_missing_libraries "a test" "$@"', "-",
                             *pairs], capture_output=True, text=True, timeout=60, env={"PATH": str(tools)})
    return result, log.read_text().splitlines() if log.exists() else []


PRESENT = "libc.so.6=libc6"
ABSENT = ["libkestro-absent.so.1=kestro-absent1", "libkestro-gone.so.2=kestro-gone2"]


@pytest.mark.parametrize("pairs, user_id, commands", [
    ([PRESENT], 0, []),
    ([PRESENT, *ABSENT], 0, ["apt-get update -q", f"apt-get {INSTALL} kestro-absent1 kestro-gone2"]),
    ([ABSENT[1], PRESENT], 1000, ["sudo apt-get update -q", f"sudo apt-get {INSTALL} kestro-gone2"]),
])
def test_installs_only_the_packages_of_missing_libraries(tmp_path, pairs, user_id, commands):
    result, seen = run_helper(tmp_path, pairs, user_id)
    assert result.returncode == 0, result.stderr
    assert seen == commands


def test_without_apt_names_the_missing_libraries(tmp_path):
    result, seen = run_helper(tmp_path, [PRESENT, *ABSENT], with_apt=False)
    assert (result.returncode, seen) == (1, [])
    assert result.stderr == ("error: missing system libraries for a test: libkestro-absent.so.1 libkestro-gone.so.2; "
                             "install them with your package manager\n")
