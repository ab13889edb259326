#pragma once
// An in-memory credential store for tests: every operation can be made to fail, and calls are recorded.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/platform/credential_store.hpp"

namespace tembrio::platform {

class FakeCredentialStore : public CredentialStore {
 public:
  enum class Op { Write, Read, Remove };

  struct Call {
    Op op;
    std::string target;
    std::string user;
    bool operator==(const Call&) const = default;
  };

  // Every later `op` fails with `message` until cleared with none.
  void set_failure(Op op, std::optional<std::string> message);
  // Puts an entry in place without going through the checks (for entries "written by someone else").
  void put(const std::string& target, const std::string& user, const std::string& secret);

  // The entries by target name, and what each holds.
  struct Entry {
    std::string user;
    std::string secret;
  };
  std::map<std::string, Entry> entries() const;
  std::vector<Call> calls() const;

 protected:
  fw::Result<void> write_entry(const std::string& target, std::string_view user,
                               std::string_view secret) override;
  fw::Result<std::optional<std::string>> read_entry(const std::string& target,
                                                    std::string_view user) override;
  fw::Result<void> remove_entry(const std::string& target, std::string_view user) override;

 private:
  std::optional<fw::Error> begin(Op op, const std::string& target, std::string_view user);

  mutable std::mutex mutex_;
  std::map<std::string, Entry> entries_;
  std::map<Op, std::string> failures_;
  std::vector<Call> calls_;
};

}  // namespace tembrio::platform
