#pragma once
// Stand-ins for pieces that land with other changes (the dispatcher, the context, the asset table and
// the main window's show routine). Removed when those arrive.
#include <memory>

#include "fw/app.hpp"

namespace tembrio {

bool invoke_handler(fw::AppHandle& app, fw::Invoke& call);
fw::Context generate_context(std::shared_ptr<const fw::AssetProvider> assets);
std::shared_ptr<const fw::AssetProvider> embedded_assets();
void show_main_window(fw::AppHandle& app);

}  // namespace tembrio
