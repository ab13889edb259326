#pragma once
// The single-instance plugin: the first process of the program takes launches, every later one hands its
// command line and working directory over and ends with code 0 before any window exists.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/app.hpp"
#include "fw/plugins/single_instance.hpp"
#include "platform/posix/instance_channel.hpp"

namespace fw::plugins {

inline constexpr const char* kSingleInstanceName = "single-instance";

struct SingleInstanceOptions {
  SecondInstanceFn on_second_instance;
  // This process's arguments, the program path first.
  std::function<std::vector<std::string>()> command_line;
  // How a second process ends after its hand-over, failed or not: with code 0.
  std::function<void()> end_second_process;
  single_instance::HandOverLimits limits;
};

class SingleInstancePlugin : public Plugin {
 public:
  explicit SingleInstancePlugin(SingleInstanceOptions options);
  ~SingleInstancePlugin() override;

  std::string name() const override { return kSingleInstanceName; }
  Result<void> initialize(AppHandle& app) override;

  // Gives up the lock and the socket, so that a program started after this call becomes the running
  // instance even while this process is still ending. Idempotent.
  void release();

 private:
  SingleInstanceOptions options_;
  single_instance::UniqueFd lock_;
  std::unique_ptr<single_instance::LaunchListener> listener_;
};

std::unique_ptr<Plugin> single_instance(SingleInstanceOptions options);

// Releases the registered single-instance plugin's lock; nothing when there is none.
void release_single_instance(AppHandle& app);

}  // namespace fw::plugins
