#pragma once
// Standard Base64 (RFC 4648 alphabet, padded), decoded strictly: nothing for any other text.
#include <optional>
#include <string_view>

#include "fw/invoke.hpp"

namespace fw {

std::optional<Bytes> base64_decode(std::string_view text);

}  // namespace fw
