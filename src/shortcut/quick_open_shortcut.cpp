#include "src/shortcut/quick_open_shortcut.hpp"

namespace tembrio {

fw::Result<void> register_quick_open_shortcut(fw::AppHandle&) {
  return fw::Error{"global shortcut is not available in this build"};
}

}  // namespace tembrio
