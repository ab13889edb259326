#pragma once
// The per-user credential store: one secret text per (service, user) pair.
//
// The entries keep the shape that earlier runs of the product wrote into the Windows credential store, so
// an entry is named by its target "<user>.<service>" and carries the user as its user name. There the
// secret is UTF-16 text; here it is handed over as UTF-8, and the store keeps every Unicode text exact
// (embedded U+0000 included) as long as its UTF-16 form fits the credential blob limit.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "fw/result.hpp"

namespace tembrio::platform {

// Largest secret, in UTF-16 code units (2,560 bytes of credential blob).
inline constexpr std::size_t kMaxSecretUnits = 1280;
// Longest target name and user name, in UTF-16 code units.
inline constexpr std::size_t kMaxTargetUnits = 32767;
inline constexpr std::size_t kMaxUserUnits = 513;

// "<user>.<service>": the name an entry is found by.
std::string credential_target(std::string_view service, std::string_view user);

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // Creates or overwrites the entry. A secret that is not valid UTF-8 or that is longer than
  // kMaxSecretUnits UTF-16 code units is refused before the store is touched.
  fw::Result<void> write(std::string_view service, std::string_view user, std::string_view secret);
  // The stored text, or none when the pair has no entry. Any other problem is a failure.
  fw::Result<std::optional<std::string>> read(std::string_view service, std::string_view user);
  // Deletes the entry; a missing entry counts as success.
  fw::Result<void> remove(std::string_view service, std::string_view user);

  // Error texts never contain the secret.
 protected:
  // Called with a checked pair (and a checked secret) and its target name.
  virtual fw::Result<void> write_entry(const std::string& target, std::string_view user,
                                       std::string_view secret) = 0;
  virtual fw::Result<std::optional<std::string>> read_entry(const std::string& target,
                                                            std::string_view user) = 0;
  virtual fw::Result<void> remove_entry(const std::string& target, std::string_view user) = 0;
};

}  // namespace tembrio::platform
