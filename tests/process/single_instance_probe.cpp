// A windowless program with the single-instance plugin. The running instance writes one JSON line per
// launch to $PROBE_LOG: {"own": [...]} for its own command line, {"cwd": ..., "args": [...], "startup_id":
// ...} for each launch handed over to it (the id it was asked to present a window with while handling it).
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

#include "fw/fake_app.hpp"
#include "platform/posix/command_line.hpp"
#include "plugins/single_instance/single_instance.hpp"

namespace {

// Main-thread work runs in order on the thread that calls serve(), as in the real event loop.
class ProbeApp : public fw::testing::FakeApp {
 public:
  using FakeApp::FakeApp;
  void run_on_main_thread(std::function<void()> work) override {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    ready_.notify_one();
  }
  std::string startup_id() const override {
    const char* id = std::getenv("DESKTOP_STARTUP_ID");
    return id != nullptr ? id : "";
  }
  void present_with_startup_id(std::string id) override { presenting = std::move(id); }
  std::string presenting;

  [[noreturn]] void serve() {
    for (;;) {
      std::function<void()> work;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !queue_.empty(); });
        work = std::move(queue_.front());
        queue_.pop_front();
      }
      work();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> queue_;
};

void log_line(const fw::Json& line) {
  const char* path = std::getenv("PROBE_LOG");
  if (path == nullptr) return;
  std::ofstream out(path, std::ios::app);
  out << line.dump(-1, ' ', false, fw::Json::error_handler_t::replace) << "\n";
}

}  // namespace

int main() {
  fw::Context context;
  const char* id = std::getenv("PROBE_ID");
  context.identifier = id != nullptr ? id : "test.tembrio.probe";
  ProbeApp app(context);

  auto plugin = fw::plugins::single_instance(
      [&app](fw::AppHandle&, const std::vector<std::string>& args, const std::string& cwd) {
        log_line({{"cwd", cwd}, {"args", args}, {"startup_id", app.presenting}});
      });
  auto started = plugin->initialize(app);
  if (!started) {
    std::cerr << started.error().message << std::endl;
    return 101;
  }
  log_line({{"own", fw::own_command_line()}});
  app.serve();
}
