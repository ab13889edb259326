/*
 * Wraps a promise in the command's resolver, hands the call to the dispatcher and turns whatever
 * comes back into a Reply.
 */
#include "tests/support/commands/dispatch_reply.hpp"

#include <chrono>
#include <future>
#include <memory>

#include "src/lib/commands/dispatcher.hpp"

namespace tembrio::testing {

Reply dispatch_reply(fw::AppHandle& app, const std::string& command, fw::Json body) {
  // The resolver's lambda shares ownership, so an answer that comes after the timeout still finds
  // a live promise to set.
  auto answered = std::make_shared<std::promise<Reply>>();
  fw::Invoke invoke{command,
                    std::move(body),
                    "main",
                    "main",
                    "app://localhost",
                    fw::Resolver([answered](bool ok, const fw::Json& value) {
                      answered->set_value({ok, value});
                    })};
  if (!invoke_handler(app, invoke)) return {false, "no such command: " + command};
  auto future = answered->get_future();
  // A timeout looks like a rejection to the caller: ok is false and value holds the text.
  if (future.wait_for(std::chrono::minutes(1)) != std::future_status::ready)
    return {false, "no answer in a minute"};
  return future.get();
}

}  // namespace tembrio::testing
