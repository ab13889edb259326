/*
 * Runs the page's update commands: check for an update, download it, install it, or do both in one
 * call. A check fetches the manifest, keeps the offer in the resource table under the calling
 * window and answers with an id; the later commands use that id to find the same offer. A download
 * leaves its verified bytes in the offer for a later install, while the combined command passes
 * them straight on. Network and file work runs as blocking tasks that share one read-only setup.
 * Initialisation has to succeed before a command does anything but fail, and one busy flag keeps
 * downloads and installations from overlapping.
 */
#include "plugins/updater/updater_plugin.hpp"

#include <cctype>
#include <chrono>
#include <mutex>
#include <optional>
#include <utility>

#include "fw/args.hpp"
#include "fw/rules.hpp"
#include "platform/posix/command_line.hpp"
#include "plugins/resources/resource_table.hpp"
#include "plugins/unsupported_command.hpp"
#include "plugins/updater/installer.hpp"
#include "plugins/updater/manifest.hpp"

namespace fw::updater {

namespace {

using Setup = UpdaterPlugin::Setup;

// An update found by a check, held for the page by resource id; the package once downloaded and verified.
struct PendingUpdate : resources::Resource {
  explicit PendingUpdate(UpdateOffer o) : offer(std::move(o)) {}
  // Constant after construction, so tasks read it without taking the mutex; the mutex guards
  // `verified`.
  const UpdateOffer offer;
  std::mutex mutex;
  // Empty until a "download" has passed the signature check. A later download of the same offer
  // replaces it.
  std::optional<Bytes> verified;
};

// Holds the one-at-a-time flag for a download or installation; released when the task ends.
class BusyToken {
 public:
  static std::optional<BusyToken> take(const std::shared_ptr<std::atomic<bool>>& flag) {
    // exchange sets the flag and returns its old value in one step, so of two simultaneous callers
    // exactly one sees false and gets the token. The loser has merely stored true over true.
    if (flag->exchange(true)) return std::nullopt;
    return BusyToken(flag);
  }
  // Moving empties the source's pointer, so the destructor of the moved-from token does not clear
  // the flag while the new token still holds it.
  BusyToken(BusyToken&& other) noexcept : flag_(std::move(other.flag_)) {}
  BusyToken(const BusyToken&) = delete;
  BusyToken& operator=(const BusyToken&) = delete;
  BusyToken& operator=(BusyToken&&) = delete;
  ~BusyToken() {
    if (flag_) flag_->store(false);
  }

 private:
  explicit BusyToken(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
  std::shared_ptr<std::atomic<bool>> flag_;
};

// Progress messages to the calling window's channel: "Started" {contentLength?}, "Progress"
// {chunkLength}, "Finished". Chunks are gathered for a few milliseconds so a fast download does not
// flood the page; what is gathered goes out before "Finished".
class ProgressChannel {
 public:
  ProgressChannel(AppHandle& app, std::string window, std::string event)
      : app_(app), window_(std::move(window)), event_(std::move(event)) {}

  void started(std::optional<std::uint64_t> length) {
    // An unknown length still sends `data`, as an empty object, because send leaves the key out
    // for null but not for {}.
    Json data = Json::object();
    if (length) data["contentLength"] = *length;
    send("Started", std::move(data));
  }
  void chunk(std::size_t n) {
    pending_ += n;
    auto now = std::chrono::steady_clock::now();
    // With the last flush at 0 ms, chunks of 16384 bytes at 10, 25 and 45 ms produce one message
    // at 45 ms with chunkLength 49152. The value is the amount since the previous message, not a
    // running total.
    if (now - last_ >= kGather) flush(now);
  }
  void finished() {
    flush(std::chrono::steady_clock::now());
    send("Finished", nullptr);
  }

