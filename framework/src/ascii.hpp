#pragma once
// ASCII text rules the framework applies to addresses, names and file extensions. They never depend on
// the process's locale, which the toolkit sets from the desktop.
#include <string>
#include <string_view>

namespace fw {

// 'A'-'Z' lowered; every other byte (UTF-8 included) as it is.
std::string ascii_lower(std::string_view text);

// A URL scheme: a letter, then letters, digits, '+', '-' or '.'.
bool is_scheme(std::string_view text);

// The lower-cased scheme before the first ':' of an address; empty when it has no valid one.
std::string scheme_of(std::string_view url);

}  // namespace fw
