/*
 * Parses, prints and orders semantic versions. Parsing cuts the text from the right, build
 * metadata first, then the pre-release, then the three numbers, and rejects anything malformed.
 * Comparison relies on that validation: it assumes non-empty identifiers and numeric ones without
 * leading zeros.
 */
#include "fw/semver.hpp"

#include <charconv>
#include <utility>
#include <vector>

namespace fw {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ident_char(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}
// True for an empty string as well, so callers rule that out first.
bool all_digits(std::string_view s) {
  for (char c : s)
    if (!is_digit(c)) return false;
  return true;
}

// A numeric part: digits only, no leading zero unless it is "0".
bool read_number(std::string_view s, std::uint64_t& out) {
  if (s.empty() || !all_digits(s) || (s.size() > 1 && s[0] == '0')) return false;
  // from_chars also reports overflow, so a part above 18446744073709551615 makes the version
  // invalid instead of wrapping.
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
    if (id.empty()) return false;
    for (char c : id)
      if (!is_ident_char(c)) return false;
    if (numeric_rule && all_digits(id) && id.size() > 1 && id[0] == '0') return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

int compare_identifiers(std::string_view a, std::string_view b) {
  const bool a_num = all_digits(a), b_num = all_digits(b);
  if (a_num && b_num) {
    // Comparing lengths avoids converting to a number, so identifiers of any length work: "9"
    // ranks below "10".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;  // no leading zeros: longer is larger
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  }
  // A numeric identifier ranks below an alphanumeric one, so 1.0.0-1 comes before 1.0.0-alpha.
  if (a_num != b_num) return a_num ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

}  // namespace

Result<SemVer> parse_semver(std::string_view text) {
  Error bad{"`" + std::string(text) + "` is not a semantic version"};
  SemVer v;
  std::string_view rest = text;
  // '+' is split off before '-' because build metadata may contain a hyphen: in "1.0.0+a-b" there
  // is no pre-release.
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

int compare(const SemVer& a, const SemVer& b) {
  for (auto [x, y] : {std::pair{a.major, b.major}, std::pair{a.minor, b.minor}, std::pair{a.patch, b.patch}})
    if (x != y) return x < y ? -1 : 1;
  // A release outranks its own pre-releases. Build metadata is never compared, so 1.0.0+a equals
  // 1.0.0+b.
  if (a.pre_release.empty() || b.pre_release.empty()) {
    if (a.pre_release.empty() == b.pre_release.empty()) return 0;
    return a.pre_release.empty() ? 1 : -1;
  }
  std::string_view x = a.pre_release, y = b.pre_release;
  while (true) {
    const std::size_t xd = x.find('.'), yd = y.find('.');
    // For rc.2 against rc.10, "rc" ties, then "2" is shorter than "10" and the result is -1.
    if (int c = compare_identifiers(x.substr(0, xd), y.substr(0, yd)); c != 0) return c;
    if (xd == std::string_view::npos || yd == std::string_view::npos) {
      if ((xd == std::string_view::npos) == (yd == std::string_view::npos)) return 0;
      return xd == std::string_view::npos ? -1 : 1;  // fewer identifiers rank lower
    }
    x = x.substr(xd + 1);
    y = y.substr(yd + 1);
  }
}

}  // namespace fw
