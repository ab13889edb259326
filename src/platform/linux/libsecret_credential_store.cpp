/*
 * Keeps credentials as items in the default keyring, found by target name. The store's write, read
 * and remove each pack their arguments into a shared Call, which run gives to the worker with a
 * time limit. On the helper thread, perform opens the service, checks that the default keyring is
 * there and unlocked, searches it for the target, and then acts on the matches according to the
 * call's kind. The result travels back in the Call's outcome; when time runs out, its cancellable
 * is what stops the keyring operation.
 */
#include "src/platform/linux/libsecret_credential_store.hpp"

#include <libsecret/secret.h>

#include <cstring>
#include <string>

#include "src/platform/bounded_worker.hpp"
#include "src/platform/credential_text.hpp"
#include "src/platform/linux/gobject_ptr.hpp"

namespace tembrio::platform {
namespace {

using ItemList = ObjectList;

struct ValueUnref {
  void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using ValuePtr = std::unique_ptr<SecretValue, ValueUnref>;

struct TableUnref {
  void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using TablePtr = std::unique_ptr<GHashTable, TableUnref>;

// Items carry the target name they are found by and the user name of the entry.
const SecretSchema* schema() {
  // Built once and kept for the life of the program, as callers receive a pointer to it.
  static const SecretSchema value = [] {
    // Zeroed first, because the attribute list ends at the first entry without a name, here the
    // third.
    SecretSchema s{};
    s.name = "app.tembrio.desktop.Credential";
    // With these flags the schema's name is part of each match, so changing the name would hide
    // entries already saved.
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"target", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &value;
}

// The table borrows the strings; they must outlive it.
TablePtr attributes(const std::string& target, const std::string* user) {
  // No free functions are given, so dropping the table leaves the borrowed strings alone.
  TablePtr table(g_hash_table_new(g_str_hash, g_str_equal));
  g_hash_table_insert(table.get(), const_cast<char*>("target"), const_cast<char*>(target.c_str()));
  // Without a user the table holds the target alone, which is the form used for searching.
  if (user != nullptr)
    g_hash_table_insert(table.get(), const_cast<char*>("user"), const_cast<char*>(user->c_str()));
  return table;
}

// "<what>: <the service's reason>", and frees the error.
fw::Error failure(const std::string& what, GError* error) {
  std::string message = what;
  if (error != nullptr) {
    // Removes the D-Bus prefix from the text: "GDBus.Error:org.freedesktop.DBus.Error.Failed: no
    // reply" becomes "no reply".
    g_dbus_error_strip_remote_error(error);
    message += ": ";
    message += error->message;
    g_error_free(error);
  }
  return fw::Error{message};
}

// One call to the keyring, owned jointly by the caller and the helper thread that runs it.
struct Call {
  enum class Kind { Write, Read, Remove } kind;
  std::string target;
  std::string user;
  std::string secret;  // the secret to write
  // Handed to each blocking keyring call in perform; cancelling it from another thread makes the
  // call in progress return with an error.
  GObjectPtr<GCancellable> cancellable{g_cancellable_new()};
  // Stays an error until perform has returned a result to put in its place.
  fw::Result<std::optional<std::string>> outcome = fw::Error{"The desktop keyring call did not finish."};

  // Covers the paths where perform fails before its own wipe, such as a locked keyring.
  ~Call() { wipe(secret); }
};

// The default keyring, unlocked; never prompts.
fw::Result<GObjectPtr<SecretCollection>> open_default_keyring(SecretService* service, GCancellable* cancel) {
  GError* error = nullptr;
  GObjectPtr<SecretCollection> keyring(secret_collection_for_alias_sync(
      service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, cancel, &error));
  // A null keyring without an error means that no collection has the default alias, so the two
  // cases get different messages.
  if (!keyring) {
    if (error != nullptr) return failure("The desktop keyring could not be opened", error);
    return fw::Error{"The desktop keyring has no default keyring to keep credentials in."};
  }
  if (secret_collection_get_locked(keyring.get())) {
    return fw::Error{"The desktop keyring is locked; unlock it and try again."};
  }
  return keyring;
}

fw::Result<std::optional<std::string>> perform(Call& call) {
  GCancellable* cancel = call.cancellable.get();
  GError* error = nullptr;
  // Opens a new proxy instead of the process-wide one, so it belongs to the context that run has
  // pushed on this thread. The session set up here is what secrets are transferred over.
  GObjectPtr<SecretService> service(
      secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, cancel, &error));
  if (!service) return failure("The desktop keyring is not available", error);
  auto keyring = open_default_keyring(service.get(), cancel);
  if (!keyring) return keyring.error();

  // The target name alone identifies an entry, as in the Windows store.
  const auto by_target = attributes(call.target, nullptr);
  // SECRET_SEARCH_ALL is needed to see duplicates, as a search without it returns one item.
  // Secrets are loaded just for a read; writing and removing need no more than the items.
  const auto flags = static_cast<SecretSearchFlags>(
      SECRET_SEARCH_ALL | (call.kind == Call::Kind::Read ? SECRET_SEARCH_LOAD_SECRETS : SECRET_SEARCH_NONE));
  ItemList items(
      secret_collection_search_sync(keyring.value().get(), schema(), by_target.get(), flags, cancel, &error));
  // The error decides here, not the list: a null list without an error means that nothing matched.
  if (error != nullptr) return failure("The desktop keyring could not be searched", error);

  switch (call.kind) {
    case Call::Kind::Read: {
      // No entry is a successful read with an empty optional, which callers can tell apart from a
      // failure.
      if (!items) return std::optional<std::string>{};
      ValuePtr value(secret_item_get_secret(static_cast<SecretItem*>(items->data)));
      if (!value)
        return fw::Error{"The credential could not be read from the desktop keyring (it is locked)."};
      gsize length = 0;
      const gchar* bytes = secret_value_get(value.get(), &length);
      // Built with the length, so a secret containing zero bytes is kept whole.
      return std::optional<std::string>{std::string(bytes, length)};
    }
    case Call::Kind::Write: {
      ValuePtr value(
          secret_value_new(call.secret.data(), static_cast<gssize>(call.secret.size()), "text/plain"));
      // The SecretValue holds its own copy by now, so the plain one is cleared before the slow
      // keyring calls begin.
      wipe(call.secret);
      // The search ignored the user, so writing target "a" for user "y" takes over an entry saved
      // for user "x"; these attributes record the new name.
      const auto full = attributes(call.target, &call.user);
      if (!items) {
        GObjectPtr<SecretItem> created(secret_item_create_sync(keyring.value().get(), schema(), full.get(),
                                                               call.target.c_str(), value.get(),
                                                               SECRET_ITEM_CREATE_REPLACE, cancel, &error));
        if (!created) return failure("The credential could not be saved in the desktop keyring", error);
        return std::optional<std::string>{};
      }
      // Overwrite the one entry in place; extra copies left by other programs go away.
      auto* item = static_cast<SecretItem*>(items->data);
      if (!secret_item_set_secret_sync(item, value.get(), cancel, &error)) {
        return failure("The credential could not be saved in the desktop keyring", error);
      }
      if (!secret_item_set_attributes_sync(item, schema(), full.get(), cancel, &error)) {
        return failure("The credential could not be saved in the desktop keyring", error);
      }
      // With three matches the first now holds the new secret and the other two are deleted. This
      // comes last, so a failure here reports an error although the credential is already saved.
      for (GList* extra = items->next; extra != nullptr; extra = extra->next) {
        if (!secret_item_delete_sync(static_cast<SecretItem*>(extra->data), cancel, &error)) {
          return failure("An old copy of the credential could not be removed from the desktop keyring",
                         error);
        }
      }
      return std::optional<std::string>{};
    }
    case Call::Kind::Remove: {
      // Deletes each match; with none the loop does not run, so removing an absent entry succeeds.
      // A failure stops at that item and leaves the later ones in place.
      for (GList* each = items.get(); each != nullptr; each = each->next) {
        if (!secret_item_delete_sync(static_cast<SecretItem*>(each->data), cancel, &error)) {
          return failure("The credential could not be removed from the desktop keyring", error);
        }
      }
      return std::optional<std::string>{};
    }
  }
  return fw::Error{"Unknown desktop keyring call."};
}

class LibsecretCredentialStore : public CredentialStore {
 public:
  explicit LibsecretCredentialStore(std::chrono::milliseconds time_limit) : time_limit_(time_limit) {}

