#pragma once
// Fetching the manifest and the package over HTTPS with libcurl: certificates verified against the
// system's store, redirects limited and kept on https, every transfer bounded in size and time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fw/invoke.hpp"
#include "fw/result.hpp"
#include "plugins/updater/manifest.hpp"

namespace fw::updater {

struct FetchOptions {
  AddressRule rule;
  // A certificate authority file trusted instead of the system's store; only tests set it.
  std::string ca_file;
  std::vector<std::pair<std::string, std::string>> headers;
  std::size_t max_bytes = 0;
  long timeout_seconds = 0;  // the whole transfer
};

struct FetchEvents {
  // Once, when the body starts (or ends empty): the announced length, none when the server sent none.
  std::function<void(std::optional<std::uint64_t>)> started;
  std::function<void(std::size_t)> chunk;
};

inline constexpr std::size_t kMaxManifestBytes = std::size_t{256} * 1024;
inline constexpr long kManifestTimeout = 60;
inline constexpr std::size_t kMaxPackageBytes = std::size_t{1} << 30;
inline constexpr long kPackageTimeout = 30L * 60;

Result<Bytes> fetch(const std::string& url, const FetchOptions& options, const FetchEvents& events = {});

}  // namespace fw::updater
