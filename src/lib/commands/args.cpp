/*
 * Turns JSON arguments into typed values or into error texts that say what was expected and what
 * came. CallArgs::lookup finds a value by key, a converter such as to_u32 checks and reads it, and
 * CallArgs::invalid wraps a failure with the key and command name. RecordFields does the same job
 * inside one record, where a field's position in the list given to open is the index used later.
 * Both readers keep pointers to the JSON they read, so it has to outlive them.
 */
#include "src/lib/commands/args.hpp"

#include <cmath>
#include <limits>

#include "fw/args.hpp"

namespace tembrio::args {

namespace {

constexpr std::size_t kQuotedLimit = 40;

// Longest prefix of `s` of at most `limit` bytes that does not split a UTF-8 sequence.
std::string_view utf8_prefix(std::string_view s, std::size_t limit) {
  if (s.size() <= limit) return s;
  // s[end] is the first byte left out. While it is a continuation byte the cut would fall inside a
  // character, so it moves back: with a three-byte character at bytes 39 to 41 and a limit of 40,
  // the prefix is 39 bytes.
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end);
}

std::string quote_for_message(std::string_view s) {
  std::string_view shown = utf8_prefix(s, kQuotedLimit);
  // Replacing invalid sequences keeps the text printable whatever the caller sent.
  std::string text = fw::Json(std::string(shown)).dump(-1, ' ', false, fw::Json::error_handler_t::replace);
  // The last byte of the dumped text is its closing quote, so the dots land inside the quotes, as
  // in "abc...".
  if (shown.size() < s.size()) text.insert(text.size() - 1, "...");
  return text;
}

}  // namespace

std::string describe(const fw::Json& value) {
  switch (value.type()) {
    case fw::Json::value_t::null:
      return "null";
    case fw::Json::value_t::boolean:
      return std::string("the boolean ") + (value.get<bool>() ? "true" : "false");
    case fw::Json::value_t::number_integer:
    case fw::Json::value_t::number_unsigned:
      return "the integer " + value.dump();
    case fw::Json::value_t::number_float:
      return "the number " + value.dump();
    case fw::Json::value_t::string:
      return "the string " + quote_for_message(value.get_ref<const std::string&>());
    case fw::Json::value_t::array:
      return "an array of " + std::to_string(value.size()) + (value.size() == 1 ? " value" : " values");
    case fw::Json::value_t::object:
      return "an object";
    case fw::Json::value_t::binary:
      return "binary data";
    case fw::Json::value_t::discarded:
      break;
  }
  return "an unreadable value";
}

fw::Error wrong_type(const fw::Json& found, std::string_view expected) {
  return fw::Error{"expected " + std::string(expected) + " but got " + describe(found)};
}

fw::Result<std::string> to_string(const fw::Json& value) {
  if (!value.is_string()) return wrong_type(value, "a string");
  return value.get<std::string>();
}

fw::Result<double> to_number(const fw::Json& value) {
  if (!value.is_number()) return wrong_type(value, "a number");
  // Integers are accepted too; beyond 2^53 they may be rounded to the nearest double.
  return value.get<double>();
}

fw::Result<bool> to_bool(const fw::Json& value) {
  if (!value.is_boolean()) return wrong_type(value, "a boolean");
  return value.get<bool>();
}

fw::Result<std::uint32_t> to_u32(const fw::Json& value) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  // The unsigned test has to come first, because is_number_integer is also true for unsigned
  // values. A float is refused even when whole, so 7.0 does not pass.
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v <= kMax) return static_cast<std::uint32_t>(v);
  } else if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    if (v >= 0 && static_cast<std::uint64_t>(v) <= kMax) return static_cast<std::uint32_t>(v);
  }
  return wrong_type(value, "a whole number from 0 to 4294967295");
}

fw::Result<std::int64_t> to_i64(const fw::Json& value) {
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    // Without this check 9223372036854775808 would turn negative in the cast.
    if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return static_cast<std::int64_t>(v);
  } else if (value.is_number_integer()) {
    return value.get<std::int64_t>();
  }
  return wrong_type(value, "a whole number in the signed 64-bit range");
}

fw::Result<RecordFields> RecordFields::open(const fw::Json& value, std::string_view record,
                                            std::initializer_list<std::string_view> fields) {
  std::string expected = std::string(record) + " as an object or an array";
  // The exact length is checked once here, which is what lets slot index an array without a bounds
  // check.
  if (value.is_array() && value.size() != fields.size()) {
    return fw::Error{"expected an array of " + std::to_string(fields.size()) + " values for " +
                     std::string(record) + " but got " + describe(value)};
  }
  if (!value.is_object() && !value.is_array()) return wrong_type(value, expected);
  return RecordFields(value, std::vector<std::string_view>(fields));
}

const fw::Json* RecordFields::slot(std::size_t index) const {
  // In array form every field is present, so a null element reaches the converter in required and
  // counts as absent only in optional. In object form a missing key gives a null pointer.
  if (value_->is_array()) return &(*value_)[index];
  auto it = value_->find(std::string(fields_[index]));
  return it == value_->end() ? nullptr : &*it;
}

fw::Result<const fw::Json*> CallArgs::lookup(std::string_view key) const {
  // A raw bytes body holds no JSON, so it gets its own message instead of the missing-key text. On
  // success the pointer leads into the body itself; nothing is copied.
  const auto* json = std::get_if<fw::Json>(body_);
  if (json == nullptr) {
    return invalid(key, "command " + std::string(command_) + " expected a value for key " + std::string(key) +
                            " but the IPC call used a bytes payload");
  }
  // A payload that is not an object has no keys at all.
  if (json->is_object()) {
    auto it = json->find(std::string(key));
    if (it != json->end()) return &*it;
  }
  return invalid(key, fw::args::missing_key_text(command_, key));
}

fw::Error CallArgs::invalid(std::string_view key, std::string_view reason) const {
  return fw::Error{fw::args::invalid_args_text(key, command_, reason)};
}

}  // namespace tembrio::args