 private:
  static constexpr auto kGather = std::chrono::milliseconds(40);
  void flush(std::chrono::steady_clock::time_point now) {
    last_ = now;
    // The time is noted even when nothing is pending, but no message with a zero length goes out.
    if (pending_ == 0) return;
    send("Progress", Json{{"chunkLength", pending_}});
    pending_ = 0;
  }
  void send(const char* kind, Json data) {
    Json message{{"event", kind}};
    if (!data.is_null()) message["data"] = std::move(data);
    (void)app_.emit_to(window_, event_, message);
  }
  AppHandle& app_;
  std::string window_, event_;
  std::size_t pending_ = 0;
  std::chrono::steady_clock::time_point last_{};
};

Result<std::vector<std::pair<std::string, std::string>>> headers_argument(const Json* args,
                                                                          std::string_view command) {
  std::vector<std::pair<std::string, std::string>> out;
  // Absent arguments, a missing key and an explicit null all mean no extra headers; any other
  // value that is not an object is an error.
  if (args == nullptr || !args->contains("headers") || (*args)["headers"].is_null()) return out;
  const Json& headers = (*args)["headers"];
  if (!headers.is_object()) return Error{args::invalid_args_text("headers", command, "expected an object")};
  for (const auto& [name, value] : headers.items()) {
    bool token = !name.empty();
    for (char c : name)
      token = token && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
    // One bad entry fails the whole call. Line breaks are refused because a CR or LF inside a
    // value would end that header and begin another line of the request.
    if (!token || !value.is_string() ||
        value.get_ref<const std::string&>().find_first_of("\r\n") != std::string::npos)
      return Error{args::invalid_args_text("headers", command, "not a request header: " + name)};
    out.emplace_back(name, value.get<std::string>());
  }
  return out;
}

struct CallArgs {
  std::shared_ptr<PendingUpdate> update;
  std::string channel;  // the event the progress goes to; "" for install
  std::vector<std::pair<std::string, std::string>> headers;
};

Result<CallArgs> read_call(AppHandle& app, const Invoke& call, std::string_view command, bool with_channel) {
  auto rid = resources::rid_argument(call.body);
  if (!rid) return Error{args::invalid_args_text("rid", command, rid.error().message)};
  CallArgs out;
  // The lookup uses the calling window's label, the same one "check" stored the offer under. The
  // shared pointer keeps the offer alive for the task even if the table drops its entry meanwhile.
  out.update = resources::resource_table(app).get<PendingUpdate>(call.window, rid.value());
  if (!out.update) return Error{"resource id " + std::to_string(rid.value()) + " is invalid"};
  const Json* args = args::named(call.body);
  if (with_channel) {
    auto channel = args::string_arg(args, command, "onEvent");
    if (!channel) return channel.error();
    // The page chooses this name, so it is checked here, before any transfer begins, and not when
    // the first progress message is sent.
    if (auto valid = check_event_name(channel.value()); !valid)
      return Error{args::invalid_args_text("onEvent", command, valid.error().message)};
    out.channel = channel.value();
  }
  auto headers = headers_argument(args, command);
  if (!headers) return headers.error();
  out.headers = std::move(headers).value();
  return out;
}

Result<Bytes> download_verified(AppHandle& app, const Setup& setup, const Invoke& call, const CallArgs& a) {
  ProgressChannel progress(app, call.window, a.channel);
  // Starts from a copy of the shared options, which carries over the address rule and certificate
  // file, then sets what belongs to this call: its headers, a limit of 1 GiB and 1800 seconds.
  FetchOptions options = setup.fetch;
  options.headers = a.headers;
  options.max_bytes = kMaxPackageBytes;
  options.timeout_seconds = kPackageTimeout;
  // Both callbacks refer to the local `progress`, so they are valid just for the duration of this
  // function.
  FetchEvents events{[&](std::optional<std::uint64_t> n) { progress.started(n); },
                     [&](std::size_t n) { progress.chunk(n); }};
  auto package = fetch(a.update->offer.url, options, events);
  if (!package) return package.error();
  // "Finished" means that the transfer ended, not that the package is good: a signature failure
  // still rejects the call afterwards. When the fetch itself fails, no "Finished" is sent and
  // gathered bytes go unreported.
  progress.finished();
  // The bytes are returned to the caller only past this check, so whatever is stored or installed
  // has matched the configured key.
  if (auto valid = verify(setup.key, a.update->offer.signature, package.value()); !valid)
    return valid.error();
  return package;
}

Json handle_of(std::uint32_t rid, const Setup& setup, const UpdateOffer& offer) {
  // `date` becomes null when the manifest gave none, so the page need not treat an empty string as
  // a date.
  return Json{{"rid", rid},
              {"currentVersion", to_string(setup.current)},
              {"version", offer.version},
              {"date", offer.pub_date.empty() ? Json(nullptr) : Json(offer.pub_date)},
              {"body", offer.notes}};
}

}  // namespace

Result<void> UpdaterPlugin::initialize(AppHandle& app) {
  const Json& settings =
      app.context().plugins.contains("updater") ? app.context().plugins["updater"] : Json();
  auto bad = [](const std::string& why) { return Error{"the updater settings are unusable: " + why}; };
  if (!settings.is_object()) return bad("none given");
  const Json& endpoints = settings.value("endpoints", Json::array());
  if (!endpoints.is_array() || endpoints.size() != 1 || !endpoints[0].is_string())
    return bad("`endpoints` must hold one address");
  // Filled in locally and published to `setup_` by the last step. Any earlier return leaves
  // `setup_` null, which handle answers with "the updater is not set up".
  auto setup = std::make_shared<Setup>();
  setup->endpoint = endpoints[0].get<std::string>();
  setup->fetch.rule.loopback_http = options_.loopback_http;
  setup->fetch.ca_file = options_.ca_file;
  // The rule must already hold the loopback option here, since it decides whether a plain http
  // address is accepted.
  if (!address_allowed(setup->endpoint, setup->fetch.rule)) return bad("the address is not an https address");
  auto key = read_public_key(settings.value("pubkey", std::string()));
  if (!key) return bad(key.error().message);
  setup->key = key.value();
  auto current = parse_semver(app.context().version);
  if (!current) return bad(current.error().message);
  setup->current = current.value();
  setup->program = options_.program.empty() ? std::filesystem::path(own_program_file()) : options_.program;
  setup_ = std::move(setup);
  return ok();
}

bool UpdaterPlugin::handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) {
  const bool download = command == "download", install = command == "install",
             both = command == "download_and_install";
  if (command != "check" && !download && !install && !both) return plugins::reject_unsupported(call);
  if (!setup_) {
    call.resolver.reject(Json("the updater is not set up"));
    return true;
  }
  // The task gets its own reference to the setup, so its lifetime does not depend on the plugin's.
  auto setup = setup_;
  if (command == "check") {
    auto headers = headers_argument(args::named(call.body), call.command);
    if (!headers) {
      call.resolver.reject(Json(headers.error().message));
      return true;
    }
    (void)app.runtime().spawn_blocking([&app, setup, call, headers = std::move(headers).value()] {
      // Runs after handle has returned, hence the captured copy of `call`. It takes no busy token,
      // so a check may run beside a download. The manifest is limited to 262144 bytes and 60
      // seconds.
      FetchOptions options = setup->fetch;
      options.headers = headers;
      options.max_bytes = kMaxManifestBytes;
      options.timeout_seconds = kManifestTimeout;
      auto text = fetch(setup->endpoint, options);
      if (!text) return call.resolver.reject(Json(text.error().message));
      std::string_view body(reinterpret_cast<const char*>(text.value().data()), text.value().size());
      auto offer = read_manifest(body, setup->current, kTarget, setup->fetch.rule);
      if (!offer) return call.resolver.reject(Json(offer.error().message));
      // A manifest that was read but holds no offer is a success, answered with null; the page
      // tells it apart from a failure, which rejects.
      if (!offer.value()) return call.resolver.resolve(nullptr);
      auto update = std::make_shared<PendingUpdate>(std::move(*offer.value()));
      const std::uint32_t rid = resources::resource_table(app).add(call.window, update);
      call.resolver.resolve(handle_of(rid, *setup, update->offer));
    });
    return true;
  }

  // Both downloading commands need `onEvent`; "install" reports no progress and does not ask for
  // it.
  auto a = read_call(app, call, call.command, !install);
  if (!a) {
    call.resolver.reject(Json(a.error().message));
    return true;
  }
  // Taken after the arguments are read, so a malformed call never touches the flag, and before the
  // task is queued, so a second call is refused even while the first one waits for a thread. The
  // task owns the token through a shared pointer and frees the flag when it is destroyed, on
  // failure paths too.
  auto token = BusyToken::take(busy_);
  if (!token) {
    call.resolver.reject(Json("an update is already being downloaded or installed"));
    return true;
  }
  (void)app.runtime().spawn_blocking([&app, setup, call, a = std::move(a).value(),
                                      held = std::make_shared<BusyToken>(std::move(*token)), download,
                                      install]() mutable {
    std::optional<Bytes> package;
    if (install) {
      // The lock covers just the copy. Since the bytes are copied and not moved out, a failed
      // installation can be tried again without another download.
      std::lock_guard lock(a.update->mutex);
      package = a.update->verified;
      if (!package) return call.resolver.reject(Json("the update has not been downloaded"));
    } else {
      auto fetched = download_verified(app, *setup, call, a);
      if (!fetched) return call.resolver.reject(Json(fetched.error().message));
      package = std::move(fetched).value();
    }
    // "download" stops here with the package stored. "download_and_install" goes on with its local
    // bytes and never fills `verified`, so a later "install" on the same id still needs a
    // download.
    if (download) {
      std::lock_guard lock(a.update->mutex);
      a.update->verified = std::move(package);
      return call.resolver.resolve(nullptr);
    }
    if (auto placed = install_beside(setup->program, *package); !placed)
      return call.resolver.reject(Json(placed.error().message));
    call.resolver.resolve(nullptr);
  });
  return true;
}

}  // namespace fw::updater

namespace fw::plugins {

std::unique_ptr<Plugin> updater() {
  // With `ca_file` and `program` left empty, the system's certificate store is used and the
  // running program is the one to replace.
  updater::UpdaterOptions options;
#ifdef FW_TEST_HOOKS
  options.loopback_http = true;
#endif
  return std::make_unique<updater::UpdaterPlugin>(std::move(options));
}

Result<void> check_update_pubkey(std::string_view setting) {
  // Uses the same reader as initialize, so a key accepted here is not refused there.
  if (auto key = updater::read_public_key(setting); !key) return key.error();
  return ok();
}

}  // namespace fw::plugins
