/*
 * Puts the same checks in front of the three storage calls that a subclass supplies: build the
 * target, check the names, then pass on. Lengths are counted in UTF-16 units although the texts
 * arrive as UTF-8, because the limits are set in those units. A failed check returns before the
 * subclass is called.
 */
#include "src/platform/credential_store.hpp"

#include "src/platform/credential_text.hpp"

namespace tembrio::platform {
namespace {

// Checks the pair the way the Windows store checks a generic credential's names.
fw::Result<void> check_names(std::string_view service, std::string_view user, const std::string& target) {
  // An empty part would still give a target, such as ".mail", so it is refused here.
  if (service.empty() || user.empty()) return fw::Error{"A credential needs a service and a user name."};
  const auto user_units = utf16_length(user);
  const auto target_units = utf16_length(target);
  if (!user_units || !target_units) return fw::Error{"A credential's service and user must be valid text."};
  if (*user_units > kMaxUserUnits) return fw::Error{"The credential's user name is too long."};
  // The target holds both names and the dot, so an overlong service is caught by this check.
  if (*target_units > kMaxTargetUnits) return fw::Error{"The credential's target name is too long."};
  return fw::ok();
}

}  // namespace

std::string credential_target(std::string_view service, std::string_view user) {
  std::string target;
  target.reserve(user.size() + 1 + service.size());
  // The user comes first: service "mail" and user "ann" give "ann.mail".
  target.append(user).append(".").append(service);
  return target;
}

fw::Result<void> CredentialStore::write(std::string_view service, std::string_view user,
                                        std::string_view secret) {
  const std::string target = credential_target(service, user);
  if (auto checked = check_names(service, user, target); !checked) return checked;
  const auto units = utf16_length(secret);
  if (!units) return fw::Error{"The secret is not valid Unicode text."};
  // Exactly 1,280 units pass. A character past U+FFFF counts as two, so 640 of those fill an
  // entry.
  if (*units > kMaxSecretUnits) {
    return fw::Error{"The secret is too long for the credential store (" + std::to_string(*units) +
                     " UTF-16 code units, at most " + std::to_string(kMaxSecretUnits) + ")."};
  }
  return write_entry(target, user, secret);
}

fw::Result<std::optional<std::string>> CredentialStore::read(std::string_view service,
                                                             std::string_view user) {
  const std::string target = credential_target(service, user);
  if (auto checked = check_names(service, user, target); !checked) return checked.error();
  auto found = read_entry(target, user);
  // Another program may have written bytes that are no text; the Windows store reports a bad encoding.
  if (found && found.value() && !utf16_length(*found.value())) {
    // The refused text is overwritten before it is released, and the error does not carry it.
    wipe(*found.value());
    return fw::Error{"The stored secret is not valid Unicode text."};
  }
  return found;
}

fw::Result<void> CredentialStore::remove(std::string_view service, std::string_view user) {
  const std::string target = credential_target(service, user);
  if (auto checked = check_names(service, user, target); !checked) return checked;
  return remove_entry(target, user);
}

}  // namespace tembrio::platform
