/*
 * Decides at start-up whether this process becomes the running instance or hands its launch over
 * and ends. The lock decides: its holder listens on the socket and handles each launch on the main
 * thread, while a process that does not get it sends one message there. Releasing gives up both,
 * which a restart needs before the new process starts.
 */
#include "plugins/single_instance/single_instance.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/posix/command_line.hpp"

namespace fw::plugins {

using single_instance::Launch;
using single_instance::Peer;

// Options left empty get the real command line and a real process exit; a caller may supply its
// own functions instead.
SingleInstancePlugin::SingleInstancePlugin(SingleInstanceOptions options) : options_(std::move(options)) {
  if (!options_.command_line) options_.command_line = own_command_line;
  if (!options_.end_second_process) {
    options_.end_second_process = [] {
      std::fflush(nullptr);
      std::exit(0);
    };
  }
}

SingleInstancePlugin::~SingleInstancePlugin() { release(); }

Result<void> SingleInstancePlugin::initialize(AppHandle& app) {
  const std::string& identifier = app.context().identifier;
  if (identifier.empty()) return Error{"the single-instance plugin needs the application identifier"};
  auto paths = single_instance::instance_paths(identifier);
  if (!paths) return paths.error();
  auto lock = single_instance::try_lock(paths.value().lock);
  if (!lock) return lock.error();

  // An empty value is no error: it means that another process holds the lock.
  if (lock.value()) {
    auto listening = single_instance::listen_at(paths.value().socket);
    if (!listening) return listening.error();
    // The lock is kept only once listening works; if that fails, it is still local and ends with
    // this call.
    lock_ = std::move(*lock.value());
    auto callback = options_.on_second_instance;
    listener_ = std::make_unique<single_instance::LaunchListener>(
        std::move(listening).value(), [&app, callback](Launch launch, const std::shared_ptr<Peer>& peer) {
          // The peer hears back only after the launch has been handled, so its wait covers the handling.
          app.run_on_main_thread([&app, callback, launch = std::move(launch), peer] {
            app.present_with_startup_id(launch.startup_id);
            if (callback) callback(app, launch.arguments, launch.working_directory);
            app.present_with_startup_id("");
            peer->answer_handled();
          });
        });
    return ok();
  }

  Launch launch{own_working_directory(), options_.command_line(), app.startup_id()};
  auto message = single_instance::encode_launch(launch);
  Result<void> sent = message
                          ? single_instance::hand_over(paths.value().socket, message.value(), options_.limits)
                          : Result<void>(message.error());
  if (!sent) {
    // The launch is lost; say so instead of ending as if it had been handed over.
    std::cerr << identifier
              << ": could not hand this launch to the running instance: " << sent.error().message
              << std::endl;
  }
  options_.end_second_process();
  // Reached only when the supplied end function returns; the plugin then holds neither lock nor
  // listener.
  return ok();
}

void SingleInstancePlugin::release() {
  // The listener goes first. With the lock freed first, a new process could take it and set up its
  // socket while this one was still listening.
  listener_.reset();
  lock_.reset();
}

std::unique_ptr<Plugin> single_instance(SecondInstanceFn on_second_instance) {
  SingleInstanceOptions options;
  options.on_second_instance = std::move(on_second_instance);
  return single_instance(std::move(options));
}

std::unique_ptr<Plugin> single_instance(SingleInstanceOptions options) {
  return std::make_unique<SingleInstancePlugin>(std::move(options));
}

void release_single_instance(AppHandle& app) {
  // The cast gives null both for no plugin and for one of another type.
  if (auto* plugin = dynamic_cast<SingleInstancePlugin*>(app.plugin(kSingleInstanceName))) plugin->release();
}

}  // namespace fw::plugins
