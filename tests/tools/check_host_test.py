#!/usr/bin/env python3
"""The host checks refuse what they are there to refuse."""
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "scripts"))
import check_host  # noqa: E402


class IncludeRule(unittest.TestCase):
    cases = [
        # (file, include line, refused)
        ("src/tray/tray.cpp", '#include "fw/app.hpp"', False),
        ("src/tray/tray.cpp", '#include "src/badge/badge.hpp"', False),
        ("src/tray/tray.cpp", "#include <gtk/gtk.h>", False),
        ("src/tray/tray.cpp", '#include "../badge/badge.hpp"', True),
        ("src/tray/tray.cpp", '#include "framework/src/bridge/router.hpp"', True),
        ("src/tray/tray.cpp", '#include "bridge/router.hpp"', True),
        ("src/tray/tray.cpp", "#include <fw/app.hpp>", True),
        ("framework/src/bridge/router.cpp", '#include "bridge/protocol.hpp"', False),
        ("framework/src/bridge/router.cpp", '#include "src/context/context.hpp"', True),
        ("framework/include/fw/app.hpp", '#include "fw/result.hpp"', False),
        ("framework/include/fw/app.hpp", '#include "bridge/protocol.hpp"', True),
        ("tests/unit/framework/bridge_test.cpp", '#include "bridge/router.hpp"', False),
    ]

    def test_table(self):
        for path, line, refused in self.cases:
            with self.subTest(path=path, line=line):
                problems = check_host.include_problems(path, line + "\n")
                self.assertEqual(bool(problems), refused, problems)
                if problems:
                    self.assertTrue(problems[0].startswith(path + ":1: "))


class FormatCheck(unittest.TestCase):
    def test_names_the_unformatted_file_only(self):
        with tempfile.TemporaryDirectory() as folder:
            good = Path(folder) / "good.cpp"
            bad = Path(folder) / "bad.cpp"
            good.write_text("int answer() { return 42; }\n")
            bad.write_text("int   answer( ){return 42;}\n")
            # clang-format finds the project's style from the file's folder: give it the project's
            (Path(folder) / ".clang-format").write_text((check_host.ROOT / ".clang-format").read_text())
            problems = check_host.check_format([good, bad])
        self.assertEqual(len(problems), 1)
        self.assertIn("bad.cpp: not formatted", problems[0])


if __name__ == "__main__":
    unittest.main()
