#pragma once
// The API token's entry in the credential store, and the three commands that keep it.
#include <string>
#include <string_view>

#include "fw/app.hpp"

namespace tembrio::secure_token {

inline constexpr std::string_view kService = "tembrio.api-token";
inline constexpr std::string_view kUser = "api-token";

}  // namespace tembrio::secure_token

namespace tembrio::commands {

// null once the token is stored (created or overwritten). When the store refuses it, the store's message,
// and the token is kept in this process for the rest of the run.
fw::Result<fw::Json> secure_token_save(fw::AppHandle& app, const std::string& token);
// The token a refused save kept for this run, else the stored token as a string, or null when there is none.
fw::Result<fw::Json> secure_token_read(fw::AppHandle& app);
// null once no token is stored, also when there was none; the run's token is forgotten in any case.
fw::Result<fw::Json> secure_token_clear(fw::AppHandle& app);

}  // namespace tembrio::commands
