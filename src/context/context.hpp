#pragma once
// The application context: identity, the main window's configuration, plugin settings, the default
// icon and the embedded assets. Every value is fixed when the program is built.
#include <memory>
#include <string>
#include <string_view>

#include "fw/context.hpp"
#include "fw/result.hpp"
#include "src/context/semver.hpp"

namespace tembrio {

// Package information beyond what fw::Context carries.
struct AppIdentity {
  std::string product_name;
  SemVer version;
  std::string identifier;
  std::string description;
  std::string package_name;
};

fw::Result<AppIdentity> app_identity();

// The policy of every embedded page, behind the bridge that can read the API token: scripts only from
// our own origin, no plug-ins, no frames either way, no other base address. Which hosts a page may
// connect to depends on the service the web build talks to, so the build's own page adds that part
// (two policies both apply).
inline constexpr std::string_view kContentSecurityPolicy =
    "script-src 'self'; object-src 'none'; frame-src 'none'; frame-ancestors 'none'; base-uri 'none'; "
    "form-action 'none'";

fw::WindowConfig main_window_config();

// Settings of the deep-link and updater plugins, by plugin name.
fw::Result<fw::Json> plugin_settings();

// Builds the context; a failure is a defect of the build (a setting that does not parse).
fw::Result<fw::Context> try_generate_context(std::shared_ptr<const fw::AssetProvider> assets);

// As try_generate_context, but a failure writes one line to standard error and ends the process
// with exit code 101.
fw::Context generate_context(std::shared_ptr<const fw::AssetProvider> assets);

}  // namespace tembrio
