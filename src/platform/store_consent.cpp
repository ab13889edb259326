/*
 * Decides whether the calendars may be read from a one-word record file, and turns to the prompt
 * when the record holds no usable answer or when a refusal may be asked again. One process-wide
 * mutex is held across reading, asking and writing, so a caller that had to wait finds the answer
 * the previous one recorded. Reading or writing the record directly takes no lock.
 */
#include "src/platform/store_consent.hpp"

#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

namespace tembrio::platform {
namespace {

constexpr const char* kAllow = "allow";
constexpr const char* kDeny = "deny";

std::mutex& asking() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

StoredConsent read_store_consent(const std::filesystem::path& record) {
  std::ifstream in(record);
  std::string word;
  // A missing, unopenable or blank file counts as not asked yet; extraction drops surrounding
  // whitespace, so "allow\n" compares equal to "allow".
  if (!in || !(in >> word)) return StoredConsent::Unasked;
  if (word == kAllow) return StoredConsent::Allowed;
  if (word == kDeny) return StoredConsent::Refused;
  return StoredConsent::Unasked;  // unreadable content: ask again rather than guess
}

fw::Result<void> write_store_consent(const std::filesystem::path& record, ConsentAnswer answer) {
  std::error_code error;
  std::filesystem::create_directories(record.parent_path(), error);
  if (error) return fw::Error{"The data folder could not be created: " + error.message()};
  // Written beside and renamed over, so a reader never sees half a record.
  auto partial = record;
  // Extends the file name itself, so the partial file stays in the record's folder and the rename
  // need not cross file systems.
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::trunc);
    out << (answer == ConsentAnswer::Allow ? kAllow : kDeny) << '\n';
    // Buffered output may fail only when flushed, so this check must precede the rename that
    // replaces the old record.
    if (!out.flush()) return fw::Error{"The calendar consent could not be written."};
  }
  std::filesystem::rename(partial, record, error);
  if (error) return fw::Error{"The calendar consent could not be written: " + error.message()};
  return fw::ok();
}

fw::Result<void> withdraw_store_consent(const std::filesystem::path& record) {
  return write_store_consent(record, ConsentAnswer::DontAllow);
}

bool store_consent(const std::filesystem::path& record, ConsentPrompt& prompt,
                   const std::string& product_name, AfterRefusal after_refusal) {
  std::lock_guard lock(asking());
  switch (read_store_consent(record)) {
    case StoredConsent::Allowed:
      return true;
    case StoredConsent::Refused:
      if (after_refusal == AfterRefusal::Keep) return false;
      break;
    case StoredConsent::Unasked:
      break;
  }
  auto answer = prompt.ask(product_name);
  if (!answer) return false;
  // An answer that cannot be kept still holds for this request; the next one asks again.
  (void)write_store_consent(record, answer.value());
  return answer.value() == ConsentAnswer::Allow;
}

}  // namespace tembrio::platform
