/*
 * Parses JSON text through the library's SAX interface and builds the tree from its events. Open
 * containers sit on an explicit stack, and each finished value is stored directly in the container
 * on top. A callback that returns false ends the parse, and take then yields the recorded fault in
 * place of the partial tree.
 */
#include "fw/json_reader.hpp"

#include <vector>

namespace fw {

namespace {

// Builds the value as the library's own DOM builder does, without recursion, and stops at the first
// container past the bound or the first repeated key.
class BoundedBuilder final : public nlohmann::json_sax<Json> {
 public:
  explicit BoundedBuilder(std::size_t max_depth) : max_depth_(max_depth) {}

  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool v) override { return put(Json(v)); }
  bool number_integer(number_integer_t v) override { return put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
  bool string(string_t& v) override { return put(Json(std::move(v))); }
  bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    Json& object = *stack_.back();
    // Recorded before the duplicate test, so the fault's path includes the repeated key. For
    // {"a":[{"b":1,"b":2}]} the path is "a", "", "b".
    keys_.back() = k;
    if (object.contains(k)) return fail(JsonFault::Kind::repeated_key, "repeated key `" + k + "`");
    // Inserts a null under the key and remembers its address; the value that follows overwrites
    // it.
    slot_ = &object[k];
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    fault_ = JsonFault{JsonFault::Kind::syntax, e.what(), {}};
    return false;
  }

  JsonRead take() {
    if (fault_) return {Json(Json::value_t::discarded), std::move(fault_)};
    return {std::move(root_), std::nullopt};
  }

 private:
  bool fail(JsonFault::Kind kind, std::string message) {
    fault_ = JsonFault{kind, std::move(message), keys_};
    return false;
  }

  // Returns the address of the stored value so open can push it. Those pointers stay valid because
  // a container gains elements only while it is on top of the stack, when no pointer into it is
  // stacked.
  Json* place(Json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    *slot_ = std::move(value);
    return slot_;
  }

  bool put(Json value) {
    place(std::move(value));
    return true;
  }

  bool open(Json container) {
    // Tested before the push: with a bound of 2, [[1]] passes and the third bracket of [[[1]]]
    // fails. A bound of 0 admits only scalars.
    if (stack_.size() >= max_depth_)
      return fail(JsonFault::Kind::too_deep, "nesting deeper than " + std::to_string(max_depth_) + " levels");
    stack_.push_back(place(std::move(container)));
    keys_.emplace_back();
    return true;
  }

  bool close() {
    stack_.pop_back();
    keys_.pop_back();
    return true;
  }

  const std::size_t max_depth_;
  Json root_;
  std::vector<Json*> stack_;
  std::vector<std::string> keys_;  // the current key of each open container (empty for arrays)
  Json* slot_ = nullptr;
  std::optional<JsonFault> fault_;
};

}  // namespace

JsonRead read_json(std::string_view text, std::size_t max_depth) {
  BoundedBuilder builder(max_depth);
  // Strict mode makes text after the first value a syntax error.
  const bool parsed = Json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true);
  JsonRead read = builder.take();
  if (!parsed && !read.fault) read.fault = JsonFault{JsonFault::Kind::syntax, "not one JSON value", {}};
  return read;
}

}  // namespace fw
