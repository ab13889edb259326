/*
 * Finds an asset's MIME type by cutting the key down to its last path segment, lowering what
 * follows the last dot there and scanning a fixed table for it.
 */
#include "assets/content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "ascii.hpp"

namespace fw {

std::string content_type_for(std::string_view key) {
  // Extensions are listed in lower case because the lookup compares exactly against a lowered key.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> kTypes{{
      {"html", "text/html"},       {"htm", "text/html"},
      {"css", "text/css"},         {"js", "text/javascript"},
      {"mjs", "text/javascript"},  {"json", "application/json"},
      {"map", "application/json"}, {"webmanifest", "application/manifest+json"},
      {"svg", "image/svg+xml"},    {"png", "image/png"},
      {"jpg", "image/jpeg"},       {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},        {"webp", "image/webp"},
      {"ico", "image/x-icon"},     {"woff2", "font/woff2"},
      {"woff", "font/woff"},       {"ttf", "font/ttf"},
      {"otf", "font/otf"},         {"wasm", "application/wasm"},
      {"txt", "text/plain"},       {"xml", "application/xml"},
  }};
  auto slash = key.rfind('/');
  // Dropping the directories first keeps a folder's dot from counting: "v1.2/readme" has no
  // extension, while "a/app.min.JS" yields "js".
  auto name = slash == std::string_view::npos ? key : key.substr(slash + 1);
  auto dot = name.rfind('.');
  // A name ending in a dot has nothing to look up.
  if (dot == std::string_view::npos || dot + 1 == name.size()) return "application/octet-stream";
  std::string ext = ascii_lower(name.substr(dot + 1));
  for (const auto& [e, type] : kTypes)
    if (e == ext) return std::string(type);
  return "application/octet-stream";
}

}  // namespace fw
