/*
 * Decides whether a launch argument is a link in one of the program's schemes. deep_link_of_launch
 * checks the argument count, and parse_deep_link checks the scheme, the characters and, after
 * "//", the authority. A failed check at any point gives nothing, with no reason attached.
 */
#include "plugins/deep_link/deep_link_rule.hpp"

#include <algorithm>
#include <cctype>

#include "ascii.hpp"

namespace fw::plugins {
namespace {

// Host and port of an authority ("user@host:port"); a host may be empty, as URLs of our own schemes allow.
bool valid_authority(std::string_view authority) {
  // The last "@" ends the user part: "user@host:8080" leaves host "host" and port "8080".
  auto at = authority.rfind('@');
  std::string_view hostport = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view host = hostport, port;
  // A bracketed host holds colons of its own, so the port is looked for after the "]": "[::1]:80"
  // gives host "[::1]" and port "80".
  if (!hostport.empty() && hostport.front() == '[') {
    auto close = hostport.find(']');
    if (close == std::string_view::npos) return false;
    host = hostport.substr(0, close + 1);
    std::string_view rest = hostport.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
    }
  } else if (auto colon = hostport.rfind(':'); colon != std::string_view::npos) {
    host = hostport.substr(0, colon);
    port = hostport.substr(colon + 1);
  }
  // Bracketed hosts skip this test because the brackets are themselves on the list.
  if (host.empty() || host.front() != '[') {
    constexpr std::string_view forbidden = " #%/:<>?@[\\]^|";
    if (host.find_first_of(forbidden) != std::string_view::npos) return false;
  }
  // At most five digits reach stoi, so it cannot overflow; 99999 gets that far and fails the range
  // check. An empty port, as in "host:", is accepted.
  if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  return port.empty() || std::stoi(std::string(port)) <= 65535;
}

}  // namespace

std::optional<std::string> parse_deep_link(std::string_view text, const std::vector<std::string>& schemes) {
  auto colon = text.find(':');
  if (colon == std::string_view::npos || !is_scheme(text.substr(0, colon))) return std::nullopt;
  std::string scheme = ascii_lower(text.substr(0, colon));
  if (std::none_of(schemes.begin(), schemes.end(),
                   [&](const std::string& s) { return ascii_lower(s) == scheme; }))
    return std::nullopt;
  // The rest keeps its letter case: "MyApp:Open" with the scheme "myapp" becomes "myapp:Open".
  std::string_view rest = text.substr(colon + 1);
  if (std::any_of(rest.begin(), rest.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return std::nullopt;
  if (!rest.empty() && (rest.front() == ' ' || rest.back() == ' ')) return std::nullopt;
  // Without "//" there is no authority to check, so "myapp:open" passes as it is.
  if (rest.substr(0, 2) == "//") {
    std::string_view after = rest.substr(2);
    if (!valid_authority(after.substr(0, after.find_first_of("/?#")))) return std::nullopt;
  }
  return scheme + ":" + std::string(rest);
}

std::optional<std::string> deep_link_of_launch(const std::vector<std::string>& arguments,
                                               const std::vector<std::string>& schemes) {
  // The first argument is the program path, so a link with any further argument beside it is not
  // taken.
  if (arguments.size() != 2) return std::nullopt;
  return parse_deep_link(arguments[1], schemes);
}

}  // namespace fw::plugins
