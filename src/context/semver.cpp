/*
 * Converts between version text and its parts. Parsing cuts the optional parts off from the right,
 * build first and pre-release second, and then expects exactly three dotted numbers in what is
 * left. `to_string` joins the parts again, so text that parsed comes back unchanged.
 */
#include "src/context/semver.hpp"

#include <charconv>
#include <vector>

namespace tembrio {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ident_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}
// True for empty text as well, so callers rule that out first.
bool all_digits(std::string_view s) {
  for (char c : s)
    if (!is_digit(c)) return false;
  return true;
}

// A numeric part: digits only, no leading zero unless it is "0".
bool read_number(std::string_view s, std::uint64_t& out) {
  if (s.empty() || !all_digits(s) || (s.size() > 1 && s[0] == '0')) return false;
  // Digits alone do not guarantee a fit: a value above 18446744073709551615 is reported as out of
  // range and refused.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Dot-separated identifiers; numeric ones in a pre-release may not have leading zeros.
bool valid_identifiers(std::string_view s, bool numeric_rule) {
  if (s.empty()) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = s.find('.', start);
    std::string_view id =
        s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Catches a leading, doubled or trailing dot: after "a." the search resumes at the end of the
    // text and finds an empty identifier.
    if (id.empty()) return false;
    for (char c : id)
      if (!is_ident_char(c)) return false;
    // Refuses "01" but accepts "0" and "01a", which is not wholly numeric.
    if (numeric_rule && all_digits(id) && id.size() > 1 && id[0] == '0') return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

}  // namespace

fw::Result<SemVer> parse_semver(std::string_view text) {
  fw::Error bad{"`" + std::string(text) + "` is not a semantic version"};
  SemVer v;
  std::string_view rest = text;
  // The plus is handled before the dash because build text may contain dashes: in "1.0.0+a-b" the
  // dash belongs to the build part, not to a pre-release.
  if (auto plus = rest.find('+'); plus != std::string_view::npos) {
    v.build = std::string(rest.substr(plus + 1));
    if (!valid_identifiers(v.build, false)) return bad;
    rest = rest.substr(0, plus);
  }
  if (auto dash = rest.find('-'); dash != std::string_view::npos) {
    v.pre_release = std::string(rest.substr(dash + 1));
    if (!valid_identifiers(v.pre_release, true)) return bad;
    rest = rest.substr(0, dash);
  }
  std::uint64_t* parts[] = {&v.major, &v.minor, &v.patch};
  for (int i = 0; i < 3; ++i) {
    std::size_t dot = rest.find('.');
    if ((i < 2) == (dot == std::string_view::npos)) return bad;
    if (!read_number(rest.substr(0, dot), *parts[i])) return bad;
    rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
  }
  return v;
}

std::string to_string(const SemVer& v) {
  std::string out = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  if (!v.pre_release.empty()) out += "-" + v.pre_release;
  if (!v.build.empty()) out += "+" + v.build;
  return out;
}

}  // namespace tembrio
