// The credential store's contract (names, text and length rules) and its text helpers.
#include "src/platform/credential_store.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "src/platform/credential_text.hpp"
#include "tests/support/platform/fake_credential_store.hpp"

namespace tembrio::platform {
namespace {

// One row of the length table. An empty units means the text is not well-formed UTF-8 and has to
// be refused, which is a different answer from 0, the length of an empty text.
struct Utf16Case {
  const char* name;
  std::string text;
  std::optional<std::size_t> units;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Utf16Case. With it, a failing row is reported by its name and not as a dump of the struct's
// bytes.
void PrintTo(const Utf16Case& c, std::ostream* os) { *os << c.name; }

class Utf16Length : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Length, CountsCodeUnitsOrRejects) { EXPECT_EQ(utf16_length(GetParam().text), GetParam().units); }

// The rows sit on both sides of the UTF-8 rules: F4 8F BF BF is U+10FFFF, the last code point, and
// counts two units, while F4 90 80 80 is one past it and is refused. The embedded NUL row passes
// its length of 3, as the literal would otherwise end at the NUL. The names become parts of test
// names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Utf16Length,
                         ::testing::Values(Utf16Case{"empty", "", 0}, Utf16Case{"ascii", "abc", 3},
                                           Utf16Case{"embedded_nul", std::string("a\0b", 3), 3},
                                           Utf16Case{"two_byte", "\xc3\xb6", 1},
                                           Utf16Case{"three_byte", "\xe2\x82\xac", 1},
                                           Utf16Case{"astral_is_a_pair", "\xf0\x9f\x98\x80", 2},
                                           Utf16Case{"highest_scalar", "\xf4\x8f\xbf\xbf", 2},
                                           Utf16Case{"overlong_nul", "\xc0\x80", std::nullopt},
                                           Utf16Case{"overlong_three_byte", "\xe0\x80\xaf", std::nullopt},
                                           Utf16Case{"encoded_surrogate", "\xed\xa0\x80", std::nullopt},
                                           Utf16Case{"past_unicode", "\xf4\x90\x80\x80", std::nullopt},
                                           Utf16Case{"cut_off", "ab\xe2\x82", std::nullopt},
                                           Utf16Case{"stray_continuation", "\x80", std::nullopt},
                                           Utf16Case{"five_byte_lead", "\xf8\x88\x80\x80\x80", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The target is the user, a dot and the service, so it is one unit longer than the two names
// together. The name limits tested further down count that dot.
TEST(CredentialTarget, IsUserDotService) {
  EXPECT_EQ(credential_target("tembrio.api-token", "api-token"), "api-token.tembrio.api-token");
  EXPECT_EQ(credential_target("tembrio.biometric", "credential"), "credential.tembrio.biometric");
}

// Secrets at and past the blob limit, counted in UTF-16 code units rather than bytes.
TEST(CredentialStoreContract, SecretLengthIsCountedInUtf16Units) {
  const std::string astral = "\xf0\x9f\x98\x80";  // two units, four bytes
  std::string at_limit_astral;
  // 640 characters of two units each make exactly 1280 units, in 2560 bytes.
  for (int i = 0; i < 640; ++i) at_limit_astral += astral;
  const std::string at_limit_bmp = [] {
    std::string s;
    for (int i = 0; i < 1280; ++i) s += "\xe2\x82\xac";  // one unit, three bytes
    return s;
  }();

  // The first six rows come in pairs, 1280 units accepted and 1281 refused, for one, two and three
  // bytes per unit. The last row is far below the limit and is refused because an encoded
  // surrogate is not valid UTF-8.
  struct Case {
    std::string secret;
    bool accepted;
  } cases[] = {{std::string(1280, 'a'), true},
               {std::string(1281, 'a'), false},
               {at_limit_astral, true},
               {at_limit_astral + "a", false},
               {at_limit_bmp, true},
               {at_limit_bmp + "a", false},
               {"bad \xed\xa0\x80 surrogate", false}};
  for (const auto& c : cases) {
    // A new store for each row, so that the check for no calls sees this row's write alone.
    FakeCredentialStore store;
    auto written = store.write("svc", "usr", c.secret);
    EXPECT_EQ(written.ok(), c.accepted) << c.secret.size() << " bytes";
    if (c.accepted) {
      auto back = store.read("svc", "usr");
      ASSERT_TRUE(back.ok());
      EXPECT_EQ(back.value(), c.secret);
    } else {
      EXPECT_TRUE(store.calls().empty()) << "a refused secret must not reach the store";
      // The error must not quote the secret, since messages travel further than the secret should.
      EXPECT_EQ(written.error().message.find(c.secret), std::string::npos);
    }
  }
}

TEST(CredentialStoreContract, RefusesEmptyOrOversizedNames) {
  FakeCredentialStore store;
  EXPECT_FALSE(store.write("", "usr", "x").ok());
  EXPECT_FALSE(store.read("svc", "").ok());
  EXPECT_FALSE(store.remove("svc", std::string(kMaxUserUnits + 1, 'u')).ok());
  // The service fills the whole target limit by itself, and ".usr" puts the target four units
  // over. Taking those four off in the next line lands exactly on the limit, which is still
  // accepted.
  EXPECT_FALSE(store.read(std::string(kMaxTargetUnits, 's'), "usr").ok());
  EXPECT_TRUE(store.read(std::string(kMaxTargetUnits - 4, 's'), "usr").ok());
  // Four of the five calls were refused by the name rules, and the single recorded call is the
  // accepted read.
  EXPECT_EQ(store.calls().size(), 1u);
}

TEST(CredentialStoreContract, MissingIsNotAFailureAndRemovingItSucceeds) {
  FakeCredentialStore store;
  auto missing = store.read("svc", "usr");
  ASSERT_TRUE(missing.ok());
  // A missing secret is a successful read holding an empty optional, so callers must look at the
  // value as well as at ok().
  EXPECT_EQ(missing.value(), std::nullopt);
  EXPECT_TRUE(store.remove("svc", "usr").ok());

  // With the read made to fail, the same call gives an error, and the store's own message comes
  // through unchanged.
  store.set_failure(FakeCredentialStore::Op::Read, "no keyring");
  auto failed = store.read("svc", "usr");
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error().message, "no keyring");
}

TEST(Wipe, ZeroesAndEmpties) {
  std::string secret = "hunter2";
  // Taken before the wipe, so the loop looks at the storage that held the secret. This relies on
  // wipe overwriting that buffer and leaving it in place; the 7 is the length of the text above.
  const char* bytes = secret.data();
  wipe(secret);
  EXPECT_TRUE(secret.empty());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bytes[i], '\0');
}

}  // namespace
}  // namespace tembrio::platform
