#!/usr/bin/env bash
# Runs every suite, each writing a JUnit report into the test build folder's test-results, then prints the one summary line.
# Expects a display and a session bus (the Makefile runs it under xvfb-run and dbus-run-session).
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${TEMBRIO_BUILD:-$PWD/build-test}
export TEMBRIO_BUILD=$build
export TEST_RESULTS=$build/test-results
rm -rf "$TEST_RESULTS"
mkdir -p "$TEST_RESULTS"
export GDK_BACKEND=x11
unfinished=()

echo "== host (ctest)"
if ! ctest --test-dir "$build" --output-on-failure --timeout 300 -j"$(nproc)" \
  --output-junit "$TEST_RESULTS/host.xml"; then :; fi
[[ -f $TEST_RESULTS/host.xml ]] || unfinished+=(host)

# clang-format, the include rule and clang-tidy over the host code; clang-tidy checks only what changed since
# it last passed in this build folder.
echo "== host checks"
python3 tools/scripts/check_host.py --build "$build" --junit "$TEST_RESULTS/host-checks.xml" || true
[[ -f $TEST_RESULTS/host-checks.xml ]] || unfinished+=(host-checks)

# Each npm project with a "test:ci" script writes $TEST_RESULTS/<its name>.xml.
for dir in web standin tests/gui; do
  if [[ -f $dir/package.json ]] && grep -q '"test:ci"' "$dir/package.json"; then
    name=$(basename "$dir")
    echo "== $dir"
    (cd "$dir" && JUNIT_FILE="$TEST_RESULTS/$name.xml" npm run --silent test:ci) || true
    ls "$TEST_RESULTS/$name"*.xml >/dev/null 2>&1 || unfinished+=("$dir")
  fi
done

echo "== summary"
python3 tools/scripts/test_summary.py "$TEST_RESULTS" "${unfinished[@]}"
