// The bridge's page-message reader on arbitrary text. Beyond not crashing: whatever it admits can be
// written back (as an answer, and as an event delivered to listeners) and read again to the same value,
// and every refusal is one of the bridge's texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/protocol.hpp"
#include "events/listeners.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto message = fw::bridge::parse_page_message(text);
  // A leading space takes the whole-message reading, which the usual call shape skips: the same answer.
  auto whole = fw::bridge::parse_page_message(" " + std::string(text));
  if (message.ok() != whole.ok()) __builtin_trap();
  if (!message && message.error().message != whole.error().message) __builtin_trap();
  if (message &&
      (message.value().command != whole.value().command || message.value().token != whole.value().token ||
       message.value().origin != whole.value().origin || message.value().body != whole.value().body))
    __builtin_trap();
  if (!message) {
    const std::string& refusal = message.error().message;
    if (!refusal.starts_with("invalid IPC message: ") && !refusal.starts_with("invalid args `"))
      __builtin_trap();
    return 0;
  }
  if (const auto* args = std::get_if<fw::Json>(&message.value().body)) {
    const std::string answer = fw::bridge::encode_answer(true, *args);
    auto again = fw::bridge::parse_page_message(R"({"c":"x","a":)" + args->dump() + "}");
    // Compared as text: a number past the range of a double is written as null, both times.
    if (!again || std::get<fw::Json>(again.value().body).dump() != args->dump()) __builtin_trap();
    if (fw::events::delivery_script({"main", "e", 1}, *args).empty() || answer.empty()) __builtin_trap();
  }
  return 0;
}
