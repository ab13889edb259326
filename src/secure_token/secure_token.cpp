#include "src/secure_token/secure_token.hpp"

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

}  // namespace

fw::Result<fw::Json> secure_token_save(fw::AppHandle& app, const std::string& token) {
  auto store = credential_store(app);
  if (!store) return store.error();
  auto written = store.value()->write(secure_token::kService, secure_token::kUser, token);
  if (!written) return written.error();
  return fw::Json(nullptr);
}

fw::Result<fw::Json> secure_token_read(fw::AppHandle& app) {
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
  auto store = credential_store(app);
  if (!store) return store.error();
  auto removed = store.value()->remove(secure_token::kService, secure_token::kUser);
  if (!removed) return removed.error();
  return fw::Json(nullptr);
}

}  // namespace tembrio::commands
