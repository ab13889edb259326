#pragma once
// Reading JSON text that comes from outside the host: nesting is bounded, so that no later walk over the
// value (writing it back, comparing, copying) can run out of stack, and a repeated object key is refused
// rather than silently keeping one of the two values.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/invoke.hpp"

namespace fw {

// The deepest nesting of arrays and objects a page's arguments may have.
inline constexpr std::size_t kMaxJsonDepth = 128;

struct JsonFault {
  enum class Kind { syntax, too_deep, repeated_key };
  Kind kind = Kind::syntax;
  std::string message;
  // The current key of each container open at the fault, outermost first ("" for an array).
  std::vector<std::string> path;
};

struct JsonRead {
  Json value;
  std::optional<JsonFault> fault;  // set when the text was refused; `value` is then discarded
};

// Parses `text`; the outermost array or object is depth 1.
JsonRead read_json(std::string_view text, std::size_t max_depth);

}  // namespace fw
