#!/usr/bin/env python3
"""Adds up the JUnit reports of every suite and prints one line: N passed, N failed.

Usage: test_summary.py <results folder>. The folder's status/<job> files (written by run_tests.sh) hold each
job's exit status and the reports it must have written: a job whose report is missing counts as one
failure, and so does a job that ended in failure while its reports show none (a format check or lint
that failed before or beside its tests).
"""
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def count(path):
    passed = failed = skipped = 0
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError:
        print(f"unreadable report: {path}", file=sys.stderr)
        return 0, 1, 0
    for case in root.iter("testcase"):
        kids = {child.tag for child in case}
        if kids & {"failure", "error"}:
            failed += 1
        elif "skipped" in kids:
            skipped += 1
        else:
            passed += 1
    return passed, failed, skipped


def jobs(folder):
    """(name, exit status, report stems) of every job that recorded one."""
    found = []
    for status in sorted((folder / "status").glob("*")):
        words = status.read_text().split()
        code = int(words[0]) if words and words[0].lstrip("-").isdigit() else 1
        reports = words[1].split(",") if len(words) > 1 else []
        found.append((status.name, code, reports))
    return found


def main():
    folder = Path(sys.argv[1])
    total = [0, 0, 0]
    failed_in = {}
    for report in sorted(folder.glob("*.xml")):
        p, f, s = count(report)
        print(f"  {report.stem}: {p} passed, {f} failed" + (f", {s} skipped" if s else ""))
        total = [total[0] + p, total[1] + f, total[2] + s]
        failed_in[report.stem] = f
    for name, code, reports in jobs(folder):
        missing = [r for r in reports if r not in failed_in]
        if missing:
            print(f"  {name}: no report {', '.join(missing)} (the suite did not finish)")
            total[1] += 1
        elif code != 0 and not any(failed_in[r] for r in reports):
            print(f"  {name}: ended with status {code}, a failure its reports do not show (see its output)")
            total[1] += 1
    line = f"{total[0]} passed, {total[1]} failed"
    if total[2]:
        line += f", {total[2]} skipped"
    print(line)
    return 1 if total[1] else 0


if __name__ == "__main__":
    sys.exit(main())
