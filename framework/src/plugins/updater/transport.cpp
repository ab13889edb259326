#include "plugins/updater/transport.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace fw::updater {

namespace {

// How long a transfer may make no progress at all, and how long connecting may take.
constexpr long kStallSeconds = 60;
constexpr long kConnectSeconds = 30;
constexpr long kMaxRedirects = 5;

struct Transfer {
  CURL* curl = nullptr;
  const FetchOptions* options = nullptr;
  const FetchEvents* events = nullptr;
  Bytes body;
  bool started = false;
  bool too_large = false;

  void start() {
    if (started) return;
    started = true;
    if (!events->started) return;
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    events->started(length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length))
                                : std::nullopt);
  }
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->body.size() + n > t->options->max_bytes) {
    t->too_large = true;
    return 0;  // ends the transfer with a write error
  }
  t->start();
  t->body.insert(t->body.end(), data, data + n);
  if (t->events->chunk && n > 0) t->events->chunk(n);
  return n;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

void init_transport() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Result<Bytes> fetch(const std::string& url, const FetchOptions& options, const FetchEvents& events) {
  if (!address_allowed(url, options.rule)) return Error{"`" + url + "` is not an https address"};
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return Error{"the download could not be prepared"};
  Transfer t{curl.get(), &options, &events, {}, false, false};
  const char* protocols = options.rule.loopback_http ? "https,http" : "https";

  std::unique_ptr<curl_slist, ListDeleter> headers;
  for (const auto& [name, value] : options.headers) {
    std::string line = name;
    line += ": ";
    line += value;
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (grown == nullptr) return Error{"the download could not be prepared"};
    (void)headers.release();
    headers.reset(grown);
  }

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);  // an error page is no body of ours
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.ca_file.c_str());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, options.timeout_seconds);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_bytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  CURLcode code = curl_easy_perform(c);
  if (t.too_large || code == CURLE_FILESIZE_EXCEEDED)
    return Error{"the download from " + url + " is larger than " + std::to_string(options.max_bytes) +
                 " bytes"};
  if (code != CURLE_OK) return Error{"the download from " + url + " failed: " + curl_easy_strerror(code)};
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299)
    return Error{"the download from " + url + " was answered with status " + std::to_string(status)};
  t.start();
  return std::move(t.body);
}

}  // namespace fw::updater
