/*
 * Builds the script that gives a page its frozen window.__FW_IPC__ object, filling one view's
 * token, label and channel name into a fixed template. In the page, invoke() posts one JSON text
 * and settles its promise from the host's JSON reply; listen(), emit() and emitTo() are framework
 * commands sent through it. listen() stores its handler under an id before asking the host, so an
 * event that arrives ahead of the answer still finds it, and drops it again if the host refuses.
 * The host reaches a handler by calling __deliver with that id. A second run in the same document
 * returns at once and keeps the registered handlers.
 */
#include "bridge/page_script.hpp"

#include "bridge/protocol.hpp"
#include "fw/invoke.hpp"

namespace fw::bridge {

namespace {

// Raw bytes travel as base64 inside the JSON message ("b"); everything else as JSON ("a").
constexpr std::string_view kScript = R"JS((function () {
  if (window.__FW_IPC__) return;
  var TOKEN = @TOKEN@, LABEL = @LABEL@;
  var channel = window.webkit.messageHandlers[@HANDLER@];
  var handlers = new Map();
  // A reloaded page's predecessor can still be running for a moment, under the same window label: its
  // late unlisten must not name one of its successor's listeners, so each document counts from a random
  // base (ids stay exact integers, below 2^53).
  var nextHandler = (crypto.getRandomValues(new Uint32Array(1))[0] >>> 12) * 0x100000000 + 1;
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  // A lone UTF-16 half is legal in a page's string but not in the host's JSON: it becomes U+FFFD here, so
  // one odd character in a title never fails the whole call.
  function wellFormed(text) {
    if (typeof text.isWellFormed === 'function') return text.isWellFormed() ? text : text.toWellFormed();
    var out = '';
    for (var i = 0; i < text.length; i++) {
      var unit = text.charCodeAt(i);
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.length) {
        var next = text.charCodeAt(i + 1);
        if (next >= 0xDC00 && next <= 0xDFFF) { out += text[i] + text[i + 1]; i++; continue; }
      }
      out += unit >= 0xD800 && unit <= 0xDFFF ? '\uFFFD' : text[i];
    }
    return out;
  }
  function wellFormedValue(key, value) { return typeof value === 'string' ? wellFormed(value) : value; }
  // The engine writes a lone half as a lower-case escape and no other \ud8..\udf escape, so a text
  // without one has nothing to mend and the replacer's call for every value is skipped. A backslash the
  // page wrote comes out doubled and may look like one: such a call only takes the slow way.
  var ESCAPES_HALVES = JSON.stringify('\uD800') === '"\\ud800"';
  var HALF_ESCAPE = /\\ud[89a-f]/;
  function encode(message) {
    if (ESCAPES_HALVES) {
      var text = JSON.stringify(message);
      if (!HALF_ESCAPE.test(text)) return text;
    }
    return JSON.stringify(message, wellFormedValue);
  }
  function settle(reply) {
    var answer = JSON.parse(reply);
    if (answer.ok) return answer.v;
    throw answer.v;
  }
  function invoke(command, args) {
    var message = { t: TOKEN, c: String(command), o: location.origin };
    if (args instanceof ArrayBuffer) message.b = toBase64(new Uint8Array(args));
    else if (ArrayBuffer.isView(args))
      message.b = toBase64(new Uint8Array(args.buffer, args.byteOffset, args.byteLength));
    else message.a = args === undefined ? {} : args;
    var text;
    try { text = encode(message); } catch (e) { return Promise.reject(String(e)); }
    return channel.postMessage(text).then(settle);
  }
  function listen(event, handler) {
    var id = nextHandler++;
    handlers.set(id, handler);
    return invoke('plugin:event|listen', { event: event, handler: id }).then(function () {
      return function () {
        handlers.delete(id);
        return invoke('plugin:event|unlisten', { event: event, eventId: id }).then(function () {});
      };
    }, function (error) { handlers.delete(id); throw error; });
  }
  function emit(event, payload) {
    return invoke('plugin:event|emit', { event: event, payload: payload === undefined ? null : payload })
      .then(function () {});
  }
  function emitTo(target, event, payload) {
    return invoke('plugin:event|emit_to',
      { target: target, event: event, payload: payload === undefined ? null : payload }).then(function () {});
  }
  function deliver(id, message) {
    var handler = handlers.get(id);
    if (handler) {
      try { handler(message); } catch (e) { setTimeout(function () { throw e; }); }
    }
  }
  Object.defineProperty(window, '__FW_IPC__', {
    value: Object.freeze({ invoke: invoke, listen: listen, emit: emit, emitTo: emitTo, windowLabel: LABEL,
                           __deliver: deliver }),
    enumerable: false, configurable: false, writable: false
  });
})();
)JS";

// Fills in the first occurrence only and leaves the text as it is when the key is absent, without
// an error. A placeholder must therefore appear exactly once in the script, and its name here must
// match the one there letter for letter.
void replace(std::string& text, std::string_view key, const std::string& value) {
  auto at = text.find(key);
  if (at != std::string::npos) text.replace(at, key.size(), value);
}

}  // namespace

// Each replacement searches from the start of the text, values already filled in included, so a
// token or label must not contain a placeholder that is still to be replaced. Window labels have
// no '@' in their permitted characters.
std::string bridge_script(std::string_view token, std::string_view window_label) {
  std::string script(kScript);
  auto literal = [](std::string_view s) {
    return Json(std::string(s)).dump(-1, ' ', true, Json::error_handler_t::replace);
  };
  replace(script, "@TOKEN@", literal(token));
  replace(script, "@LABEL@", literal(window_label));
  // The page looks its channel up in messageHandlers by this name, so the host has to register its
  // handler under the same constant; otherwise every invoke() fails.
  replace(script, "@HANDLER@", literal(kHandlerName));
  return script;
}

}  // namespace fw::bridge
