#pragma once
// The answer of a plugin to an admitted command it does not carry, so the page learns why instead of
// meeting a generic "not found".
#include "fw/invoke.hpp"

namespace fw::plugins {

inline bool reject_unsupported(const Invoke& call) {
  call.resolver.reject(Json(call.command + " is not supported by this host"));
  return true;
}

}  // namespace fw::plugins
