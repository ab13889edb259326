#pragma once
// The small modal dialog shown while the fingerprint reader waits: the reason as plain text, what to do,
// and Cancel. Opened and closed from any thread; the dialog itself lives on the windows' thread.
#include <functional>
#include <memory>
#include <string>

#include "src/platform/consent_verifier.hpp"

namespace tembrio::platform {

class TouchDialog {
 public:
  // Owned by `owner` while that window still exists, else a window of its own. `on_cancel` runs on the
  // windows' thread when the user cancels or closes the dialog (or its owner goes away) before close().
  TouchDialog(OwnerWindow owner, const std::string& reason, std::function<void()> on_cancel);
  ~TouchDialog();  // closes it; on_cancel no longer runs
  TouchDialog(const TouchDialog&) = delete;
  TouchDialog& operator=(const TouchDialog&) = delete;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace tembrio::platform
