#pragma once
// Text rules shared by the credential store's implementations.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tembrio::platform {

// Number of UTF-16 code units of a UTF-8 text; none when the text is not valid UTF-8 (overlong forms,
// encoded surrogates, values past U+10FFFF and cut-off sequences are invalid).
std::optional<std::size_t> utf16_length(std::string_view utf8);

// Overwrites the bytes so a secret does not linger in freed memory, then empties the string.
void wipe(std::string& secret);
void wipe(void* bytes, std::size_t size);

}  // namespace tembrio::platform
