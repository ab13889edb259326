#include "src/opened_files/arg_filter.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "src/opened_files/utf8_lossy.hpp"

namespace tembrio {

namespace {

bool ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

// As a URL parser reads its input: C0 controls and spaces around it dropped, tabs and line breaks inside
// removed.
std::string url_input(std::string_view arg) {
  const auto c0_or_space = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!arg.empty() && c0_or_space(arg.front())) arg.remove_prefix(1);
  while (!arg.empty() && c0_or_space(arg.back())) arg.remove_suffix(1);
  std::string input;
  std::copy_if(arg.begin(), arg.end(), std::back_inserter(input),
               [](char c) { return c != '\t' && c != '\n' && c != '\r'; });
  return input;
}

// The URL scheme in lower case: a letter, then letters, digits, "+", "-" or ".", then ":"; empty when the
// text does not begin with one.
std::string scheme_of(std::string_view input) {
  if (input.empty() || !ascii_alpha(input.front())) return {};
  for (std::size_t i = 1; i < input.size(); ++i) {
    const char c = input[i];
    if (c == ':') {
      std::string scheme(input.substr(0, i));
      std::transform(scheme.begin(), scheme.end(), scheme.begin(), ascii_lower);
      return scheme;
    }
    if (!ascii_alpha(c) && !std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
      return {};
  }
  return {};
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = ascii_lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "%XX" sequences decoded; a "%" that starts no such sequence stays as it is.
std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

bool single_dot(std::string_view segment) {
  return segment == "." || equals_ignoring_ascii_case(segment, "%2e");
}

bool double_dot(std::string_view segment) {
  return segment == ".." || equals_ignoring_ascii_case(segment, ".%2e") ||
         equals_ignoring_ascii_case(segment, "%2e.") || equals_ignoring_ascii_case(segment, "%2e%2e");
}

}  // namespace

bool has_ics_extension(std::string_view path) {
  const auto slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name == "..") return false;
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  return equals_ignoring_ascii_case(name.substr(dot + 1), "ics");
}

std::optional<std::string> file_url_to_path(std::string_view url) {
  std::string_view rest = url.substr(url.find(':') + 1);
  // A file URL treats "\" as "/"; the query and the fragment name no part of the path.
  std::string body(rest.substr(0, rest.find_first_of("?#")));
  std::replace(body.begin(), body.end(), '\\', '/');
  std::string_view view(body);
  if (view.starts_with("//")) {
    view.remove_prefix(2);
    const auto end = view.find('/');
    std::string host = percent_decode(view.substr(0, end));
    std::transform(host.begin(), host.end(), host.begin(), ascii_lower);
    if (!host.empty() && host != "localhost") return std::nullopt;
    view = end == std::string_view::npos ? std::string_view{} : view.substr(end);
  }
  if (view.starts_with('/')) view.remove_prefix(1);

  std::vector<std::string> segments;
  bool trailing_empty = false;
  for (std::size_t start = 0; start <= view.size();) {
    const auto end = std::min(view.find('/', start), view.size());
    const std::string_view segment = view.substr(start, end - start);
    const bool last = end == view.size();
    if (double_dot(segment)) {
      if (!segments.empty()) segments.pop_back();
      trailing_empty = last;
    } else if (single_dot(segment)) {
      trailing_empty = last;
    } else {
      std::string decoded = percent_decode(segment);
      if (!is_valid_utf8(decoded) || decoded.find('/') != std::string::npos ||
          decoded.find('\0') != std::string::npos)
        return std::nullopt;
      segments.push_back(std::move(decoded));
      trailing_empty = false;
    }
    start = end + 1;
  }
  std::string path;
  for (const auto& segment : segments) path += "/" + segment;
  if (path.empty() || trailing_empty) path += "/";
  return path;
}

std::optional<std::string> opened_file_filter(const std::filesystem::path& cwd, std::string_view arg) {
  if (arg.empty() || arg.front() == '-') return std::nullopt;
  std::string path;
  const std::string input = url_input(arg);
  const std::string scheme = scheme_of(input);
  if (scheme == "file") {
    auto local = file_url_to_path(input);
    if (!local) return std::nullopt;
    path = std::move(*local);
  } else if (scheme.empty() || scheme.size() == 1) {
    // No scheme, or a drive letter's: a plain path. Other schemes ("tembrio:", "webcal:", web links)
    // belong to the deep-link handling or to nobody.
    path = std::string(arg);
  } else {
    return std::nullopt;
  }
  if (!path.starts_with('/')) {
    if (!cwd.is_absolute()) return std::nullopt;
    path = (cwd / path).string();
  }
  // No file's name holds a NUL (a forwarded launch's text could), and a path that is not Unicode text
  // (from the argument or the directory) is one the web application could not hand back.
  if (!has_ics_extension(path) || path.find('\0') != std::string::npos || !is_valid_utf8(path))
    return std::nullopt;
  return path;
}

}  // namespace tembrio
