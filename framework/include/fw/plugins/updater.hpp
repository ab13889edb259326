#pragma once
// The updater plugin: "check" reads the manifest at the settings' address ("updater" → "endpoints") and
// answers null or an update handle (a resource, freed with "plugin:resources|close"); "download",
// "install" and "download_and_install" fetch the package with progress on a channel, check its minisign
// signature against the settings' key ("updater" → "pubkey") and put it in place of the program. One
// download or installation at a time.
#include <memory>
#include <string_view>

#include "fw/app.hpp"

namespace fw::plugins {

std::unique_ptr<Plugin> updater();

// Whether a "pubkey" setting carries a minisign public key: Base64 of its two-line text.
Result<void> check_update_pubkey(std::string_view setting);

}  // namespace fw::plugins
