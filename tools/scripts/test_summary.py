#!/usr/bin/env python3
"""Adds up the JUnit reports of every suite and prints one line: N passed, N failed."""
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

def main():
    folder = Path(sys.argv[1])
    missing = [s for s in sys.argv[2:]]
    total = [0, 0, 0]
    for report in sorted(folder.glob("*.xml")):
        p, f, s = count(report)
        print(f"  {report.stem}: {p} passed, {f} failed" + (f", {s} skipped" if s else ""))
        total = [total[0] + p, total[1] + f, total[2] + s]
    # A suite that crashed before writing its report counts as one failure.
    for name in missing:
        print(f"  {name}: no report (the suite did not finish)")
        total[1] += 1
    line = f"{total[0]} passed, {total[1]} failed"
    if total[2]:
        line += f", {total[2]} skipped"
    print(line)
    return 1 if total[1] else 0

if __name__ == "__main__":
    sys.exit(main())
