#!/usr/bin/env python3
"""The program `make run` and `make install` build never carries the test-only switches, whatever built
before it in the same folder."""
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def planned_configure(target, build, test_build, flags="-DTEMBRIO_FUZZ=OFF"):
    """The cmake configure line that `make <target>` would run."""
    out = subprocess.run(
        ["make", "-n", "-C", str(ROOT), target, f"BUILD={build}", f"TEST_BUILD={test_build}",
         f"CMAKE_FLAGS={flags}"],
        check=True, capture_output=True, text=True).stdout
    lines = [l for l in out.splitlines() if l.startswith("cmake -S")]
    assert len(lines) == 1, out
    return lines[0]


def hooked_sources(build):
    """The source files the build folder compiles with a test-only switch defined."""
    commands = subprocess.run(["ninja", "-C", str(build), "-t", "commands"],
                              check=True, capture_output=True, text=True).stdout
    return sorted({Path(m.group(1)).name
                   for line in commands.splitlines() if "TEST_HOOKS" in line
                   for m in [re.search(r" -c (\S+\.cpp)", line)] if m})


class BuildFolders(unittest.TestCase):
    def test_run_build_drops_hooks_left_by_a_test_build(self):
        with tempfile.TemporaryDirectory() as tmp:
            build, test_build = Path(tmp, "build"), Path(tmp, "build-test")
            # A test build's configuration left in the user's folder, as an older Makefile did.
            subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja",
                            "-DTEMBRIO_TEST_HOOKS=ON", "-DTEMBRIO_FUZZ=OFF"],
                           check=True, capture_output=True)
            self.assertIn("gtk_app.cpp", hooked_sources(build))
            line = planned_configure("build", build, test_build)
            subprocess.run(line, shell=True, check=True, capture_output=True, cwd=ROOT)
            cache = Path(build, "CMakeCache.txt").read_text()
            self.assertRegex(cache, r"TEMBRIO_TEST_HOOKS:BOOL=OFF")
            # The source that takes --automation (and every other) is compiled without the switches, so
            # the program refuses to be driven whatever was built in the folder before.
            self.assertEqual(hooked_sources(build), [])

    def test_tests_build_in_their_own_folder_with_hooks(self):
        line = planned_configure("test-build", "/x/build", "/x/build-test", "-DTEMBRIO_TEST_HOOKS=OFF")
        self.assertIn("-B /x/build-test", line)
        self.assertTrue(re.search(r"-DTEMBRIO_TEST_HOOKS=ON$", line), line)


if __name__ == "__main__":
    sys.exit(unittest.main())
