#pragma once
// The opener plugin: opens addresses with the desktop's default handler, never through a shell, and only
// when the caller's admission allows the address.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/app.hpp"
#include "fw/plugins/opener.hpp"
#include "fw/url_opener.hpp"

namespace fw::plugins {

using UrlLauncher = std::function<Result<void>(const std::string& url)>;

// Host code reaches it as the fw::UrlOpener of the plugin named "opener"; that path opens any address it
// is given, so callers check what they pass.
class OpenerPlugin : public Plugin, public UrlOpener {
 public:
  OpenerPlugin(UrlLauncher launch, OpenerSettings settings)
      : launch_(std::move(launch)), settings_(settings) {}
  std::string name() const override { return "opener"; }
  std::string page_script() const override;
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override;
  Result<void> open_url(const std::string& url) override { return launch_(url); }

 private:
  UrlLauncher launch_;
  OpenerSettings settings_;
};

// Error "Not allowed to open url <url>" unless one pattern matches the whole address.
Result<void> check_url_allowed(const std::string& url, const std::vector<std::string>& allowed_patterns);

// The schemes a page may hand to the system by a click or by leaving its own origin.
bool is_external_link_scheme(std::string_view url);

}  // namespace fw::plugins
