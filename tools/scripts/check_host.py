#!/usr/bin/env python3
"""The static checks of the host code, written as one JUnit test case each so make test counts them.

- format: clang-format over every C++ file, nothing to change.
- includes: project headers are included one way, in quotes, from their root ("fw/...", "src/...",
  "tests/...", or a framework-private path inside the framework's own targets); never "../", never
  "framework/...", never <fw/...>; outside the framework and its tests, only the public door "fw/".
- tidy: clang-tidy over the framework and the program, every warning a failure. A translation unit is
  checked again only when it, a project header it includes, its compile command, .clang-tidy or the
  clang-tidy version changed since it last passed, so repeated runs check just the changed code.

Usage: check_host.py --build build [--junit report.xml] [--only format,includes,tidy]
"""
from __future__ import annotations

import argparse
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from xml.sax.saxutils import escape, quoteattr

ROOT = Path(__file__).resolve().parents[2]
CODE_DIRS = ["framework", "src", "tools", "tests", "bench"]
TIDY_DIRS = ("framework/", "src/")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def cpp_files() -> list[Path]:
    files = []
    for top in CODE_DIRS:
        base = ROOT / top
        if base.is_dir():
            files += [p for p in base.rglob("*") if p.suffix in (".cpp", ".hpp") and p.is_file()]
    return sorted(files)


def rel(path: Path) -> str:
    return path.relative_to(ROOT).as_posix()


def shown(path: Path) -> str:
    resolved = path.resolve()
    return rel(resolved) if resolved.is_relative_to(ROOT) else str(path)


# ---------------------------------------------------------------------------------------------- format
def check_format(files: list[Path]) -> list[str]:
    proc = subprocess.run(
        ["clang-format", "--dry-run", "--Werror", *map(str, files)],
        cwd=ROOT,
        capture_output=True,
        text=True,
    )
    if proc.returncode == 0:
        return []
    names = sorted({line.split(":", 1)[0] for line in proc.stderr.splitlines() if ": error:" in line})
    return [f"{shown(Path(n))}: not formatted (run make format)" for n in names] or [
        proc.stderr.strip()
    ]


# -------------------------------------------------------------------------------------------- includes
def include_problems(path: str, text: str) -> list[str]:
    """The include rule for one file; `path` is relative to the repository root."""
    in_framework = path.startswith("framework/")
    in_public = path.startswith("framework/include/")
    # The framework's own tests and probes may reach its private headers; the program may not.
    may_reach_private = in_framework or path.startswith("tests/")
    problems = []
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE_RE.match(line)
        if not match:
            continue
        bracket, name = match.groups()
        where = f"{path}:{number}: "
        if bracket == "<":
            if name.startswith(("fw/", "src/")):
                problems.append(where + f"project header <{name}> must be included in quotes")
            continue
        if name.startswith(("../", "./")) or "/../" in name:
            problems.append(where + f'"{name}" climbs folders; include it from its root')
        elif name.startswith("framework/"):
            problems.append(where + f'"{name}" spells the framework\'s folder; use "fw/..." (public headers)')
        elif in_framework and name.startswith("src/"):
            problems.append(where + f'the framework must not know the program: "{name}"')
        elif in_public and not name.startswith("fw/"):
            problems.append(where + f'a public header may include only public headers, not "{name}"')
        elif not may_reach_private and not name.startswith(("fw/", "src/", "tests/", "tools/")):
            if not (ROOT / path).parent.joinpath(name).is_file():
                problems.append(where + f'"{name}" is not a public header; outside the framework use "fw/..."')
    return problems


def check_includes(files: list[Path]) -> list[str]:
    problems = []
    for path in files:
        problems += include_problems(rel(path), path.read_text(encoding="utf-8", errors="replace"))
    return problems


# ------------------------------------------------------------------------------------------------ tidy
def ninja_deps(build: Path) -> dict[str, list[str]]:
    """Object file -> the files it was compiled from, as Ninja recorded them."""
    out = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True, text=True).stdout
    deps: dict[str, list[str]] = {}
    current = None
    for line in out.splitlines():
        if line and not line.startswith(" "):
            current = line.split(":", 1)[0]
            deps[current] = []
        elif line.strip() and current is not None:
            deps[current].append(line.strip())
    return deps


def output_of(command: str) -> str | None:
    words = shlex.split(command)
    for i, word in enumerate(words):
        if word == "-o" and i + 1 < len(words):
            return words[i + 1]
    return None


