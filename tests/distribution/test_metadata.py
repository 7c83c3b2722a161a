"""The installed distributions name the host binding they import, with a range that admits the one tested."""
from importlib import metadata

import pytest
from packaging.requirements import Requirement
from packaging.utils import canonicalize_name


@pytest.mark.parametrize("distribution", ["kestro-material-core", "kestro-kit-standin"])
def test_requires_the_binding_it_runs_on(distribution):
    requirements = [Requirement(line) for line in metadata.requires(distribution) or []]
    binding = [r for r in requirements if canonicalize_name(r.name) == "pyside6-essentials"]
    assert len(binding) == 1, f"{distribution} declares {requirements}"
    assert binding[0].specifier.contains(metadata.version("PySide6-Essentials"))