 protected:
  fw::Result<void> write_entry(const std::string& target, std::string_view user,
                               std::string_view secret) override {
    auto call = make_call(Call::Kind::Write, target, user);
    // Copied into the call because the helper thread may still need it after the caller's view has
    // gone.
    call->secret.assign(secret);
    auto outcome = run(call);
    if (!outcome) return outcome.error();
    return fw::ok();
  }

  fw::Result<std::optional<std::string>> read_entry(const std::string& target,
                                                    std::string_view user) override {
    return run(make_call(Call::Kind::Read, target, user));
  }

  fw::Result<void> remove_entry(const std::string& target, std::string_view user) override {
    auto outcome = run(make_call(Call::Kind::Remove, target, user));
    if (!outcome) return outcome.error();
    return fw::ok();
  }

 private:
  static std::shared_ptr<Call> make_call(Call::Kind kind, const std::string& target, std::string_view user) {
    auto call = std::make_shared<Call>();
    call->kind = kind;
    call->target = target;
    call->user.assign(user);
    return call;
  }

  fw::Result<std::optional<std::string>> run(const std::shared_ptr<Call>& call) {
    // Both functions capture the shared pointer, so the Call outlives whichever side finishes
    // last.
    BoundedWorker::Job job{[call] {
                             // A context of its own keeps the keyring's D-Bus traffic off the windows' main
                             // loop.
                             GMainContext* context = g_main_context_new();
                             g_main_context_push_thread_default(context);
                             // The keyring objects are locals of perform and are released on its
                             // return, before the context they were created under is popped.
                             call->outcome = perform(*call);
                             g_main_context_pop_thread_default(context);
                             g_main_context_unref(context);
                           },
                           [call] { g_cancellable_cancel(call->cancellable.get()); }};
    // After a time-out the outcome is not touched, because the helper thread may still be writing
    // to it.
    if (!worker_.run(std::move(job), time_limit_)) {
      return fw::Error{
          "The desktop keyring did not answer in time; it may be locked or waiting for a password."};
    }
    auto outcome = std::move(call->outcome);
    return outcome;
  }

  std::chrono::milliseconds time_limit_;
  BoundedWorker worker_;
};

}  // namespace

std::shared_ptr<CredentialStore> make_libsecret_credential_store(std::chrono::milliseconds time_limit) {
  return std::make_shared<LibsecretCredentialStore>(time_limit);
}

}  // namespace tembrio::platform
