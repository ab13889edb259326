#pragma once
// The update manifest: our own small JSON document at the update address,
//   {"version": "1.2.0", "notes": "...", "pub_date": "2026-01-31T12:00:00Z",
//    "platforms": {"linux-x86_64": {"url": "https://...", "signature": "<Base64 of the minisign file>"}}}
// Fields it does not name are ignored, so later manifests may carry more.
#include <optional>
#include <string>
#include <string_view>

#include "fw/result.hpp"
#include "fw/semver.hpp"

namespace fw::updater {

// The one target this host installs.
inline constexpr std::string_view kTarget = "linux-x86_64";

struct UpdateOffer {
  std::string version;
  std::string notes;     // "" when the manifest has none
  std::string pub_date;  // as written; "" when none
  std::string url;
  std::string signature;  // the signature file's text, decoded
};

// Which addresses the updater fetches: https only; plain http to the loopback address is a test build's.
struct AddressRule {
  bool loopback_http = false;
};
bool address_allowed(std::string_view url, AddressRule rule);

// The offer of a manifest when it is for `target` and newer than `current`; none when it has no entry for
// the target or is not newer. A manifest that does not read (bad JSON, version, address or signature
// text) is an error.
Result<std::optional<UpdateOffer>> read_manifest(std::string_view text, const SemVer& current,
                                                 std::string_view target, AddressRule rule);

}  // namespace fw::updater
