#pragma once
// The web application compressed into the executable at build time (library tembrio_assets).
#include <memory>

#include "fw/context.hpp"

namespace tembrio {

std::shared_ptr<const fw::AssetProvider> embedded_assets();

}  // namespace tembrio
