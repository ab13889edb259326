/*
 * Matches a requested language against the installed voices and checks the form of a tag. Both
 * sides of a match are lower-cased, then compared whole and by the part before the first hyphen.
 * The form check stands apart: choose_voice does not call it and also takes tags that would fail
 * it.
 */
#include "src/speech/voice_choice.hpp"

#include <algorithm>

namespace tembrio::speech {

namespace {

// Language tags are ASCII, so ASCII lower-casing is the whole of it; other bytes stay as they are.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

std::string_view primary(std::string_view tag) { return tag.substr(0, tag.find('-')); }

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::size_t> choose_voice(const std::vector<Voice>& voices, std::string_view language) {
  const std::string wanted = lower(language);
  const std::string_view wanted_primary = primary(wanted);
  std::optional<std::size_t> fallback;
  for (std::size_t i = 0; i < voices.size(); ++i) {
    const std::string voice = lower(voices[i].language);
    if (voice == wanted) return i;
    // The scan goes on after a primary match, as a later voice may match exactly: "es-MX" against
    // es-ES, es-US, es-MX keeps index 0 but returns 2.
    if (!fallback && primary(voice) == wanted_primary) fallback = i;
  }
  return fallback;
}

bool is_language_tag(std::string_view tag) {
  if (tag.empty() || tag.size() > 35) return false;
  bool first = true;
  std::size_t start = 0;
  // With <=, a tag ending in a hyphen gets one more turn: "en-" leaves start at 3, its size, and
  // the empty subtag is refused. Otherwise start ends at size + 1.
  while (start <= tag.size()) {
    const std::size_t end = std::min(tag.find('-', start), tag.size());
    const std::string_view subtag = tag.substr(start, end - start);
    if (subtag.empty() || subtag.size() > 8) return false;
    if (first) {
      if (subtag.size() < 2 || !std::all_of(subtag.begin(), subtag.end(), is_letter)) return false;
    } else if (!std::all_of(subtag.begin(), subtag.end(),
                            [](char c) { return is_letter(c) || is_digit(c); })) {
      return false;
    }
    first = false;
    start = end + 1;
  }
  return true;
}

}  // namespace tembrio::speech
