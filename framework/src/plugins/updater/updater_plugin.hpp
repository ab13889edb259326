#pragma once
// The updater's commands over the manifest, transport, signature and installer modules.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "fw/plugins/updater.hpp"
#include "fw/semver.hpp"
#include "plugins/updater/minisign.hpp"
#include "plugins/updater/transport.hpp"

namespace fw::updater {

struct UpdaterOptions {
  bool loopback_http = false;     // plain http to 127.0.0.1: test builds only
  std::string ca_file;            // tests: their own certificate authority instead of the system's
  std::filesystem::path program;  // tests: the program to replace; empty: this process's own
};

class UpdaterPlugin : public Plugin {
 public:
  explicit UpdaterPlugin(UpdaterOptions options) : options_(std::move(options)) {}
  std::string name() const override { return "updater"; }
  Result<void> initialize(AppHandle& app) override;
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override;

  // What the settings and options resolve to, fixed at initialisation; shared with running tasks.
  struct Setup {
    std::string endpoint;
    MinisignKey key;
    SemVer current;
    std::filesystem::path program;
    FetchOptions fetch;
  };

 private:
  UpdaterOptions options_;
  std::shared_ptr<const Setup> setup_;
  std::shared_ptr<std::atomic<bool>> busy_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace fw::updater
