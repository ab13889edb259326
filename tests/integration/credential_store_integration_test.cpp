// The credential store and the API-token commands against a real Secret Service on a private bus
// (see with_private_bus.sh): a round trip in an unlocked keyring, and quick, clear failures when the
// keyring is locked, absent or does not answer.
#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <chrono>
#include <memory>
#include <string>

#include "fw/fake_app.hpp"
#include "silent_service.hpp"
#include "src/platform/credential_store.hpp"
#include "src/platform/linux/libsecret_credential_store.hpp"
#include "src/platform/services.hpp"
#include "src/secure_token/secure_token.hpp"

namespace tembrio {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The token mixes a two-byte character, a four-byte one and a NUL in the middle. The NUL is
// appended as a char because a string built from a literal would end there. Code that treats the
// secret as a C string would lose "-tail".
const std::string kToken = std::string("s3cr\xc3\xa9t-\xf0\x9f\x94\x91-") + '\0' + "-tail";
const std::string kTarget = "api-token.tembrio.api-token";

// The commands find the credential store through the managed services, so these are registered
// before a test can call one.
struct AppWithServices {
  fw::testing::FakeApp app;
  AppWithServices() { app.state().manage<platform::Services>(platform::make_services()); }
};

// Items of any schema whose "target" attribute names the API token's entry.
int items_for_target(std::string* label, std::string* user) {
  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  EXPECT_NE(service, nullptr) << (error ? error->message : "");
  // The table has no free functions and so owns neither key nor value. The casts only satisfy the
  // pointer type, and kTarget must outlive the table.
  GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
  g_hash_table_insert(attributes, const_cast<char*>("target"), const_cast<char*>(kTarget.c_str()));
  // A null schema matches items of any schema, and SECRET_SEARCH_ALL returns every match instead
  // of the first, without which a duplicate entry would go uncounted.
  GList* items = secret_service_search_sync(service, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
  g_hash_table_unref(attributes);
  int count = 0;
  // With several items the outputs hold those of the last one; with none they are left as they
  // were.
  for (GList* each = items; each != nullptr; each = each->next, ++count) {
    auto* item = static_cast<SecretItem*>(each->data);
    gchar* text = secret_item_get_label(item);
    *label = text;
    g_free(text);
    // The looked-up "user" text belongs to this table, so it is copied into the output before the
    // table is released.
    GHashTable* found = secret_item_get_attributes(item);
    *user = static_cast<const char*>(g_hash_table_lookup(found, "user"));
    g_hash_table_unref(found);
  }
  g_list_free_full(items, g_object_unref);
  g_object_unref(service);
  return count;
}

// The first read expects no token, so the test needs a keyring without this entry. Reading a
// missing token gives null and clearing it succeeds; neither is an error.
TEST(Keyring, TokenCommandsRoundTrip) {
  AppWithServices host;
  auto& app = host.app;

  auto empty = commands::secure_token_read(app);
  ASSERT_TRUE(empty.ok()) << empty.error().message;
  EXPECT_TRUE(empty.value().is_null());
  auto clear_missing = commands::secure_token_clear(app);
  ASSERT_TRUE(clear_missing.ok()) << clear_missing.error().message;

  // The earlier, different value makes the second save an overwrite, which the entry count below
  // relies on.
  ASSERT_TRUE(commands::secure_token_save(app, "first").ok());
  auto saved = commands::secure_token_save(app, kToken);
  ASSERT_TRUE(saved.ok()) << saved.error().message;
  EXPECT_TRUE(saved.value().is_null());

  auto back = commands::secure_token_read(app);
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_EQ(back.value(), fw::Json(kToken)) << "the round trip must keep every character";

  std::string label, user;
  EXPECT_EQ(items_for_target(&label, &user), 1) << "saving twice keeps one entry";
  EXPECT_EQ(label, kTarget);
  EXPECT_EQ(user, "api-token");

  ASSERT_TRUE(commands::secure_token_clear(app).ok());
  auto gone = commands::secure_token_read(app);
  ASSERT_TRUE(gone.ok()) << gone.error().message;
  EXPECT_TRUE(gone.value().is_null());
  // Only the count is checked, since label and user still hold the values of the earlier search.
  EXPECT_EQ(items_for_target(&label, &user), 0);
}

TEST(Keyring, LongestSecretRoundTripsAndLongerIsRefused) {
  auto store = platform::make_libsecret_credential_store();
  std::string longest;
  // This character takes two UTF-16 units but four bytes of UTF-8. Half of kMaxSecretUnits copies
  // therefore fill the limit in units while holding twice that number in bytes, so a limit counted
  // in bytes would refuse the text.
  for (std::size_t i = 0; i < platform::kMaxSecretUnits / 2; ++i) longest += "\xf0\x9f\x94\x91";
  ASSERT_TRUE(store->write("tembrio.test", "long", longest).ok());
  auto back = store->read("tembrio.test", "long");
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_EQ(back.value(), longest);

  // One more ASCII letter is one unit too many.
  EXPECT_FALSE(store->write("tembrio.test", "long", longest + "x").ok());
  back = store->read("tembrio.test", "long");
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.value(), longest) << "a refused write leaves the entry as it was";
  EXPECT_TRUE(store->remove("tembrio.test", "long").ok());
}

// Each command must fail within the bound with a clear error that does not carry the token. The one
// exception is a read after the refused save: that run keeps its session in memory until it is cleared.
void expect_quick_failures(fw::AppHandle& app, const std::string& expected_part) {
  // The order matters. The refused save leaves the token in memory, the next read answers from
  // there, the clear fails at the keyring but still drops the copy in memory, and so the last read
  // has to reach the keyring and fails too.
  for (const char* name : {"save", "read of the run", "clear", "read"}) {
    SCOPED_TRACE(name);
    const std::string step = name;
    const auto start = Clock::now();
    // Both read steps fall through to the last branch.
    fw::Result<fw::Json> reply = step == "save"    ? commands::secure_token_save(app, kToken)
                                 : step == "clear" ? commands::secure_token_clear(app)
                                                   : commands::secure_token_read(app);
    const auto took = Clock::now() - start;
    EXPECT_LT(took, 3s);
    if (step == "read of the run") {
      ASSERT_TRUE(reply.ok()) << reply.error().message;
      EXPECT_EQ(reply.value(), fw::Json(kToken));
      continue;
    }
    ASSERT_FALSE(reply.ok());
    EXPECT_NE(reply.error().message.find(expected_part), std::string::npos) << reply.error().message;
    // The plain ASCII start of kToken is enough to spot a leak, even if the rest were cut or
    // escaped.
    EXPECT_EQ(reply.error().message.find("s3cr"), std::string::npos);
  }
}

// The first save shows that the keyring works before it is locked, so the failures that follow
// come from the lock. It also leaves an older token stored, which the read after the refused save
// must not return in place of kToken.
TEST(LockedKeyring, FailsFastWithoutPrompting) {
  AppWithServices host;
  ASSERT_TRUE(commands::secure_token_save(host.app, "before-lock").ok());

  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
  ASSERT_NE(service, nullptr);
  SecretCollection* keyring = secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT,
                                                               SECRET_COLLECTION_NONE, nullptr, &error);
  ASSERT_NE(keyring, nullptr);
  // The list borrows the keyring, so only its nodes are freed and the keyring is released on its
  // own. The locked list comes back with references of its own and needs g_list_free_full.
  GList* objects = g_list_append(nullptr, keyring);
  GList* locked = nullptr;
  secret_service_lock_sync(service, objects, nullptr, &locked, &error);
  // The message is read only when the assertion fails, that is, when error is not null.
  ASSERT_EQ(error, nullptr) << error->message;
  ASSERT_EQ(g_list_length(locked), 1u);
  g_list_free_full(locked, g_object_unref);
  g_list_free(objects);
  g_object_unref(keyring);
  g_object_unref(service);

  expect_quick_failures(host.app, "locked");
}

TEST(NoKeyring, FailsFastWithClearError) {
  AppWithServices host;
  expect_quick_failures(host.app, "The desktop keyring is not available");
}

// The silent service is declared before the host, so it exists when the services are made and
// outlasts them. No limit is passed here, so the one that make_services sets up must keep each
// step under three seconds.
TEST(HungKeyring, FailsWithinTheTimeLimit) {
  testing::SilentService silent("org.freedesktop.secrets");
  AppWithServices host;
  expect_quick_failures(host.app, "did not answer in time");
}

}  // namespace
}  // namespace tembrio
