// The device_calendar_events command without the page bridge: the real dispatcher on the desktop's calendar
// store, its reply written as JSON text as the bridge would send it. bench/device_calendar drives it side
// by side with the host: each line "<from> <to>" (epoch ms) on standard input is answered on standard
// output with "<ms> <events> <bytes> <peak growth KiB>", the peak taken over the call and the writing.
// Usage: bench_device_command <data folder>; the user's consent is written there first.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "fw/fake_app.hpp"
#include "src/device_calendar/device_calendar.hpp"
#include "src/platform/services.hpp"
#include "src/platform/store_consent.hpp"
#include "tests/support/commands/dispatch_reply.hpp"

namespace {

// One field of /proc/self/status in KiB ("VmRSS", "VmHWM").
std::int64_t status_kib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1));
  }
  return 0;
}

// Lowers the recorded peak to what is resident now, so the next reading is this call's peak.
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bench_device_command <data folder>\n";
    return 2;
  }
  fw::testing::FakeApp app;
  app.data_dir = argv[1];
  const auto consent = tembrio::platform::write_store_consent(
      app.app_data_dir() / tembrio::device_calendar::kConsentFile, tembrio::platform::ConsentAnswer::Allow);
  if (!consent) {
    std::cerr << consent.error().message << "\n";
    return 1;
  }
  app.state().manage<tembrio::platform::Services>(tembrio::platform::make_services());
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream range(line);
    double from = 0;
    double to = 0;
    if (!(range >> from >> to)) {
      std::cerr << "expected \"<from> <to>\": " << line << "\n";
      return 2;
    }
    reset_peak();
    const std::int64_t before = status_kib("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    auto reply =
        tembrio::testing::dispatch_reply(app, "device_calendar_events", {{"from", from}, {"to", to}});
    const std::string text = reply.value.dump();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!reply.ok) {
      std::cerr << "device_calendar_events failed: " << text << "\n";
      return 1;
    }
    std::cout << took.count() << ' ' << reply.value.size() << ' ' << text.size() << ' '
              << status_kib("VmHWM") - before << std::endl;
  }
  return 0;
}
