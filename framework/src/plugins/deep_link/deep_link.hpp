#pragma once
// The deep-link plugin: the links in the configured schemes that started the program or reached it since,
// the "deep-link://new-url" event, and the "get_current" command.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fw/app.hpp"
#include "fw/plugins/deep_link.hpp"

namespace fw::plugins {

inline constexpr const char* kDeepLinkName = "deep-link";

// Managed by the plugin while it is registered.
class DeepLinks {
 public:
  explicit DeepLinks(std::vector<std::string> schemes) : schemes_(std::move(schemes)) {}

  // A launch that carries exactly one deep link tells every window; until the launch list has been
  // handed out it also replaces the current links, so a page that starts listening later still gets it.
  // Any other command line changes nothing. Returns whether it was a deep link.
  bool take_launch(AppHandle& app, const std::vector<std::string>& arguments);
  // The same rule for this process's own command line, before any window listens.
  void take_own_launch(const std::vector<std::string>& arguments);

  // What "get_current" answers: the current links the first time, null ever after, so a page that
  // reloads does not act on the links that started the process a second time.
  std::optional<std::vector<std::string>> take_current();
  std::optional<std::vector<std::string>> current() const;
  const std::vector<std::string>& schemes() const { return schemes_; }

 private:
  const std::vector<std::string> schemes_;
  mutable std::mutex mutex_;
  std::optional<std::vector<std::string>> current_;
  bool handed_out_ = false;
};

// Schemes from the plugin settings: {"desktop": {"schemes": [...]}}; a bare list or string is taken too.
std::vector<std::string> deep_link_schemes(const Json& settings);

class DeepLinkPlugin : public Plugin {
 public:
  std::string name() const override { return kDeepLinkName; }
  Result<void> initialize(AppHandle& app) override;
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override;
};

}  // namespace fw::plugins
