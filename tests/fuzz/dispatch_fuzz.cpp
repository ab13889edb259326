// libFuzzer target over the command dispatcher and the argument and record readers.
// Input: a command name, a newline, then the body: "B" + raw bytes, "H" + a key (that key gets a 1 MiB
// string), or JSON text (text that does not parse is sent as raw bytes).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>

#include "fw/fake_app.hpp"
#include "src/lib/commands/dispatcher.hpp"
#include "src/lib/commands/records.hpp"

namespace {

fw::testing::FakeApp& app() {
  static fw::testing::FakeApp instance;
  return instance;
}

// Every reader must give a value or a reason, never throw or crash.
void read_records(const fw::Json& value) {
  (void)tembrio::read_tray_update(value);
  (void)tembrio::read_tray_badge(value);
  (void)tembrio::read_widget_window(value);
  (void)tembrio::read_stored_credential(value);
  if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      (void)tembrio::read_tray_update(item);
      (void)tembrio::read_widget_window(item);
    }
  }
}

fw::InvokeBody make_body(std::string_view rest) {
  if (!rest.empty() && rest[0] == 'B') return fw::Bytes(rest.begin() + 1, rest.end());
  if (!rest.empty() && rest[0] == 'H') {
    std::string huge(1 << 20, 'x');
    huge += "\xC3\xA9";
    return fw::Json{{std::string(rest.substr(1)), huge}};
  }
  fw::Json json = fw::Json::parse(rest.begin(), rest.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return fw::Bytes(rest.begin(), rest.end());
  read_records(json);
  return json;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  (void)tembrio::parse_stored_credential(input);
  std::size_t newline = input.find('\n');
  std::string name(input.substr(0, newline));
  std::string_view rest = newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);

  struct Answers {
    std::mutex mutex;
    std::condition_variable done;
    int count = 0;
  };
  auto answers = std::make_shared<Answers>();
  fw::Invoke call{name,
                  make_body(rest),
                  "main",
                  "main",
                  "app://localhost",
                  fw::Resolver([answers](bool ok, const fw::Json& value) {
                    // What the bridge will send must serialise, and a rejection is always a string.
                    (void)value.dump();
                    if (!ok && !value.is_string()) std::abort();
                    std::lock_guard lock(answers->mutex);
                    ++answers->count;
                    answers->done.notify_all();
                  })};
  if (tembrio::invoke_handler(app(), call)) {
    std::unique_lock lock(answers->mutex);
    if (!answers->done.wait_for(lock, std::chrono::seconds(5), [&] { return answers->count > 0; }))
      std::abort();
    if (answers->count != 1) std::abort();
  }
  return 0;
}
