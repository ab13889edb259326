#pragma once
// The texts of the dialog shown while the fingerprint reader waits, in the language the host's own
// surfaces use: English (US) for an English system locale, Spanish (Mexico) for every other one.
#include <string>
#include <string_view>

namespace tembrio::platform {

struct TouchPromptText {
  std::string instruction;
  std::string cancel;  // with its mnemonic
};

// `locale` as the environment names it ("en_GB.UTF-8", "C"); empty counts as not English.
TouchPromptText touch_prompt_text(std::string_view locale);

// The locale the messages are shown in: LC_ALL, else LC_MESSAGES, else LANG.
std::string messages_locale();

}  // namespace tembrio::platform
