#pragma once
// Bytes of unknown encoding as UTF-8 text: each ill-formed sequence becomes U+FFFD, one per maximal
// subpart (the Unicode recommendation web decoders follow). Nothing else changes: a byte-order mark and
// every line end stay as they were.
#include <string>
#include <string_view>

namespace tembrio {

std::string decode_utf8_lossy(std::string_view bytes);

// True when the bytes are well-formed UTF-8 throughout.
bool is_valid_utf8(std::string_view bytes);

}  // namespace tembrio