def check_tidy(build: Path, jobs: int) -> tuple[list[str], str]:
    db = json.loads((build / "compile_commands.json").read_text())
    deps = ninja_deps(build)
    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
    config = (ROOT / ".clang-tidy").read_bytes()
    file_hashes: dict[str, str] = {}

    def file_hash(name: str) -> str:
        if name not in file_hashes:
            try:
                file_hashes[name] = hashlib.sha256(Path(name).read_bytes()).hexdigest()
            except OSError:
                file_hashes[name] = "missing"
        return file_hashes[name]

    cache_path = build / "clang-tidy-passed.json"
    try:
        passed: dict[str, str] = json.loads(cache_path.read_text())
    except (OSError, ValueError):
        passed = {}

    todo = []
    for entry in db:
        source = Path(entry["file"]).resolve()
        try:
            name = rel(source)
        except ValueError:
            continue
        if not name.startswith(TIDY_DIRS):
            continue
        key = hashlib.sha256()
        for part in (version.encode(), config, entry["command"].encode(), file_hash(str(source)).encode()):
            key.update(part)
        obj = output_of(entry["command"])
        headers = deps.get(obj, []) if obj else []
        if obj and obj not in deps:
            key.update(b"no-deps")  # never built: its headers are unknown, so it cannot be skipped later
        for header in sorted(headers):
            path = (build / header).resolve() if not os.path.isabs(header) else Path(header)
            if str(path).startswith(str(ROOT)) and "/node_modules/" not in str(path):
                key.update(str(path).encode() + file_hash(str(path)).encode())
        digest = key.hexdigest()
        if passed.get(name) != digest:
            todo.append((name, str(source), digest, bool(headers)))

    def run(item):
        name, source, digest, known = item
        proc = subprocess.run(
            ["clang-tidy", "-p", str(build), "--quiet", source], capture_output=True, text=True, cwd=ROOT
        )
        warnings = [l for l in proc.stdout.splitlines() if re.search(r": (warning|error): ", l)]
        return name, digest, known, proc.returncode, warnings

    problems = []
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        for name, digest, known, code, warnings in pool.map(run, todo):
            if warnings or code != 0:
                problems += warnings or [f"{name}: clang-tidy exited with {code}"]
                passed.pop(name, None)
            elif known:
                passed[name] = digest
    cache_path.write_text(json.dumps(passed, indent=0, sort_keys=True))
    unique = sorted(set(problems))
    return unique, f"{len(todo)} of the translation units changed since they last passed were checked"


# ----------------------------------------------------------------------------------------------- main
def junit(results: list[tuple[str, list[str], float, str]]) -> str:
    failures = sum(1 for _, problems, _, _ in results if problems)
    cases = []
    for name, problems, seconds, info in results:
        head = f'    <testcase classname="host checks" name={quoteattr(name)} time="{seconds:.3f}"'
        if problems:
            body = escape("\n".join(problems))
            cases.append(f"{head}>\n      <failure message={quoteattr(name + ' failed')}>{body}</failure>\n    </testcase>")
        else:
            cases.append(f"{head}>\n      <system-out>{escape(info)}</system-out>\n    </testcase>")
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<testsuites name="host checks" tests="{len(results)}" failures="{failures}">\n'
        f'  <testsuite name="host checks" tests="{len(results)}" failures="{failures}">\n'
        + "\n".join(cases)
        + "\n  </testsuite>\n</testsuites>\n"
    )


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--junit")
    parser.add_argument("--only", default="format,includes,tidy")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    build = (ROOT / args.build).resolve() if not os.path.isabs(args.build) else Path(args.build)
    wanted = args.only.split(",")
    files = cpp_files()
    results = []
    for name in ("format", "includes", "tidy"):
        if name not in wanted:
            continue
        started = time.monotonic()
        info = f"{len(files)} files"
        if name == "format":
            problems = check_format(files)
        elif name == "includes":
            problems = check_includes(files)
        else:
            problems, info = check_tidy(build, args.jobs)
        results.append((name, problems, time.monotonic() - started, info))
        mark = "✗" if problems else "✓"
        print(f"{mark} {name} ({time.monotonic() - started:.1f} s; {info})")
        for problem in problems:
            print("  " + problem)
    if args.junit:
        Path(args.junit).write_text(junit(results))
    return 1 if any(problems for _, problems, _, _ in results) else 0


if __name__ == "__main__":
    sys.exit(main())
