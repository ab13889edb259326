// The API-token commands over a fake credential store.
#include "src/secure_token/secure_token.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fw/fake_app.hpp"
#include "src/platform/services.hpp"
#include "tests/support/platform/fake_credential_store.hpp"

namespace tembrio {
namespace {

using platform::FakeCredentialStore;
using Op = FakeCredentialStore::Op;

// The body of the table test compares this text with the key of the entry left in the store and
// with the target of each recorded call.
constexpr const char* kTarget = "api-token.tembrio.api-token";

// One command and its expected answer. When error is set, the step must fail with exactly that
// message and reply is not looked at, so the null given there is only a filler.
struct Step {
  std::string command;  // "save", "read", "clear"
  std::string token;    // for "save"
  fw::Json reply;       // expected on success
  std::optional<std::string> error = std::nullopt;
};

// One row of the table. Its steps run in order against the same app and store, so a token saved in
// one step is visible to the next.
struct Case {
  std::string name;
  // Rows that need no preparation pass nullptr, which makes an empty function; the test checks for
  // that before calling it.
  std::function<void(FakeCredentialStore&)> arrange;
  std::vector<Step> steps;
  // An empty string and no value differ here: "" demands an entry whose secret is empty, while
  // nullopt demands that the store holds no entry.
  std::optional<std::string> stored_after;  // the entry's secret at the end, none when there is no entry
};

// Any command text other than "save" and "read" runs the clear, so a misspelled command in the
// table would clear the token.
fw::Result<fw::Json> perform(fw::AppHandle& app, const Step& step) {
  if (step.command == "save") return commands::secure_token_save(app, step.token);
  if (step.command == "read") return commands::secure_token_read(app);
  return commands::secure_token_clear(app);
}

// Mixes UTF-8 characters of one to four bytes, 15 bytes in all. The zero byte is added as a char
// because building a string from a literal stops at the first zero; the "x" after it shows whether
// a round trip cuts the text there.
const std::string kUnicode = std::string("t\xc3\xb6k\xe2\x82\xac n\xf0\x9f\x98\x80") + '\0' + "x";

// Rows set the store's failures per operation, so one operation can fail while the others work.
// The last row sits just past the length limit: 1281 ASCII letters are 1281 UTF-16 code units, one
// more than the 1280 allowed.
std::vector<Case> cases() {
  const fw::Json null = nullptr;
  return {
      {"read_without_entry_is_null", nullptr, {{"read", "", null}}, std::nullopt},
      {"save_then_read", nullptr, {{"save", "tok-1", null}, {"read", "", "tok-1"}}, "tok-1"},
      {"second_save_overwrites",
       nullptr,
       {{"save", "tok-1", null}, {"save", "tok-2", null}, {"read", "", "tok-2"}},
       "tok-2"},
      {"clear_without_entry_is_null", nullptr, {{"clear", "", null}, {"clear", "", null}}, std::nullopt},
      {"clear_removes_entry",
       nullptr,
       {{"save", "tok-1", null}, {"clear", "", null}, {"read", "", null}},
       std::nullopt},
      {"unicode_round_trip_is_exact", nullptr, {{"save", kUnicode, null}, {"read", "", kUnicode}}, kUnicode},
      {"empty_token_is_stored_as_empty", nullptr, {{"save", "", null}, {"read", "", ""}}, ""},
      {"read_failure_is_not_missing",
       [](FakeCredentialStore& s) {
         s.put(kTarget, "api-token", "tok-1");
         // The entry exists but cannot be read. The command must pass the failure on, since a null
         // reply would look the same as having no token.
         s.set_failure(Op::Read, "keyring exploded");
       },
       {{"read", "", null, "keyring exploded"}},
       "tok-1"},
      {"save_failure_keeps_old_entry",
       [](FakeCredentialStore& s) {
         s.put(kTarget, "api-token", "tok-1");
         s.set_failure(Op::Write, "keyring locked");
       },
       {{"save", "tok-2", null, "keyring locked"}},
       "tok-1"},
      // Without a keyring the other windows of this run still find the session; a clear ends it.
      {"refused_save_is_kept_for_this_run",
       [](FakeCredentialStore& s) {
         s.set_failure(Op::Write, "no keyring");
         // Reads fail too, so the "tok-2" and "tok-3" replies cannot come from the store. After
         // the clear, the read reports the store's error again, which shows that the kept token is
         // gone.
         s.set_failure(Op::Read, "no keyring");
       },
       {{"save", "tok-2", null, "no keyring"},
        {"read", "", "tok-2"},
        {"save", "tok-3", null, "no keyring"},
        {"read", "", "tok-3"},
        {"clear", "", null},
        {"read", "", null, "no keyring"}},
       std::nullopt},
      {"clear_failure_keeps_entry",
       [](FakeCredentialStore& s) {
         s.put(kTarget, "api-token", "tok-1");
         s.set_failure(Op::Remove, "keyring gone");
       },
       {{"clear", "", null, "keyring gone"}},
       "tok-1"},
      {"stored_bytes_that_are_no_text_fail_the_read",
       [](FakeCredentialStore& s) { s.put(kTarget, "api-token", "\xff\xfe"); },
       {{"read", "", null, "The stored secret is not valid Unicode text."}},
       "\xff\xfe"},
      {"too_long_token_is_refused_before_writing",
       [](FakeCredentialStore& s) { s.put(kTarget, "api-token", "tok-1"); },
       {{"save", std::string(1281, 'a'), null,
         "The secret is too long for the credential store (1281 UTF-16 code units, at most 1280)."}},
       "tok-1"},
  };
}

// GoogleTest finds this function through the namespace of Case, so it has to stay beside it.
// Failure output then shows the row's name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SecureTokenCommands : public ::testing::TestWithParam<Case> {};

TEST_P(SecureTokenCommands, FollowsStoreOutcomes) {
  const Case& c = GetParam();
  // The test holds its own reference to the store, so it can inspect the entries and calls after
  // handing the store to the app.
  auto store = std::make_shared<FakeCredentialStore>();
  if (c.arrange) c.arrange(*store);
  fw::testing::FakeApp app;
  // Has to come before the first step: without managed services the commands answer that the
  // credential store is not available.
  app.state().manage<platform::Services>(platform::Services{store});

  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    SCOPED_TRACE("step " + std::to_string(i) + ": " + step.command);
    auto reply = perform(app, step);
    if (step.error) {
      // An assertion that ends the test, because the next line reads the error, which a successful
      // reply does not have.
      ASSERT_FALSE(reply.ok());
      EXPECT_EQ(reply.error().message, *step.error);
    } else {
      ASSERT_TRUE(reply.ok()) << reply.error().message;
      EXPECT_EQ(reply.value(), step.reply);
    }
  }

