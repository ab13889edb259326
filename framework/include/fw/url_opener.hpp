#pragma once
// Opening an address with the desktop's default handler, for host code (the opener plugin offers it).
#include <string>

#include "fw/result.hpp"

namespace fw {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual Result<void> open_url(const std::string& url) = 0;
};

}  // namespace fw
