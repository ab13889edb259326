#pragma once
// Runs a command's slow platform work on the runtime's blocking pool and waits for it there, so worker
// threads stay free; work that ended abnormally answers with the runtime's description.
#include <utility>

#include "fw/app.hpp"
#include "fw/invoke.hpp"
#include "fw/result.hpp"

namespace tembrio::commands {

template <class F>
fw::Result<fw::Json> on_blocking_pool(fw::AppHandle& app, F work) {
  auto outcome = app.runtime().spawn_blocking(std::move(work)).get();
  if (!outcome) return outcome.error();
  return std::move(outcome).value();
}

}  // namespace tembrio::commands
