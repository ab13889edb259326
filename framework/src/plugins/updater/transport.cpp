/*
 * Downloads one address into memory with libcurl, which is opened at run time and called through a
 * table of function pointers. A fetch checks the address, gets the library, sets up a handle and
 * blocks until the transfer ends. Meanwhile libcurl hands each piece of the body to a callback,
 * which enforces the size limit, stores the bytes and reports progress through the caller's
 * events. The body is returned only after the transfer and its status have both passed.
 */
#include "plugins/updater/transport.hpp"

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>
#include <type_traits>

namespace fw::updater {

namespace {

// How long a transfer may make no progress at all, and how long connecting may take.
constexpr long kStallSeconds = 60;
constexpr long kConnectSeconds = 30;
constexpr long kMaxRedirects = 5;

// libcurl, with the TLS and protocol libraries it brings, is loaded at the first download rather than
// with the program: linked in, loading them cost every start tens of milliseconds before the main page
// could begin to load. Loaded once and kept for the life of the process.
struct CurlLibrary {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

const CurlLibrary* load_curl() {
  // `RTLD_NOW` makes unresolved symbols fail here and not in the middle of a download;
  // `RTLD_LOCAL` keeps the library's symbols out of later lookups by others.
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  static CurlLibrary library;
  bool complete = true;
  auto take = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(  // NOLINT
        dlsym(handle, name));
    // Once false this stays false, so a single missing function makes the whole library unusable.
    complete = complete && function != nullptr;
  };
  take(library.global_init, "curl_global_init");
  take(library.easy_init, "curl_easy_init");
  take(library.easy_setopt, "curl_easy_setopt");
  take(library.easy_perform, "curl_easy_perform");
  take(library.easy_getinfo, "curl_easy_getinfo");
  take(library.easy_strerror, "curl_easy_strerror");
  take(library.easy_cleanup, "curl_easy_cleanup");
  take(library.slist_append, "curl_slist_append");
  take(library.slist_free_all, "curl_slist_free_all");
  if (!complete || library.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return &library;
}

// Null when the library is missing or unusable; loaded by whichever fetch comes first.
const CurlLibrary* curl_library() {
  // The static also keeps a null result: after a failed load, later fetches fail without trying
  // again.
  static const CurlLibrary* const library = load_curl();
  return library;
}

// The state of one transfer, shared between `fetch` and the body callback. It only points to the
// options and events, which outlive it because `fetch` blocks.
struct Transfer {
  const CurlLibrary* lib = nullptr;
  CURL* curl = nullptr;
  const FetchOptions* options = nullptr;
  const FetchEvents* events = nullptr;
  Bytes body;
  bool started = false;
  bool too_large = false;

  // Reports the start once, from whichever comes first: the first piece of the body or the end of
  // a successful transfer.
  void start() {
    if (started) return;
    started = true;
    if (!events->started) return;
    // The length stays negative when the server announces none, and the event then gets an empty
    // optional.
    curl_off_t length = -1;
    lib->easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    events->started(length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length))
                                : std::nullopt);
  }
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Counts what has really arrived, so it also holds when no length was announced. With a limit of
  // 100 and 90 bytes stored, a piece of 10 passes and one of 20 ends the transfer.
  if (t->body.size() + n > t->options->max_bytes) {
    t->too_large = true;
    return 0;  // ends the transfer with a write error
  }
  t->start();
  t->body.insert(t->body.end(), data, data + n);
  // The event gets the size of this piece, not the running total.
  if (t->events->chunk && n > 0) t->events->chunk(n);
  return n;
}

// The deleters go through the loaded table as well, because nothing here is linked against
// libcurl. They run only for objects that the library made, so the pointer is not null then.
struct CurlDeleter {
  void operator()(CURL* c) const { curl_library()->easy_cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_library()->slist_free_all(l); }
};

}  // namespace

Result<Bytes> fetch(const std::string& url, const FetchOptions& options, const FetchEvents& events) {
  if (!address_allowed(url, options.rule)) return Error{"`" + url + "` is not an https address"};
  const CurlLibrary* lib = curl_library();
  if (lib == nullptr) return Error{"the download could not be prepared: libcurl is missing or unusable"};
  std::unique_ptr<CURL, CurlDeleter> curl(lib->easy_init());
  if (!curl) return Error{"the download could not be prepared"};
  Transfer t{lib, curl.get(), &options, &events, {}, false, false};
  const char* protocols = options.rule.loopback_http ? "https,http" : "https";

  std::unique_ptr<curl_slist, ListDeleter> headers;
  for (const auto& [name, value] : options.headers) {
    std::string line = name;
    line += ": ";
    line += value;
    // Appending returns the head of the list, or null with the old list untouched. Ownership is
    // therefore given up only after success; without the release, `reset` would free nodes that
    // the grown list still uses.
    curl_slist* grown = lib->slist_append(headers.get(), line.c_str());
    if (grown == nullptr) return Error{"the download could not be prepared"};
    (void)headers.release();
    headers.reset(grown);
  }

  CURL* c = curl.get();
  lib->easy_setopt(c, CURLOPT_URL, url.c_str());
  lib->easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
  // Redirects get the same list, so an https address cannot lead to plain http unless the rule
  // allows it.
  lib->easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  lib->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  lib->easy_setopt(c, CURLOPT_FAILONERROR, 1L);  // an error page is no body of ours
  lib->easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  lib->easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  lib->easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.ca_file.empty()) lib->easy_setopt(c, CURLOPT_CAINFO, options.ca_file.c_str());
  // Keeps libcurl from using signals, which would affect the whole process and its other threads.
  lib->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  lib->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  lib->easy_setopt(c, CURLOPT_TIMEOUT, options.timeout_seconds);
  // Together with the next line this ends a transfer that stays below 1 byte per second for 60
  // seconds.
  lib->easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  lib->easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  // Refuses a body whose announced length is too large before it is read; `on_body` covers the
  // rest.
  lib->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_bytes));
  lib->easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
  // libcurl keeps this bare pointer, so `t` must stay in place until the transfer has ended.
  lib->easy_setopt(c, CURLOPT_WRITEDATA, &t);
  if (headers) lib->easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  CURLcode code = lib->easy_perform(c);
  // Tested before the general failure, because a stop by `on_body` would otherwise show as a mere
  // write error.
  if (t.too_large || code == CURLE_FILESIZE_EXCEEDED)
    return Error{"the download from " + url + " is larger than " + std::to_string(options.max_bytes) +
                 " bytes"};
  if (code != CURLE_OK) return Error{"the download from " + url + " failed: " + lib->easy_strerror(code)};
  long status = 0;
  lib->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // `CURLOPT_FAILONERROR` covers 400 and above; this also refuses answers such as 304.
  if (status < 200 || status > 299)
    return Error{"the download from " + url + " was answered with status " + std::to_string(status)};
  // An empty body may never reach `on_body`, so the start is reported here at the latest.
  t.start();
  return std::move(t.body);
}

}  // namespace fw::updater
