/*
 * Reads an update manifest and decides whether it holds an offer for this target. There are three
 * outcomes: an error for a manifest that does not read, an empty optional when there is nothing to
 * install, and a filled offer. The address rule is applied here to the offered address and is also
 * open to other callers. The signature is only decoded here, not checked against a key.
 */
#include "plugins/updater/manifest.hpp"

#include "ascii.hpp"
#include "fw/base64.hpp"
#include "fw/json_reader.hpp"

namespace fw::updater {

namespace {

// Optional text field: absent or null reads as "", anything else but text is an error.
Result<std::string> text_field(const Json& object, const char* key, bool required) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) {
    if (required) return Error{std::string("the update manifest has no `") + key + "`"};
    return std::string();
  }
  if (!it->is_string()) return Error{std::string("the update manifest's `") + key + "` is not text"};
  return it->get<std::string>();
}

}  // namespace

bool address_allowed(std::string_view url, AddressRule rule) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  const std::string scheme = scheme_of(url);
  const bool https = scheme == "https";
  if (!https && !(rule.loopback_http && scheme == "http")) return false;
  std::string_view rest = url.substr(scheme.size());
  if (rest.substr(0, 3) != "://") return false;
  rest.remove_prefix(3);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  if (https) return true;
  std::string_view host = authority.substr(0, authority.rfind(':'));
  if (authority.front() == '[') host = authority.substr(0, authority.find(']') + 1);
  return host == "127.0.0.1" || host == "[::1]";
}

Result<std::optional<UpdateOffer>> read_manifest(std::string_view text, const SemVer& current,
                                                 std::string_view target, AddressRule rule) {
  JsonRead read = read_json(text, 16);
  if (read.fault || !read.value.is_object()) return Error{"the update manifest is not a JSON object"};
  const Json& m = read.value;
  auto version = text_field(m, "version", true);
  if (!version) return version.error();
  auto parsed = parse_semver(version.value());
  if (!parsed) return Error{"the update manifest's version " + parsed.error().message};
  auto platforms = m.find("platforms");
  if (platforms == m.end() || !platforms->is_object())
    return Error{"the update manifest has no `platforms` object"};
  auto entry = platforms->find(std::string(target));
  // The version was parsed before this, so a malformed one is an error even when the target has no
  // entry.
  if (entry == platforms->end()) return std::optional<UpdateOffer>{};
  if (!entry->is_object())
    return Error{"the update manifest's entry for " + std::string(target) + " is not an object"};
  // An equal version is no offer either. As this comes before the entry's fields are read, a
  // manifest that is not newer gives none even when its address or signature is missing.
  if (compare(parsed.value(), current) <= 0) return std::optional<UpdateOffer>{};

  UpdateOffer offer;
  offer.version = version.value();
  auto notes = text_field(m, "notes", false);
  auto date = text_field(m, "pub_date", false);
  auto url = text_field(*entry, "url", true);
  auto signature = text_field(*entry, "signature", true);
  // The first failed field in this order gives the error, and the values are taken only after all
  // four have passed.
  for (const auto* field : {&notes, &date, &url, &signature})
    if (!*field) return field->error();
  offer.notes = notes.value();
  offer.pub_date = date.value();
  offer.url = url.value();
  if (!address_allowed(offer.url, rule))
    return Error{"the update's address `" + offer.url + "` is not an https address"};
  auto signature_text = base64_decode(signature.value());
  if (!signature_text) return Error{"the update's signature is not Base64 text"};
  offer.signature.assign(signature_text->begin(), signature_text->end());
  return std::optional<UpdateOffer>{std::move(offer)};
}

}  // namespace fw::updater
