#pragma once
// The process plugin: "exit" with a code and "restart".
#include <memory>

#include "fw/app.hpp"
#include "fw/plugins/process.hpp"

namespace fw::plugins {

inline constexpr const char* kProcessName = "process";

class ProcessPlugin : public Plugin {
 public:
  std::string name() const override { return kProcessName; }
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override;
};

// The exit code of an "exit" call: `code`, an integer (0 when absent).
Result<int> exit_code_argument(const InvokeBody& body);

}  // namespace fw::plugins
