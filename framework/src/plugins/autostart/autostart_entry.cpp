/*
 * Builds, reads, writes and removes the desktop entry that starts the program at login. Switching
 * on takes three steps: entry_path picks the file, entry_text makes the contents through
 * exec_line, and enable puts them on disk. enable writes the text as given, so the checks in
 * entry_text have to come first. Nothing is remembered between calls, and is_enabled reads the
 * file afresh.
 */
#include "plugins/autostart/autostart_entry.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/posix/user_folders.hpp"

namespace fw::autostart {

namespace fs = std::filesystem;

namespace {

// Line breaks need no place here, as exec_line refuses control characters before it quotes.
constexpr std::string_view kReserved = " \t\"'\\><~|&;$*?#()`";

// Carriage return is trimmed too, since getline leaves it at the end of lines that finish in CR
// LF.
std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The bytes are read as unsigned char because UTF-8 bytes from 0x80 up would be negative in a
// signed char and pass for control characters.
bool has_control(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

// One argument for Exec: "%" doubled (field codes), quoted when it holds a reserved character, with
// the quoting escapes, and every backslash doubled once more for the string value itself.
std::string exec_argument(std::string_view arg) {
  std::string plain;
  for (char c : arg) {
    if (c == '%') plain += '%';
    plain += c;
  }
  // An empty argument goes on to the quoted form and comes out as "", otherwise it would vanish
  // from the line.
  if (!plain.empty() && plain.find_first_of(kReserved) == std::string::npos) return plain;
  std::string quoted = "\"";
  // Two layers of escaping are written at once: a$b becomes "a\\$b", which reads as "a\$b" after
  // the string value is unescaped and as a$b after unquoting. By the same rule one backslash
  // becomes four.
  for (char c : plain) {
    if (c == '"' || c == '`' || c == '$') {
      quoted += "\\\\";
    } else if (c == '\\') {
      quoted += "\\\\\\";
    }
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::optional<fs::path> entry_path(std::string_view identifier, const char* xdg_config_home,
                                   const char* home) {
  fs::path base;
  // An empty or relative value is treated like an unset one. With only HOME=/home/u, the
  // identifier org.demo gives /home/u/.config/autostart/org.demo.desktop.
  if (xdg_config_home != nullptr && fs::path(xdg_config_home).is_absolute()) {
    base = xdg_config_home;
  } else if (home != nullptr && fs::path(home).is_absolute()) {
    base = fs::path(home) / ".config";
  } else {
    return std::nullopt;
  }
  return base / "autostart" / (std::string(identifier) + ".desktop");
}

Result<std::string> exec_line(const std::vector<std::string>& command) {
  std::string line;
  for (const auto& arg : command) {
    if (has_control(arg)) return Error{"a start-up argument holds a control character"};
    if (!line.empty()) line += ' ';
    line += exec_argument(arg);
  }
  // Even an empty argument adds two quotes, so the line is empty only when the command list is.
  if (line.empty()) return Error{"no program to start"};
  return line;
}

Result<std::string> entry_text(std::string_view name, const std::vector<std::string>& command) {
  auto exec = exec_line(command);
  if (!exec) return exec.error();
  // A line break in the name would end the Name line and start another key.
  if (has_control(name)) return Error{"the program's name holds a control character"};
  std::string text = "[Desktop Entry]\nType=Application\nName=";
  text += name;
  text += "\nExec=" + exec.value() + "\nTerminal=false\n";
  return text;
}

// One Hidden=true in the group is enough, even after a Hidden=false. The same key in another group
// is skipped, and the value must be exactly "true" in lower case.
bool entry_enabled(std::string_view text) {
  std::istringstream lines{std::string(text)};
  std::string line;
  bool in_entry = false;
  while (std::getline(lines, line)) {
    const std::string_view current = trim(line);
    if (current.starts_with('[')) {
      in_entry = current == "[Desktop Entry]";
      continue;
    }
    if (!in_entry) continue;
    const auto equals = current.find('=');
    if (equals == std::string_view::npos || trim(current.substr(0, equals)) != "Hidden") continue;
    if (trim(current.substr(equals + 1)) == "true") return false;
  }
  return true;
}

bool is_enabled(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return entry_enabled(text);
}

Result<void> enable(const fs::path& path, std::string_view text) {
  if (auto folder = make_folders(path.parent_path()); !folder) return folder.error();
  // Written beside the entry and renamed over it, so a desktop reading at login never sees half an entry.
  const fs::path partial = path.string() + ".partial";
  // NOLINTBEGIN(cppcoreguidelines-owning-memory): a C file, closed on every path below
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (file == nullptr) return Error{"cannot write " + partial.string() + ": " + std::strerror(errno)};
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Kept before fclose, which may overwrite the reason fwrite failed.
  const int saved = errno;
  // fclose writes out what is still buffered, so a full disk may show only here.
  if (std::fclose(file) != 0 || !written) {
    // NOLINTEND(cppcoreguidelines-owning-memory)
    std::remove(partial.c_str());
    return Error{"cannot write " + partial.string() + ": " + std::strerror(written ? errno : saved)};
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    const int failed = errno;
    std::remove(partial.c_str());
    return Error{"cannot write " + path.string() + ": " + std::strerror(failed)};
  }
  return ok();
}

// Removing a file that is not there sets no error, so disabling twice succeeds.
Result<void> disable(const fs::path& path) {
  std::error_code error;
  fs::remove(path, error);
  if (error) return Error{"cannot remove " + path.string() + ": " + error.message()};
  return ok();
}

}  // namespace fw::autostart
