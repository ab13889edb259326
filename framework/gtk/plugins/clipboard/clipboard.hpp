#pragma once
// The clipboard plugin: reading the clipboard's text. Writing is not offered to pages.
#include <memory>

#include "fw/app.hpp"
#include "fw/plugins/clipboard.hpp"

namespace fw::plugins {

inline constexpr const char* kClipboardName = "clipboard-manager";

class ClipboardPlugin : public Plugin {
 public:
  std::string name() const override { return kClipboardName; }
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override;
};

}  // namespace fw::plugins
