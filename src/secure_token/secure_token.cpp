#include "src/secure_token/secure_token.hpp"

#include <optional>

#include "src/platform/credential_store.hpp"
#include "src/platform/credential_text.hpp"
#include "src/platform/services.hpp"

namespace tembrio::commands {
namespace {

fw::Result<platform::CredentialStore*> credential_store(fw::AppHandle& app) {
  auto* services = app.state_of<platform::Services>();
  if (services == nullptr || !services->credentials) {
    return fw::Error{"The credential store is not available."};
  }
  return services->credentials.get();
}

// The token of a save the store refused (no keyring, a locked one), kept in this process only, so the
// other windows of this run still find the session the main window has. Gone at exit.
class RunToken {
 public:
  RunToken() = default;
  RunToken(const RunToken&) = delete;
  RunToken& operator=(const RunToken&) = delete;
  ~RunToken() { forget(); }

  void keep(const std::string& token) {
    forget();
    token_ = token;
  }
  void forget() {
    if (token_) platform::wipe(*token_);
    token_.reset();
  }
  [[nodiscard]] const std::optional<std::string>& token() const { return token_; }

 private:
  std::optional<std::string> token_;
};

// The commands run on the main thread one at a time, so a lazily managed value needs no lock of its own.
RunToken& run_token(fw::AppHandle& app) {
  if (auto* held = app.state_of<RunToken>()) return *held;
  app.state().manage<RunToken>();
  return *app.state_of<RunToken>();
}

}  // namespace

fw::Result<fw::Json> secure_token_save(fw::AppHandle& app, const std::string& token) {
  auto& held = run_token(app);
  auto store = credential_store(app);
  auto written = store ? store.value()->write(secure_token::kService, secure_token::kUser, token)
                       : fw::Result<void>(store.error());
  if (!written) {
    // The save still fails (the next start will not find it), but this run keeps its session.
    held.keep(token);
    return written.error();
  }
  held.forget();
  return fw::Json(nullptr);
}

fw::Result<fw::Json> secure_token_read(fw::AppHandle& app) {
  if (const auto& held = run_token(app).token()) return fw::Json(*held);
  auto store = credential_store(app);
  if (!store) return store.error();
  auto found = store.value()->read(secure_token::kService, secure_token::kUser);
  if (!found) return found.error();
  if (!found.value()) return fw::Json(nullptr);
  fw::Json token(*found.value());
  platform::wipe(*found.value());
  return token;
}

fw::Result<fw::Json> secure_token_clear(fw::AppHandle& app) {
  run_token(app).forget();
  auto store = credential_store(app);
  if (!store) return store.error();
  auto removed = store.value()->remove(secure_token::kService, secure_token::kUser);
  if (!removed) return removed.error();
  return fw::Json(nullptr);
}

}  // namespace tembrio::commands
