#include "plugins/opener/opener.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "ascii.hpp"
#include "fw/args.hpp"
#include "fw/url_pattern.hpp"

namespace fw::plugins {

namespace {

// The click rule: primary button, no Meta or Alt, not already cancelled, an `a` with an address in the
// event's path, target "_blank" (own attribute, else the document's base) or Ctrl/Shift held, and an
// http, https, mailto or tel address. Other clicks behave as in a browser.
constexpr std::string_view kClickScript = R"JS((function () {
  var SCHEMES = ['http:', 'https:', 'mailto:', 'tel:'];
  document.addEventListener('click', function (e) {
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;
    var path = e.composedPath();
    var a = null;
    for (var i = 0; i < path.length; i++) {
      var el = path[i];
      if (el instanceof HTMLAnchorElement && el.hasAttribute('href')) { a = el; break; }
    }
    if (!a) return;
    var base = document.querySelector('base');
    var target = a.target || (base ? base.target : '');
    if (!(target === '_blank' || e.ctrlKey || e.shiftKey)) return;
    var url;
    try { url = new URL(a.href, location.href); } catch (err) { return; }
    if (SCHEMES.indexOf(url.protocol) < 0) return;
    e.preventDefault();
    window.__FW_IPC__.invoke('plugin:opener|open_url', { url: url.href }).catch(function (err) {
      console.error('Opening a link failed', err);
    });
  });
})();
)JS";

}  // namespace

std::string OpenerPlugin::page_script() const {
  return settings_.open_clicked_links ? std::string(kClickScript) : std::string();
}

bool OpenerPlugin::handle(AppHandle&, Invoke& call, std::string_view command, const Admission& admission) {
  if (command != "open_url") return false;
  auto url = args::string_arg(args::named(call.body), command, "url");
  if (!url) {
    call.resolver.reject(url.error().message);
    return true;
  }
  const std::string& text = url.value();
  if (auto allowed = check_url_allowed(text, admission.allowed_urls); !allowed) {
    call.resolver.reject(allowed.error().message);
    return true;
  }
  auto opened = launch_(text);
  if (opened)
    call.resolver.resolve(nullptr);
  else
    call.resolver.reject(opened.error().message);
  return true;
}

Result<void> check_url_allowed(const std::string& url, const std::vector<std::string>& allowed_patterns) {
  // A control character would let one address pose as another to the handler that receives it.
  bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
  if (clean && !url.empty())
    for (const auto& pattern : allowed_patterns)
      if (pattern_matches(pattern, url)) return ok();
  return Error{"Not allowed to open url " + url};
}

bool is_external_link_scheme(std::string_view url) {
  auto scheme = scheme_of(url);
  static constexpr std::array<std::string_view, 4> kSchemes{"http", "https", "mailto", "tel"};
  return std::find(kSchemes.begin(), kSchemes.end(), scheme) != kSchemes.end();
}

}  // namespace fw::plugins
