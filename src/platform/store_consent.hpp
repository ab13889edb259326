#pragma once
// The user's consent to reading the computer's calendars: asked once, in a dialog of the desktop, and
// remembered in a small file of the program's data folder ("allow" or "deny"). Later requests answer
// from the file. Writing "deny" into it (or `withdraw_store_consent`) withdraws the consent; removing it
// makes the next request ask again.
#include <filesystem>

#include "fw/result.hpp"

namespace tembrio::platform {

enum class ConsentAnswer { Allow, DontAllow };

class ConsentPrompt {
 public:
  virtual ~ConsentPrompt() = default;
  // Shows the question and waits for the answer; fails when no dialog could be shown or answered.
  virtual fw::Result<ConsentAnswer> ask(const std::string& product_name) = 0;
};

enum class StoredConsent { Unasked, Allowed, Refused };

StoredConsent read_store_consent(const std::filesystem::path& record);
fw::Result<void> write_store_consent(const std::filesystem::path& record, ConsentAnswer answer);
fw::Result<void> withdraw_store_consent(const std::filesystem::path& record);

// What a recorded refusal means to a request: the background reads keep to it; the user's own press asks
// again, as this desktop has no settings page where the answer could be changed.
enum class AfterRefusal { Keep, AskAgain };

// True when the user allows access: from the record, else from the prompt, whose answer is then
// recorded. A prompt that fails answers false this once and records nothing. Callers of one process are
// served one at a time, so the user is never asked twice at once.
bool store_consent(const std::filesystem::path& record, ConsentPrompt& prompt,
                   const std::string& product_name, AfterRefusal after_refusal = AfterRefusal::Keep);

}  // namespace tembrio::platform
