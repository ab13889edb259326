#pragma once
// One call from a page to the host: name, body, caller, and the resolver that answers it exactly once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace fw {

using Json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// A JSON value (normally an object of named arguments) or the raw bytes the page sent.
using InvokeBody = std::variant<Json, Bytes>;

// Copies share one call. The first answer goes out, later ones are dropped; when the last copy goes away
// unanswered the call is rejected, so no page promise is left hanging. Safe to use from any thread: the
// sink carries the answer to the web view's own thread.
class Resolver {
 public:
  using Sink = std::function<void(bool ok, const Json& value)>;

  explicit Resolver(Sink sink) : shared_(std::make_shared<Shared>(std::move(sink))) {}

  void resolve(const Json& value) const { shared_->answer(true, value); }
  void reject(const Json& value) const { shared_->answer(false, value); }
  bool answered() const { return shared_->done.load(); }

 private:
  struct Shared {
    explicit Shared(Sink s) : sink(std::move(s)) {}
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared() {
      if (!done.load()) answer(false, Json("the command ended without an answer"));
    }
    void answer(bool ok, const Json& value) {
      if (done.exchange(true)) return;
      if (sink) sink(ok, value);
    }
    Sink sink;
    std::atomic<bool> done{false};
  };
  std::shared_ptr<Shared> shared_;
};

struct Invoke {
  std::string command;
  InvokeBody body;
  std::string window;   // label of the calling window
  std::string webview;  // label of the calling web view
  std::string origin;   // origin of the calling page, e.g. "app://localhost"
  Resolver resolver;
};

}  // namespace fw
