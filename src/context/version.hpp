#pragma once
namespace tembrio {
// The product version the host was built as.
const char* version();
}  // namespace tembrio
