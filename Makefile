# Entry points: `make run` starts the program against the local stand-in service; `make test` runs every suite.
# Both install whatever is missing first.
BUILD ?= build
# Tests and benchmarks drive the host over WebDriver, so they build with the test-only switches compiled in,
# in a folder of their own: the program in $(BUILD) (make run, make install) never carries them.
TEST_BUILD ?= build-test
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
export GDK_BACKEND := x11

.PHONY: all deps web build test-build run install uninstall test bench format lint clean

all: build

deps:
	@tools/scripts/install_deps.sh

web: deps
	@if [ -f web/package.json ]; then cd web && npm run --silent build; fi

build: web
	cmake -S . -B $(BUILD) -G Ninja -DTEMBRIO_TEST_HOOKS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

test-build: web
	cmake -S . -B $(TEST_BUILD) -G Ninja $(CMAKE_FLAGS) -DTEMBRIO_TEST_HOOKS=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

run: build
	@tools/scripts/run_app.sh

# Into the desktop, per user by default (no root): the program, its icon and the entry that takes
# tembrio:, webcal: and webcals: links and calendar files. `make uninstall PREFIX=...` takes it all out.
PREFIX ?= $(HOME)/.local
install: build
	@tools/scripts/desktop_install.sh install "$(PREFIX)" "$(BUILD)"

uninstall:
	@tools/scripts/desktop_install.sh uninstall "$(PREFIX)"

test bench: export TEMBRIO_BUILD := $(abspath $(TEST_BUILD))
test: test-build
	xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- tools/scripts/run_tests.sh

# Host against the bare WebKitGTK floor, the calendar-file reader against ical.js, the calendars page
# against a bare grid page, and 10,000 events of the computer's calendar store through the bridge against
# the command alone and against 1,000 events, and the main window with the agenda and five widgets against
# the main window alone (memory, idle CPU, requests per five minutes), and the palette from Ctrl+Alt+Space
# against the shortcuts dialog from "?", side by side; prints ratios. Also the first tray click to the
# agenda's content beside a second one, and the web app's main-thread CPU before its first service request.
# Each bench keeps its verdicts here; a failed bench does not stop the others, the closing table
# names it and fails the run.
bench: export BENCH_VERDICTS := $(abspath $(TEST_BUILD))/bench-verdicts.jsonl
bench: test-build
	rm -f $(BENCH_VERDICTS)
	-xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- node bench/run_bench.mjs
	-xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- \
	  standin/node_modules/.bin/tsx bench/device_calendar/run_device_calendar_bench.mjs
	-xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- \
	  standin/node_modules/.bin/tsx bench/widgets/run_widgets_bench.mjs
	-xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- \
	  standin/node_modules/.bin/tsx bench/agenda/run_agenda_bench.mjs
	-xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- \
	  standin/node_modules/.bin/tsx bench/palette/run_palette_bench.mjs
	-node bench/ics_parse.mjs
	-node bench/phrase_reading.mjs
	-cd web && ../standin/node_modules/.bin/tsx ../bench/calendar/run_calendar_bench.mts
	-cd web && ../standin/node_modules/.bin/tsx ../bench/startpath/run_startpath_bench.mts
	-standin/node_modules/.bin/tsx bench/standin/run_write_bench.mts
	node bench/verdict_table.mjs $(BENCH_VERDICTS) host widgets agenda palette ics calendars "start path"

# The four projects: the host's C++, the web app, the stand-in and the GUI tests (with the bench scripts).
NPM_PROJECTS := web standin tests/gui

format:
	find framework src tools tests bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i
	@for dir in $(NPM_PROJECTS); do (cd $$dir && npm run --silent format) || exit 1; done

# The host checks make test runs (clang-format, the include rule, clang-tidy over what changed), then
# each npm project's type check, lint and format check.
lint:
	python3 tools/scripts/check_host.py --build $(BUILD)
	cd web && npm run --silent checks
	@for dir in standin tests/gui; do \
	  (cd $$dir && npm run --silent typecheck && npm run --silent lint && npm run --silent format:check) || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
