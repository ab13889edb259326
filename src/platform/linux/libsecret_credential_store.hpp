#pragma once
// The credential store on the desktop's Secret Service (libsecret), in the default keyring.
#include <chrono>
#include <memory>

#include "src/platform/credential_store.hpp"

namespace tembrio::platform {

// Each call waits at most `time_limit` for the keyring and then fails, so a locked, absent or hung
// keyring never freezes the caller. No unlock prompt is ever raised: a locked keyring is an error.
std::shared_ptr<CredentialStore> make_libsecret_credential_store(
    std::chrono::milliseconds time_limit = std::chrono::seconds(2));

}  // namespace tembrio::platform
