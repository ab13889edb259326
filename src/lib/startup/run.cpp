/*
 * Starts the desktop program. run registers shared state, plugins and callbacks on a builder, gets
 * the context from a helper thread, adjusts it, builds the app and enters the event loop. Failures
 * on the way to the loop end in fail, which prints the reason and exits with code 101. From then
 * on, work arrives through the registered callbacks for setup, window events, commands and later
 * launches.
 */
#include "src/lib/startup/run.hpp"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string_view>

#include "fw/app.hpp"
#include "fw/plugins/clipboard.hpp"
#include "fw/plugins/deep_link.hpp"
#include "fw/plugins/notification.hpp"
#include "fw/plugins/opener.hpp"
#include "fw/plugins/placeholders.hpp"
#include "fw/plugins/process.hpp"
#include "fw/plugins/single_instance.hpp"
#include "src/context/context.hpp"
#include "src/context/embedded_assets.hpp"
#include "src/context/grants.hpp"
#include "src/lib/commands/dispatcher.hpp"
#include "src/lib/startup/second_instance.hpp"
#include "src/lib/startup/setup.hpp"
#include "src/lib/startup/window_events.hpp"
#include "src/opened_files/opened_files.hpp"
#include "src/platform/services.hpp"

namespace tembrio {

namespace {

// 8 * 1024 * 1024 is 8,388,608 bytes, the 8MiB that the thread-creation message below names;
// change both together.
constexpr std::size_t kContextStack = std::size_t{8} * 1024 * 1024;

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::exit(101);
}

// Lives on the stack of context_on_large_stack, which waits in the join while the thread uses it,
// so it needs no lock.
struct ContextJob {
  std::shared_ptr<const fw::AssetProvider> assets;
  std::optional<fw::Context> context;
};

// The thread's entry; data must point to a ContextJob that outlives the thread. Exceptions are
// caught here because one leaving a thread's entry function would terminate the process without
// this message.
void* build_context(void* data) {
  auto* job = static_cast<ContextJob*>(data);
  try {
    job->context = generate_context(job->assets);
    job->context->acl = grants_acl();
  } catch (...) {
    fail("the generated application context panicked during creation");
  }
  return nullptr;
}

// The context is built on its own thread with a large stack, and waited for at once.
fw::Context context_on_large_stack(std::shared_ptr<const fw::AssetProvider> assets) {
  ContextJob job{std::move(assets), std::nullopt};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // The pthread calls return their error number instead of setting errno, so it is kept for
  // strerror. The thread is created only once the stack size has been accepted.
  int error = pthread_attr_setstacksize(&attr, kContextStack);
  pthread_t thread{};
  if (error == 0) error = pthread_create(&thread, &attr, &build_context, &job);
  pthread_attr_destroy(&attr);
  if (error != 0) fail(std::string("unable to create thread with 8MiB stack: ") + std::strerror(error));
  // The join must come before job is read or goes out of scope, as the thread writes into it.
  pthread_join(thread, nullptr);
  if (!job.context) fail("the generated application context panicked during creation");
  return std::move(*job.context);
}

// Test-only: TEMBRIO_TEST_EXTRA_WINDOW=<label> opens one more hidden window with that label on the
// widget surface, so GUI tests can call from a window that is not "main".
void add_test_window([[maybe_unused]] fw::Context& context) {
#ifdef TEMBRIO_TEST_HOOKS
  const char* label = std::getenv("TEMBRIO_TEST_EXTRA_WINDOW");
  // An empty value counts as unset.
  if (label == nullptr || *label == '\0') return;
  fw::WindowConfig window;
  window.label = label;
  window.url = "index.html#/widget/1";
  window.title = label;
  window.width = 320;
  window.height = 240;
  window.visible = false;
  context.windows.push_back(std::move(window));
#endif
}

// The program a user runs does not start with unsandboxed web pages unless TEMBRIO_ALLOW_UNSANDBOXED=1
// allows it; test builds run wherever the tests do, with the warning.
void choose_sandbox_rule([[maybe_unused]] fw::Context& context) {
#ifndef TEMBRIO_TEST_HOOKS
  const char* allow = std::getenv("TEMBRIO_ALLOW_UNSANDBOXED");
  // Only the exact value "1" lifts the requirement; unset, empty or "true" all keep it.
  context.require_web_sandbox = allow == nullptr || std::string_view(allow) != "1";
#endif
}

}  // namespace

void run() {
  fw::Builder builder;
  builder.manage<OpenedFiles>();
  // Registered before the app is built; commands such as media_pause look this state up by its
  // type.
  builder.manage<platform::Services>(platform::make_services());
  builder.plugin(fw::plugins::single_instance(&handle_second_instance))
      .plugin(fw::plugins::deep_link())
      .plugin(fw::plugins::clipboard())
      .plugin(fw::plugins::opener({.open_clicked_links = true}))
      .plugin(fw::plugins::notification())
      .plugin(fw::plugins::process())
      .plugin(fw::plugins::placeholder("updater"))
      .plugin(fw::plugins::placeholder("global-shortcut"))
      .plugin(fw::plugins::placeholder("autostart"));
  builder
      .setup([](fw::AppHandle& app) {
        // The error is printed and also returned, so the framework still learns that setup failed.
        auto result = setup_app(app);
        if (!result) std::fprintf(stderr, "Failed to setup app: %s\n", result.error().message.c_str());
        return result;
      })
      .on_window_event(&handle_window_event)
      .invoke_handler(&invoke_handler);

  fw::Context context = context_on_large_stack(embedded_assets());
  // Both adjustments write into the context, so they must precede the move into build.
  add_test_window(context);
  choose_sandbox_rule(context);
  auto app = builder.build(std::move(context));
  if (!app) fail("error while building the app: " + app.error().message);
  app.value()->run();
  std::abort();  // not reached: the loop ends the process
}

}  // namespace tembrio
