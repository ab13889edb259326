/*
 * Reads an accelerator's text into modifier flags and a key symbol, or an error that quotes the
 * text. parse_accelerator cuts the text at each "+", takes all parts but the last as modifiers,
 * and has read_key translate the last. read_key also says whether the key is needed for typing,
 * which decides if the modifiers found are enough.
 */
#include "plugins/menu/accelerator.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace fw::plugins::menu {
namespace {

// tolower is undefined for negative values other than EOF, hence the unsigned char.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Returns at least one part and keeps empty ones: "Ctrl+" gives "Ctrl" and "". The parts are
// views, so the text must outlive them.
std::vector<std::string_view> split_on_plus(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    auto plus = text.find('+', start);
    parts.push_back(
        text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
    if (plus == std::string_view::npos) return parts;
    start = plus + 1;
  }
}

// Named keys: the name pages use (lower case) and the key symbol.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kNamedKeys = {{
    {"space", "space"},
    {"tab", "Tab"},
    {"enter", "Return"},
    {"return", "Return"},
    {"escape", "Escape"},
    {"esc", "Escape"},
    {"backspace", "BackSpace"},
    {"delete", "Delete"},
    {"del", "Delete"},
    {"insert", "Insert"},
    {"home", "Home"},
    {"end", "End"},
    {"pageup", "Page_Up"},
    {"pagedown", "Page_Down"},
    {"up", "Up"},
    {"down", "Down"},
    {"left", "Left"},
    {"right", "Right"},
    {"plus", "plus"},
    {"minus", "minus"},
    {"equal", "equal"},
    {"comma", "comma"},
    {"period", "period"},
    {"slash", "slash"},
}};

// Signs written as themselves ("Ctrl+,").
constexpr std::array<std::pair<char, std::string_view>, 6> kSigns = {{
    {',', "comma"},
    {'.', "period"},
    {'/', "slash"},
    {'-', "minus"},
    {'=', "equal"},
    {';', "semicolon"},
}};

struct Key {
  std::string name;
  bool typed;  // produces text when pressed alone
};

// The token must not be empty, which parse_accelerator checks first. A single character is handled
// apart, so "f" is the letter and does not reach the function-key test.
std::optional<Key> read_key(std::string_view token) {
  if (token.size() == 1) {
    auto c = static_cast<unsigned char>(token[0]);
    if (std::isalnum(c)) return Key{std::string(1, static_cast<char>(std::tolower(c))), true};
    for (auto [sign, name] : kSigns)
      if (sign == token[0]) return Key{std::string(name), true};
    return std::nullopt;
  }
  std::string name = lower(token);
  // The name has two or three characters here, so stoi gets one or two digits. "f12" gives "F12",
  // while "f0", "f01" and "f25" are refused.
  if (name.size() <= 3 && name[0] == 'f' && std::all_of(name.begin() + 1, name.end(), ::isdigit)) {
    int number = std::stoi(name.substr(1));
    if (number >= 1 && number <= 24 && name[1] != '0') return Key{"F" + std::to_string(number), false};
    return std::nullopt;
  }
  for (auto [page_name, symbol] : kNamedKeys)
    if (page_name == name) {
      // Editing and moving keys are typing too: Delete alone must keep deleting text.
      bool typed = symbol != "Escape";
      return Key{std::string(symbol), typed};
    }
  return std::nullopt;
}

}  // namespace

Result<Accelerator> parse_accelerator(std::string_view text) {
  auto quoted = "`" + std::string(text) + "`";
  if (text.empty()) return Error{"an accelerator cannot be empty"};
  auto parts = split_on_plus(text);
  Accelerator accelerator;
  // A lone key such as "F1" makes one part and skips the loop. A repeated modifier just sets its
  // flag again.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string modifier = lower(parts[i]);
    if (modifier == "cmdorctrl" || modifier == "commandorcontrol" || modifier == "ctrl" ||
        modifier == "control") {
      accelerator.ctrl = true;
    } else if (modifier == "alt" || modifier == "option") {
      accelerator.alt = true;
    } else if (modifier == "shift") {
      accelerator.shift = true;
    } else if (modifier == "super" || modifier == "meta" || modifier == "cmd" || modifier == "command") {
      accelerator.super = true;
    } else {
      // An empty part ends up here too: "Ctrl++" splits into "Ctrl", "" and "", and the middle one
      // is no modifier. The plus key has to be written "Ctrl+plus".
      return Error{"unknown modifier `" + std::string(parts[i]) + "` in accelerator " + quoted};
    }
  }
  std::string_view last = parts.back();
  if (last.empty()) return Error{"accelerator " + quoted + " has no key"};
  auto key = read_key(last);
  if (!key) return Error{"unknown key `" + std::string(last) + "` in accelerator " + quoted};
  // Shift is left out because Shift with a letter is still typing: "Shift+K" is refused,
  // "Shift+Alt+K" is accepted, and "Shift+F1" passes because F1 types nothing.
  if (key->typed && !accelerator.ctrl && !accelerator.alt && !accelerator.super)
    return Error{"accelerator " + quoted + " would take a key that typing needs"};
  accelerator.key = std::move(key->name);
  return accelerator;
}

}  // namespace fw::plugins::menu
