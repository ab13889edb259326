#!/usr/bin/env bash
# Runs every suite, each writing a JUnit report into the test build folder's test-results, then prints the one summary line.
# Expects a display and a session bus (the Makefile runs it under xvfb-run and dbus-run-session).
#
# With six cores or more the suites run in three lanes side by side: the GUI tests on the real host, the
# browser tests, and the rest one after another at a lower priority (the host's tests and checks, the web
# app's checks and unit tests, the stand-in), so that the two timing-sensitive lanes keep their share of
# the machine. There each job's output is shown whole when it ends. On a smaller machine the jobs run in
# turn. TEST_LANES=1 forces the serial order, TEST_LANES=3 the lanes.
set -uo pipefail
cd "$(dirname "$0")/../.." || exit 1
build=${TEMBRIO_BUILD:-$PWD/build-test}
export TEMBRIO_BUILD=$build
export TEST_RESULTS=$build/test-results
rm -rf "$TEST_RESULTS"
mkdir -p "$TEST_RESULTS/logs" "$TEST_RESULTS/status"
export GDK_BACKEND=x11
cores=$(nproc)
lanes=${TEST_LANES:-$(((cores >= 6) ? 3 : 1))}

# One job: name, the reports (comma-separated, without .xml) it must write, the command. Its exit status
# and reports go to status/<name> for the summary, which counts a failed exit that no report shows.
job() {
  local name=$1 reports=$2
  shift 2
  local started=$SECONDS code
  if ((lanes == 1)); then
    echo "== $name"
    "$@"
    code=$?
  else
    echo "== $name started"
    "$@" >"$TEST_RESULTS/logs/$name.log" 2>&1
    code=$?
    # Whole logs, one at a time, so the lanes' lines never interleave.
    (
      flock 9
      echo "== $name"
      cat "$TEST_RESULTS/logs/$name.log"
    ) 9>"$TEST_RESULTS/logs/.lock"
  fi
  echo "$code $reports" >"$TEST_RESULTS/status/$name"
  echo "== $name: exit $code after $((SECONDS - started)) s"
}

# An npm project's CI script, writing $TEST_RESULTS/<report>.xml: dir, script, report.
npm_job() {
  (cd "$1" && JUNIT_FILE="$TEST_RESULTS/$3.xml" npm run --silent "$2")
}

has_script() { [[ -f $1/package.json ]] && grep -q "\"$2\":" "$1/package.json"; }

host_tests() {
  ctest --test-dir "$build" --output-on-failure --timeout 300 -j"$cores" --output-junit "$TEST_RESULTS/host.xml"
}

# clang-format, the include rule and clang-tidy over the host code; clang-tidy checks only what changed since
# it last passed in this build folder.
host_checks() {
  python3 tools/scripts/check_host.py --build "$build" --junit "$TEST_RESULTS/host-checks.xml"
}

# Everything but the GUI and the browser tests.
rest_jobs() {
  job host host host_tests
  job host-checks host-checks host_checks
  # The web app's static checks write web-checks.xml, its unit tests web.xml.
  if has_script web test:ci; then job web web,web-checks npm_job web test:ci web; fi
  if has_script standin test:ci; then job standin standin npm_job standin test:ci standin; fi
}
browser_jobs() {
  if has_script web test:ci:e2e; then job web-e2e web-e2e npm_job web test:ci:e2e web-e2e; fi
}
gui_jobs() {
  if has_script tests/gui test:ci; then job gui gui npm_job tests/gui test:ci gui; fi
}

if ((lanes == 1)); then
  rest_jobs
  browser_jobs
  gui_jobs
else
  echo "== $cores cores: the GUI tests, the browser tests and the rest side by side"
  gui_jobs &
  gui=$!
  browser_jobs &
  browser=$!
  (
    renice -n 10 -p "$BASHPID" >/dev/null
    rest_jobs
  ) &
  rest=$!
  wait "$gui" "$browser" "$rest"
fi

echo "== summary"
python3 tools/scripts/test_summary.py "$TEST_RESULTS"
