#pragma once
// Reading a command's arguments: typed values out of JSON, records in object or array form, and the
// per-call reader that looks arguments up by key and words every failure the way the bridge does.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/invoke.hpp"
#include "fw/result.hpp"

namespace tembrio::args {

// A short description of a JSON value for error texts: `the string "abc"`, `the integer 7`, `an object`.
// Long strings are cut on a character boundary so the text stays small and valid UTF-8.
std::string describe(const fw::Json& value);

// "expected <expected> but got <description of found>"
fw::Error wrong_type(const fw::Json& found, std::string_view expected);

fw::Result<std::string> to_string(const fw::Json& value);
fw::Result<double> to_number(const fw::Json& value);  // any JSON number
fw::Result<bool> to_bool(const fw::Json& value);
fw::Result<std::uint32_t> to_u32(const fw::Json& value);  // a JSON integer in 0..4294967295
fw::Result<std::int64_t> to_i64(const fw::Json& value);   // a JSON integer in the signed 64-bit range

// The fields of one record, given as an object (by key; other keys ignored) or as an array holding
// exactly one value per field in the record's order.
class RecordFields {
 public:
  static fw::Result<RecordFields> open(const fw::Json& value, std::string_view record,
                                       std::initializer_list<std::string_view> fields);

  // A field that must be present and not null.
  template <class T>
  fw::Result<T> required(std::size_t index, fw::Result<T> (*convert)(const fw::Json&)) const {
    const fw::Json* v = slot(index);
    if (v == nullptr) return fw::Error{"missing field `" + std::string(fields_[index]) + "`"};
    return convert(*v);
  }

  // A field that may be absent or null.
  template <class T>
  fw::Result<std::optional<T>> optional(std::size_t index, fw::Result<T> (*convert)(const fw::Json&)) const {
    const fw::Json* v = slot(index);
    if (v == nullptr || v->is_null()) return std::optional<T>{};
    auto r = convert(*v);
    if (!r) return r.error();
    return std::optional<T>(std::move(r).value());
  }

 private:
  RecordFields(const fw::Json& value, std::vector<std::string_view> fields)
      : value_(&value), fields_(std::move(fields)) {}
  const fw::Json* slot(std::size_t index) const;

  const fw::Json* value_;
  std::vector<std::string_view> fields_;
};

// One call's arguments. Every failure comes back as the full invalid-arguments text (fw/args.hpp).
class CallArgs {
 public:
  CallArgs(std::string_view command, const fw::InvokeBody& body) : command_(command), body_(&body) {}

  std::string_view command() const { return command_; }
  const fw::InvokeBody& body() const { return *body_; }

  fw::Result<std::string> string(std::string_view key) const { return read(key, to_string); }
  fw::Result<double> number(std::string_view key) const { return read(key, to_number); }

  template <class T>
  fw::Result<T> record(std::string_view key, fw::Result<T> (*reader)(const fw::Json&)) const {
    return read(key, reader);
  }

  template <class T>
  fw::Result<std::vector<T>> list(std::string_view key, fw::Result<T> (*reader)(const fw::Json&)) const {
    auto v = lookup(key);
    if (!v) return v.error();
    const fw::Json& value = *v.value();
    if (!value.is_array()) return invalid(key, wrong_type(value, "a list").message);
    std::vector<T> out;
    out.reserve(value.size());
    for (const auto& item : value) {
      auto r = reader(item);
      if (!r) return invalid(key, r.error().message);
      out.push_back(std::move(r).value());
    }
    return out;
  }

 private:
  template <class T>
  fw::Result<T> read(std::string_view key, fw::Result<T> (*convert)(const fw::Json&)) const {
    auto v = lookup(key);
    if (!v) return v.error();
    auto r = convert(*v.value());
    if (!r) return invalid(key, r.error().message);
    return r;
  }
  fw::Result<const fw::Json*> lookup(std::string_view key) const;
  fw::Error invalid(std::string_view key, std::string_view reason) const;

  std::string_view command_;
  const fw::InvokeBody* body_;
};

}  // namespace tembrio::args
