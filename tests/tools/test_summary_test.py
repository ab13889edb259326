#!/usr/bin/env python3
"""The closing line of make test counts every failure: failed cases, a missing report, and a job that
failed while its reports show nothing failed."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SUMMARY = Path(__file__).resolve().parents[2] / "tools" / "scripts" / "test_summary.py"


def report(*cases):
    body = "".join(
        f'<testcase name="{name}">' + ("<failure/>" if failed else "") + "</testcase>" for name, failed in cases
    )
    return f'<?xml version="1.0"?><testsuites><testsuite>{body}</testsuite></testsuites>'


class Summary(unittest.TestCase):
    def summarise(self, reports, statuses):
        with tempfile.TemporaryDirectory() as tmp:
            folder = Path(tmp)
            (folder / "status").mkdir()
            for name, text in reports.items():
                (folder / f"{name}.xml").write_text(text)
            for name, line in statuses.items():
                (folder / "status" / name).write_text(line + "\n")
            run = subprocess.run([sys.executable, str(SUMMARY), tmp], capture_output=True, text=True)
            return run.returncode, run.stdout.splitlines()[-1]

    def test_table(self):
        passing = report(("a", False), ("b", False))
        cases = [
            # (reports, job statuses, closing line)
            ({"gui": passing}, {"gui": "0 gui"}, "2 passed, 0 failed"),
            # A lint or format check that failed beside tests that all passed.
            ({"gui": passing}, {"gui": "1 gui"}, "2 passed, 1 failed"),
            # The failed exit is the failed case's: counted once.
            ({"gui": report(("a", False), ("b", True))}, {"gui": "1 gui"}, "1 passed, 1 failed"),
            # One of a job's two reports missing.
            ({"web": passing}, {"web": "1 web,web-checks"}, "2 passed, 1 failed"),
            ({}, {"standin": "1 standin"}, "0 passed, 1 failed"),
            ({"host": passing, "web-e2e": report(("c", True))}, {"host": "0 host", "web-e2e": "1 web-e2e"},
             "2 passed, 1 failed"),
        ]
        for reports, statuses, line in cases:
            with self.subTest(statuses=statuses):
                code, last = self.summarise(reports, statuses)
                self.assertEqual(last, line)
                self.assertEqual(code, 0 if line.endswith(" 0 failed") else 1)


if __name__ == "__main__":
    sys.exit(unittest.main())
