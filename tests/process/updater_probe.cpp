// A windowless program with the single-instance, updater and process plugins, for the updater's loopback
// tests. Built twice, as the installed program and as the package a test offers, told apart by the marker
// that `--version` prints. Without `--version` it takes the instance lock, checks the update address
// ($PROBE_ENDPOINT, key $PROBE_PUBKEY, certificate authority $PROBE_CA), installs what it finds over its
// own program file and restarts through the process plugin; each step is one JSON line on standard output.
// $PROBE_TWICE asks for a second installation while the first runs.
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <mutex>

#include "fw/fake_app.hpp"
#include "fw/plugin_call.hpp"
#include "fw/plugins/process.hpp"
#include "platform/posix/command_line.hpp"
#include "plugins/single_instance/single_instance.hpp"
#include "plugins/updater/updater_plugin.hpp"

#ifndef PROBE_MARKER
#error "PROBE_MARKER names this build of the probe"
#endif
#ifndef PROBE_VERSION
#error "PROBE_VERSION is this build's version"
#endif

namespace {

std::mutex out_mutex;
void say(const fw::Json& line) {
  std::lock_guard lock(out_mutex);
  std::cout << line.dump() << std::endl;
}

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Main-thread work runs in order on the thread that calls serve(); a restart ends the loop as the real
// event loop does: workers joined, then the plugins dropped (the lock with them), then the program run
// again from the path it was started from.
class ProbeApp : public fw::testing::FakeApp {
 public:
  using FakeApp::FakeApp;
  void run_on_main_thread(std::function<void()> work) override {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    ready_.notify_one();
  }
  fw::Result<void> emit_to(std::string_view window, std::string_view event,
                           const fw::Json& payload) override {
    say({{"window", window}, {"event", event}, {"payload", payload}});
    return fw::ok();
  }
  void exit(int code) override {
    run_on_main_thread([this, code] {
      exit_code = code;
      done_ = true;
    });
  }
  void restart() override {
    run_on_main_thread([this] {
      restarted = true;
      done_ = true;
    });
  }

  [[noreturn]] void serve() {
    while (!done_) {
      std::function<void()> work;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !queue_.empty(); });
        work = std::move(queue_.front());
        queue_.pop_front();
      }
      work();
    }
    runtime().shutdown();
    plugins.clear();
    if (restarted) fw::start_again(fw::own_program_file(), fw::own_command_line(), 101);
    std::exit(exit_code);
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
  bool done_ = false;
};

// Calls a plugin command and hands the answer to `then` on the main thread.
void call(ProbeApp& app, const std::string& plugin, const std::string& command, fw::Json args,
          const std::function<void(bool, const fw::Json&)>& then) {
  fw::Invoke invoke{"plugin:" + plugin + "|" + command,
                    std::move(args),
                    "main",
                    "main",
                    "app://localhost",
                    fw::Resolver([&app, then](bool ok, const fw::Json& value) {
                      app.run_on_main_thread([then, ok, value] { then(ok, value); });
                    })};
  if (!app.plugin(plugin)->handle(app, invoke, command, fw::Admission{true, {}}))
    then(false, "no such command");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--version") {
    std::cout << PROBE_MARKER << std::endl;
    return 0;
  }
  (void)fw::own_program_file();  // read at start, before an update replaces the file

  fw::Context context;
  context.identifier = env("PROBE_ID").empty() ? "test.tembrio.updater-probe" : env("PROBE_ID");
  context.version = PROBE_VERSION;
  context.plugins["updater"] = {{"endpoints", fw::Json::array({env("PROBE_ENDPOINT")})},
                                {"pubkey", env("PROBE_PUBKEY")}};
  ProbeApp app(context);
  app.plugins.push_back(fw::plugins::single_instance(
      [](fw::AppHandle&, const std::vector<std::string>& args, const std::string&) {
        say({{"handed_over", args}});
      }));
  app.plugins.push_back(std::make_unique<fw::updater::UpdaterPlugin>(
      fw::updater::UpdaterOptions{.loopback_http = true, .ca_file = env("PROBE_CA"), .program = {}}));
  app.plugins.push_back(fw::plugins::process());
  for (auto& plugin : app.plugins) {
    if (auto started = plugin->initialize(app); !started) {
      say({{"start_failed", started.error().message}});
      return 101;
    }
  }
  say({{"started", PROBE_MARKER}, {"pid", ::getpid()}, {"args", fw::own_command_line()}});

  call(app, "updater", "check", fw::Json::object(), [&app](bool ok, const fw::Json& handle) {
    say({{"check", ok ? handle : fw::Json{{"error", handle}}}});
    if (!ok || handle.is_null()) return app.exit(ok ? 0 : 2);
    const fw::Json args{{"rid", handle["rid"]}, {"onEvent", "probe-progress"}};
    call(app, "updater", "download_and_install", args, [&app](bool installed, const fw::Json& value) {
      say({{"installed", installed}, {"answer", value}});
      if (!installed) return app.exit(3);
      call(app, "process", "restart", fw::Json::object(), [](bool, const fw::Json&) {});
    });
    if (!env("PROBE_TWICE").empty())
      call(app, "updater", "download_and_install", args, [](bool ok2, const fw::Json& value) {
        say({{"second", ok2}, {"answer", value}});
      });
  });
  app.serve();
}