  const auto entries = store->entries();
  if (c.stored_after) {
    // The count is asserted first, as the lines below dereference begin(), which is invalid for an
    // empty container.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->first, kTarget);
    EXPECT_EQ(entries.begin()->second.user, "api-token");
    EXPECT_EQ(entries.begin()->second.secret, *c.stored_after);
  } else {
    EXPECT_TRUE(entries.empty());
  }
  // Rows that end without an entry have no key left to compare, so the recorded calls are what
  // shows that the right target and user were used.
  for (const auto& call : store->calls()) {
    EXPECT_EQ(call.target, kTarget);
    EXPECT_EQ(call.user, "api-token");
  }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SecureTokenCommands, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

TEST(SecureTokenCommandsWithoutStore, AnswerAClearError) {
  fw::testing::FakeApp app;
  // A braced list is evaluated from left to right. The save has to stay last: it keeps "tok" for
  // this run, and a read after it would succeed.
  for (const auto& reply : {commands::secure_token_read(app), commands::secure_token_clear(app),
                            commands::secure_token_save(app, "tok")}) {
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().message, "The credential store is not available.");
  }
  // The refused save still leaves this run signed in.
  auto read = commands::secure_token_read(app);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value(), fw::Json("tok"));
}

// A refused save keeps "tok-1" for the run, then a stored save of "tok-2" must displace it. The
// null after the clear proves that "tok-1" does not come back once the store is empty.
TEST(SecureTokenCommandsRunToken, AStoredSaveReplacesIt) {
  auto store = std::make_shared<FakeCredentialStore>();
  fw::testing::FakeApp app;
  app.state().manage<platform::Services>(platform::Services{store});
  store->set_failure(Op::Write, "locked");
  EXPECT_FALSE(commands::secure_token_save(app, "tok-1").ok());
  store->set_failure(Op::Write, std::nullopt);
  ASSERT_TRUE(commands::secure_token_save(app, "tok-2").ok());
  EXPECT_EQ(commands::secure_token_read(app).value(), fw::Json("tok-2"));
  ASSERT_TRUE(commands::secure_token_clear(app).ok());
  EXPECT_EQ(commands::secure_token_read(app).value(), fw::Json(nullptr));
}

// The bytes C0 80 are an overlong form that UTF-8 forbids. The save must be refused before the
// store is used at all, so even a read would fail the last check.
TEST(SecureTokenCommandsRefusal, TouchesNoStore) {
  auto store = std::make_shared<FakeCredentialStore>();
  fw::testing::FakeApp app;
  app.state().manage<platform::Services>(platform::Services{store});
  EXPECT_FALSE(commands::secure_token_save(app, "bad \xc0\x80 text").ok());
  EXPECT_TRUE(store->calls().empty());
}

}  // namespace
}  // namespace tembrio
