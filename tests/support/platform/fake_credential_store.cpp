/*
 * Keeps the entries in a map, and passes each write, read and remove through begin(), which logs
 * the call and looks up a failure set for that kind of operation. One mutex covers entries,
 * failures and log, and an operation holds it from the logging to its end, so no other call can
 * slip in between. put() and entries() bypass both the log and the failures.
 */
#include "tests/support/platform/fake_credential_store.hpp"

namespace tembrio::platform {

void FakeCredentialStore::set_failure(Op op, std::optional<std::string> message) {
  std::lock_guard lock(mutex_);
  if (message) {
    failures_[op] = std::move(*message);
  } else {
    failures_.erase(op);
  }
}

void FakeCredentialStore::put(const std::string& target, const std::string& user, const std::string& secret) {
  std::lock_guard lock(mutex_);
  entries_[target] = Entry{user, secret};
}

std::map<std::string, FakeCredentialStore::Entry> FakeCredentialStore::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<FakeCredentialStore::Call> FakeCredentialStore::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

// Records the call; the caller holds the lock.
std::optional<fw::Error> FakeCredentialStore::begin(Op op, const std::string& target, std::string_view user) {
  calls_.push_back(Call{op, target, std::string(user)});
  auto failure = failures_.find(op);
  if (failure == failures_.end()) return std::nullopt;
  return fw::Error{failure->second};
}

fw::Result<void> FakeCredentialStore::write_entry(const std::string& target, std::string_view user,
                                                  std::string_view secret) {
  std::lock_guard lock(mutex_);
  // Returning here leaves the map untouched, so an older entry survives a failed write.
  if (auto failure = begin(Op::Write, target, user)) return *failure;
  // Like the Windows store, the target name alone identifies the entry.
  entries_[target] = Entry{std::string(user), std::string(secret)};
  return fw::ok();
}

fw::Result<std::optional<std::string>> FakeCredentialStore::read_entry(const std::string& target,
                                                                       std::string_view user) {
  std::lock_guard lock(mutex_);
  if (auto failure = begin(Op::Read, target, user)) return *failure;
  auto found = entries_.find(target);
  // A missing entry is a success with an empty optional, distinct from a failure. The user is
  // logged but not compared.
  if (found == entries_.end()) return std::optional<std::string>{};
  return std::optional<std::string>{found->second.secret};
}

fw::Result<void> FakeCredentialStore::remove_entry(const std::string& target, std::string_view user) {
  std::lock_guard lock(mutex_);
  if (auto failure = begin(Op::Remove, target, user)) return *failure;
  // Erasing an absent target does nothing, so a repeated remove succeeds as well.
  entries_.erase(target);
  return fw::ok();
}

}  // namespace tembrio::platform
