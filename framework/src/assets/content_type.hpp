#pragma once
// The content type an embedded asset is served with, chosen by its file extension.
#include <string>
#include <string_view>

namespace fw {

// "application/octet-stream" for an unknown or missing extension.
std::string content_type_for(std::string_view key);

}  // namespace fw
