#pragma once
// Calls a native command through the real dispatcher and waits (at most a minute) for its answer.
#include <string>

#include "fw/app.hpp"
#include "fw/invoke.hpp"

namespace tembrio::testing {

struct Reply {
  bool ok;
  fw::Json value;  // the result, or the rejection text
};

Reply dispatch_reply(fw::AppHandle& app, const std::string& command, fw::Json body = fw::Json::object());

}  // namespace tembrio::testing
