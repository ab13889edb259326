// The biometric commands through the dispatcher, over a fake credential store and a scripted verifier.
#include "src/biometric/biometric.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/fake_app.hpp"
#include "src/platform/services.hpp"
#include "tests/support/commands/dispatch_reply.hpp"
#include "tests/support/platform/fake_consent_verifier.hpp"
#include "tests/support/platform/fake_credential_store.hpp"

namespace tembrio {
namespace {

using platform::ConsentAvailability;
using platform::ConsentResult;
using platform::FakeConsentVerifier;
using platform::FakeCredentialStore;
using testing::dispatch_reply;

// Must equal the target name the commands use, otherwise they would not find the entries planted
// here.
constexpr const char* kTarget = "credential.tembrio.biometric";
const fw::Json kNull = nullptr;

// An app with its fakes. The rig keeps its own pointers to the store and verifier that the app's
// services also hold, so a test can script them before a command and inspect them afterwards.
struct Rig {
  fw::testing::FakeApp app;
  std::shared_ptr<FakeCredentialStore> store = std::make_shared<FakeCredentialStore>();
  std::shared_ptr<FakeConsentVerifier> verifier = std::make_shared<FakeConsentVerifier>();

  explicit Rig(bool main_window = true) {
    platform::Services services{store};
    services.consent_verifier = verifier;
    app.state().manage<platform::Services>(std::move(services));
    if (main_window) {
      fw::WindowConfig main;
      main.label = "main";
      (void)app.create_window(main);
    }
  }
  // Looks at the map directly, so it works even while the store is set to fail, and leaves no call
  // in the log. An entry saved under another user name fails the test here.
  std::optional<std::string> stored() const {
    auto entries = store->entries();
    auto it = entries.find(kTarget);
    if (it == entries.end()) return std::nullopt;
    EXPECT_EQ(it->second.user, "credential");
    return it->second.secret;
  }
};

fw::Json read_args() { return {{"reason", "Confirm to delete your account"}}; }
fw::Json save_args(fw::Json credential) {
  return {{"reason", "Confirm"}, {"credential", std::move(credential)}};
}

// One row of the table: the state to arrange, the call to make and what must hold afterwards. An
// empty arrange leaves the rig as built. dialogs counts canceled and failed requests too, but not
// availability checks.
struct Case {
  std::string name;
  std::function<void(Rig&)> arrange;
  std::string command;
  fw::Json args;
  bool ok;
  fw::Json answer;                   // the reply, or the rejection text
  int dialogs;                       // verifications asked for
  std::optional<std::string> entry;  // the stored text afterwards
};

// The dialog count and the stored text show how far each command got. A read with no entry, a
// failing store or an unavailable check ends with 0 dialogs. An unusable entry is reported only
// after the verification: the id 7.0 gives "invalidated" with 1 dialog. A save meets the store's
// limit or failure after its dialog too, and a refused save leaves the old entry as it was.
TEST(BiometricCommands, AnswerTheirCodesInTheirOrder) {
  const std::string old_entry = R"({"id":1,"secret":"old"})";
  // The inner lambda copies the text because the table runs it after this call has returned.
  auto with_entry = [](std::string text) {
    return [text](Rig& r) { r.store->put(kTarget, "credential", text); };
  };
  auto then = [](std::function<void(Rig&)> a, std::function<void(Rig&)> b) {
    return [a, b](Rig& r) {
      a(r);
      b(r);
    };
  };
  // Availability stays at its default, Available, so the command gets as far as the request and
  // the row expects 1 dialog.
  auto answering = [](ConsentResult result) { return [result](Rig& r) { r.verifier->set_result(result); }; };
  auto not_configured = [](Rig& r) {
    r.verifier->set_availability(ConsentAvailability::NotConfiguredForUser);
  };
  // Saved as an object with the id 2, the text has 1300 characters: 1280 for the secret and 20 for
  // braces, names, quotes, punctuation and the id.
  const std::string long_secret(1280, 'x');  // with the id and the member names: past the limit

  // Credentials come in two forms, an object or an array of id and secret. A read answers with the
  // object form but leaves the stored text alone, spaces and escapes included. A save writes the
  // id first whatever the order given: the secret n"ew with the id -3 is stored as
  // {"id":-3,"secret":"n\"ew"}. A failed availability check is not a rejection for
  // biometric_available, which answers false.
  const std::vector<Case> cases = {
      {"read without an entry", nullptr, "biometric_read", read_args(), false, "invalidated", 0,
       std::nullopt},
      {"read where the store fails",
       [](Rig& r) { r.store->set_failure(FakeCredentialStore::Op::Read, "the keyring is locked"); },
       "biometric_read", read_args(), false, "unavailable", 0, std::nullopt},
      {"read where the check is not set up", then(with_entry(old_entry), not_configured), "biometric_read",
       read_args(), false, "unavailable", 0, old_entry},
      {"read where availability cannot be told",
       then(with_entry(old_entry), [](Rig& r) { r.verifier->fail_availability("no bus"); }), "biometric_read",
       read_args(), false, "unavailable", 0, old_entry},
      {"read canceled", then(with_entry(old_entry), answering(ConsentResult::Canceled)), "biometric_read",
       read_args(), false, "canceled", 1, old_entry},
      {"read after too many misses", then(with_entry(old_entry), answering(ConsentResult::RetriesExhausted)),
       "biometric_read", read_args(), false, "unavailable", 1, old_entry},
      {"read where the request fails",
       then(with_entry(old_entry), [](Rig& r) { r.verifier->fail_request("claim timed out"); }),
       "biometric_read", read_args(), false, "unavailable", 1, old_entry},
      {"read of the array form",
       with_entry(" [7, \"s\\u00e9\"] "),
       "biometric_read",
       read_args(),
       true,
       {{"id", 7}, {"secret", "s\xC3\xA9"}},
       1,
       " [7, \"s\\u00e9\"] "},
      {"read of an unusable entry", with_entry(R"({"id":7.0,"secret":"s"})"), "biometric_read", read_args(),
       false, "invalidated", 1, R"({"id":7.0,"secret":"s"})"},
      {"save", with_entry(old_entry), "biometric_save", save_args({{"secret", "n\"ew"}, {"id", -3}}), true,
       kNull, 1, R"({"id":-3,"secret":"n\"ew"})"},
      {"save canceled", then(with_entry(old_entry), answering(ConsentResult::Canceled)), "biometric_save",
       save_args(fw::Json::array({2, "new"})), false, "canceled", 1, old_entry},
      {"save where the check is not set up", then(with_entry(old_entry), not_configured), "biometric_save",
       save_args(fw::Json::array({2, "new"})), false, "unavailable", 0, old_entry},
      {"save of a credential past the store's limit", with_entry(old_entry), "biometric_save",
       save_args(fw::Json::array({2, long_secret})), false, "unavailable", 1, old_entry},
      {"save where the store fails",
       [](Rig& r) { r.store->set_failure(FakeCredentialStore::Op::Write, "the keyring is locked"); },
       "biometric_save", save_args(fw::Json::array({2, "new"})), false, "unavailable", 1, std::nullopt},
      {"clear", with_entry(old_entry), "biometric_clear", fw::Json::object(), true, kNull, 0, std::nullopt},
      {"clear where the store fails",
       then(with_entry(old_entry),
            [](Rig& r) { r.store->set_failure(FakeCredentialStore::Op::Remove, "the keyring is locked"); }),
       "biometric_clear", fw::Json::object(), false, "unavailable", 0, old_entry},
      {"available", nullptr, "biometric_available", fw::Json::object(), true, true, 0, std::nullopt},
      {"available but not set up", not_configured, "biometric_available", fw::Json::object(), true, false, 0,
       std::nullopt},
      {"availability that fails", [](Rig& r) { r.verifier->fail_availability("no bus"); },
       "biometric_available", fw::Json::object(), true, false, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    // A new rig for each row, so that no entry or failure carries over to the next.
    Rig rig;
    // Calling an empty std::function would throw, and rows without a setup have one.
    if (c.arrange) c.arrange(rig);
    auto reply = dispatch_reply(rig.app, c.command, c.args);
    EXPECT_EQ(reply.ok, c.ok) << c.name << ": " << reply.value;
    EXPECT_EQ(reply.value, c.answer) << c.name;
    EXPECT_EQ(static_cast<int>(rig.verifier->requests().size()), c.dialogs) << c.name;
    EXPECT_EQ(rig.stored(), c.entry) << c.name;
  }
}

TEST(BiometricCommands, TheDialogBelongsToTheMainWindowWhenThereIsOne) {
  for (bool main_window : {true, false}) {
    Rig rig(main_window);
    rig.store->put(kTarget, "credential", R"({"id":7,"secret":"s"})");
    ASSERT_TRUE(dispatch_reply(rig.app, "biometric_read", read_args()).ok);
    ASSERT_TRUE(dispatch_reply(rig.app, "biometric_save", save_args(fw::Json::array({8, "t"}))).ok);
    auto requests = rig.verifier->requests();
    ASSERT_EQ(requests.size(), 2u);
    // Without a main window the owner must be null, which is also what the verifier records for a
    // request made without a window.
    void* expected = main_window ? rig.app.get_window("main")->native_handle() : nullptr;
    for (const auto& request : requests) EXPECT_EQ(request.owner, expected) << main_window;
    // The read came first, so its reason is in the first request, and it must arrive word for
    // word.
    EXPECT_EQ(requests[0].message, "Confirm to delete your account");
  }
}

// The second clear finds nothing to remove and must still succeed with null. The count of
// availability checks stays at 0, so clearing does not depend on whether verification is set up.
TEST(BiometricCommands, ClearTwiceAnswersNullWithoutADialog) {
  Rig rig;
  rig.store->put(kTarget, "credential", R"({"id":7,"secret":"s"})");
  for (int i = 0; i < 2; ++i) {
    auto reply = dispatch_reply(rig.app, "biometric_clear");
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.value, kNull);
  }
  EXPECT_EQ(rig.stored(), std::nullopt);
  EXPECT_EQ(rig.verifier->availability_checks(), 0);
}

}  // namespace
}  // namespace tembrio
