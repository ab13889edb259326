/*
 * Feeds page messages to the bridge as raw text and follows them through parsing, the check for
 * our own page, routing and the encoding of the answer. The protocol tests compare exact refusal
 * texts and check that two ways of reading one message agree. The router tests put a plugin, a
 * native handler and an access check behind one route table and count the answers. In those tests
 * the call has to be destroyed before the count is read, because the end of its resolver belongs
 * to what is tested.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "bridge/protocol.hpp"
#include "bridge/router.hpp"
#include "events/listeners.hpp"
#include "fw/fake_app.hpp"
#include "fw/json_reader.hpp"

namespace {

using fw::Json;

// Records what a resolver delivers. The count tells a call answered twice, or not at all, from one
// answered once.
struct Answers {
  int count = 0;
  bool ok = false;
  Json value;
  // The callback keeps a pointer to this object, so it must stay in place and outlive every
  // resolver made from it.
  fw::Resolver resolver() {
    return fw::Resolver([this](bool o, const Json& v) { ++count, ok = o, value = v; });
  }
};

TEST(BridgeProtocol, ParsesJsonAndBytesCallsAndRefusesBrokenOnes) {
  auto json = fw::bridge::parse_page_message(
      R"({"t":"k","c":"read_ics_file","o":"app://localhost","a":{"path":"x"}})");
  ASSERT_TRUE(json.ok());
  EXPECT_EQ(json.value().command, "read_ics_file");
  EXPECT_EQ(json.value().token, "k");
  EXPECT_EQ(std::get<Json>(json.value().body), Json({{"path", "x"}}));

  // The four characters stand for 0, 16, 11 and 63. Their 24 bits regroup as 00000001 00000010
  // 11111111, which are the bytes 1, 2 and 255.
  auto bytes = fw::bridge::parse_page_message(R"({"c":"wallpaper_set","b":"AQL/"})");
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(std::get<fw::Bytes>(bytes.value().body), (fw::Bytes{1, 2, 255}));

  // Left-out arguments become an empty object and not null, so a command can look for its keys
  // without a special case.
  auto no_args = fw::bridge::parse_page_message(R"({"c":"x"})");
  ASSERT_TRUE(no_args.ok());
  EXPECT_EQ(std::get<Json>(no_args.value().body), Json::object());

  // In order: no text, a root that is no object, a command that is no string, no command, base64
  // of a wrong length, with a foreign character and with padding inside, bytes that are no string,
  // and an object left open.
  for (const char* broken :
       {"", "[1]", "{\"c\":1}", "{\"a\":{}}", "{\"c\":\"x\",\"b\":\"A\"}", "{\"c\":\"x\",\"b\":\"*AAA\"}",
        "{\"c\":\"x\",\"b\":\"A=AA\"}", "{\"c\":\"x\",\"b\":7}", "{\"c\":\"x\""})
    EXPECT_FALSE(fw::bridge::parse_page_message(broken).ok()) << broken;
}

// A depth of 2 gives "[[]]": the innermost array is empty and counts as a level.
std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Both parts are pasted in unescaped. That lets a test pass broken arguments, or text that closes
// them early and adds further keys to the message itself.
std::string message_with_args(const std::string& command, const std::string& args) {
  return R"({"t":"k","c":")" + command + R"(","o":"app://localhost","a":)" + args + "}";
}

// Nothing the reader admits may be too deep to write back (an emit hands the payload to every listener).
TEST(BridgeProtocol, OnlyOurOwnTopLevelPageWithItsWindowsTokenIsOwn) {
  const auto message = [](const char* token, const char* origin) {
    fw::bridge::PageMessage m;
    m.token = token;
    m.origin = origin;
    return m;
  };
  struct Case {
    fw::bridge::PageMessage message;
    const char* view_origin;
    bool own;
  };
  // Every refused case spoils one input of the accepted first case, so a comparison dropped from
  // the check shows up here by itself.
  const Case cases[] = {
      {message("tok", "app://localhost"), "app://localhost", true},
      {message("other", "app://localhost"), "app://localhost", false},     // another window's token
      {message("tok", "https://evil.example"), "app://localhost", false},  // a frame claims its origin
      {message("tok", "app://localhost"), "https://evil.example", false},  // the view has left our origin
      {message("tok", "app://localhost"), "", false},                      // no address yet
      {message("", "app://localhost"), "app://localhost", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fw::bridge::is_own_page_message(c.message, "tok", c.view_origin), c.own)
        << c.message.token << " " << c.message.origin << " " << c.view_origin;
}

TEST(BridgeProtocol, RefusesArgumentsNestedPastTheBoundWithTheInvalidArgsText) {
  // The argument object is the first level, so its payload may hold 127 more.
  auto deepest = fw::bridge::parse_page_message(message_with_args(
      "plugin:event|emit", R"({"event":"e","payload":)" + nested(fw::kMaxJsonDepth - 1) + "}"));
  ASSERT_TRUE(deepest.ok()) << deepest.error().message;
  const Json& args = std::get<Json>(deepest.value().body);
  // What was admitted at the full depth must also be written. The answer wraps the 128 levels in
  // an object of its own, so writing has to manage one level more than reading allows.
  EXPECT_FALSE(fw::events::delivery_script({"main", "e", 1}, args["payload"]).empty());
  EXPECT_FALSE(fw::bridge::encode_answer(true, args).empty());

  struct Case {
    std::string message;
    std::string refusal;
  };
  const std::string too_deep = "nested deeper than 128 levels";
  // The refusal names the top-level argument that holds the excess, or `args` when the arguments
  // are not an object. Without a command, or with the excess outside the arguments, the message as
  // a whole is blamed. An argument object around 128 arrays makes 129 levels, one too many.
  for (const auto& [message, refusal] : {
           Case{message_with_args("plugin:event|emit", R"({"event":"e","payload":)" + nested(128) + "}"),
                "invalid args `payload` for command `emit`: " + too_deep},
           // The attack itself: far past any stack, and the command named after the arguments.
           Case{R"({"a":{"x":)" + nested(100000) + R"(},"c":"read_ics_file"})",
                "invalid args `x` for command `read_ics_file`: " + too_deep},
           Case{message_with_args("read_ics_file", nested(129)),
                "invalid args `args` for command `read_ics_file`: " + too_deep},
           Case{R"({"c":"x","t":)" + nested(200) + "}", "invalid IPC message: " + too_deep},
           Case{R"({"a":)" + nested(200) + "}", "invalid IPC message: " + too_deep},
       })
    EXPECT_EQ(fw::bridge::parse_page_message(message).error().message, refusal) << message.substr(0, 60);
}

// A repeated key would reach the command as whichever copy the parser kept.
TEST(BridgeProtocol, RefusesRepeatedKeysAtEveryLevel) {
  struct Case {
    const char* message;
    const char* refusal;
  };
  // Two names appear in a refusal: the top-level argument and the repeated key, however deep it
  // lies. The repeated `k` inside `items` is therefore reported under `update`. A repeat in the
  // message's own fields names no command, since the command may be the field that is in doubt.
  for (auto [message, refusal] : {
           Case{R"({"c":"read_ics_file","a":{"path":"/a.ics","path":"/b.ics"}})",
                "invalid args `path` for command `read_ics_file`: repeated key `path`"},
           Case{R"({"c":"tray_update","a":{"update":{"title":"a","items":[{"k":1,"k":2}]}}})",
                "invalid args `update` for command `tray_update`: repeated key `k`"},
           Case{R"({"c":"plugin:opener|open_url","a":{"url":"https://a","url":"file:///x"}})",
                "invalid args `url` for command `open_url`: repeated key `url`"},
           Case{R"({"c":"opened_files_take","c":"read_ics_file","a":{}})",
                "invalid IPC message: repeated key `c`"},
           Case{R"({"t":"wrong","c":"x","t":"k"})", "invalid IPC message: repeated key `t`"},
       })
    EXPECT_EQ(fw::bridge::parse_page_message(message).error().message, refusal) << message;
  // The same key in sibling objects is no repetition.
  EXPECT_TRUE(fw::bridge::parse_page_message(R"({"c":"x","a":{"p":{"k":1},"q":{"k":2}}})").ok());
}

// The shape the page script writes is read without parsing the whole message; a leading space takes the
// whole-message reading of the same text, and both must give the same call or the same refusal.
TEST(BridgeProtocol, TheUsualShapeReadsAsTheWholeMessageWould) {
  // This is the deepest value the arguments may have. One more pair of brackets around it passes
  // the bound, and both are tried below.
  const std::string deep = nested(fw::kMaxJsonDepth);
  // The cases aim at what a shortcut could get wrong: a closing brace inside a string, spaces
  // around the arguments, escapes, invalid UTF-8, a raw tab, zero bytes after the arguments, and
  // text in their place that adds a second `a` or `c` to the message.
  for (
      const std::string& text : std::initializer_list<std::string>{
          R"({"t":"0a1b","c":"opened_files_take","o":"app://localhost","a":{}})",
          R"({"t":"k","c":"plugin:event|emit","o":"app://localhost","a":{"event":"e","payload":[1,"}",null]}})",
          R"({"t":"k","c":"x","o":"app://localhost","a":7})",
          R"({"t":"k","c":"x","o":"app://localhost","a": {"p":1} })",
          R"({"t":"","c":"","o":"","a":{}})",
          // Escapes and other characters in the names.
          R"({"t":"k","c":"a\u0062c","o":"app://localhost","a":{}})",
          R"({"t":"k\"","c":"x","o":"app://localhost","a":{}})",
          "{\"t\":\"k\",\"c\":\"caf\xc3\xa9\",\"o\":\"o\",\"a\":{}}",
          "{\"t\":\"k\",\"c\":\"\xff\",\"o\":\"o\",\"a\":{}}",
          "{\"t\":\"k\",\"c\":\"a\tb\",\"o\":\"o\",\"a\":{}}",
          // Arguments the reader refuses, or text after them.
          message_with_args("read_ics_file", R"({"path":"a","path":"b"})"),
          message_with_args("read_ics_file", deep),
          message_with_args("read_ics_file", "[" + deep + "]"),
          message_with_args("x", R"({},"a":{"p":1})"),
          message_with_args("x", R"({},"c":"y")"),
          message_with_args("x", R"({}})"),
          message_with_args("x", ""),
          message_with_args("x", std::string("{}\0\0", 4)),
          message_with_args("x", std::string("{\"p\":1}\0 ", 9)),
          R"({"t":"k","c":"x","o":"app://localhost","a":{})",
          // Another order, another field, bytes.
          R"({"c":"x","t":"k","o":"app://localhost","a":{}})",
          R"({"t":"k","c":"x","o":"app://localhost","b":"AQL/"})",
          R"({"t":"k","c":"x","o":"app://localhost","a":{},"b":"AQL/"})",
      }) {
    auto usual = fw::bridge::parse_page_message(text);
    auto whole = fw::bridge::parse_page_message(" " + text);
    ASSERT_EQ(usual.ok(), whole.ok()) << text;
    // A refused message has no value to compare, so the texts of the two refusals must match
    // instead.
    if (!usual) {
      EXPECT_EQ(usual.error().message, whole.error().message) << text;
      continue;
    }
    EXPECT_EQ(usual.value().token, whole.value().token) << text;
    EXPECT_EQ(usual.value().command, whole.value().command) << text;
    EXPECT_EQ(usual.value().origin, whole.value().origin) << text;
    // The body is a variant, so this compares its kind, JSON or bytes, as well as its content.
    EXPECT_EQ(usual.value().body, whole.value().body) << text;
  }
}

TEST(BridgeProtocol, Base64RoundsOfEveryPaddingLength) {
  EXPECT_EQ(fw::bridge::base64_decode(""), fw::Bytes{});
  EXPECT_EQ(fw::bridge::base64_decode("YQ=="), (fw::Bytes{'a'}));
  EXPECT_EQ(fw::bridge::base64_decode("YWI="), (fw::Bytes{'a', 'b'}));
  EXPECT_EQ(fw::bridge::base64_decode("YWJj"), (fw::Bytes{'a', 'b', 'c'}));
  // One character carries six bits, too few for a byte, so three padding signs are never valid.
  EXPECT_FALSE(fw::bridge::base64_decode("Y==="));
  // Padding may end the whole text only. Two padded groups in a row are refused, although either
  // would decode alone.
  EXPECT_FALSE(fw::bridge::base64_decode("YQ==YQ=="));
}

TEST(BridgeProtocol, AnswerEncodingSurvivesInvalidUtf8) {
  EXPECT_EQ(fw::bridge::encode_answer(false, "Command x not found"),
            R"({"ok":false,"v":"Command x not found"})");
  // The keys are given as b, a and come out as a, b, so the text does not depend on the order in
  // which they were set.
  EXPECT_EQ(fw::bridge::encode_answer(true, Json{{"b", {1, nullptr}}, {"a", "x"}}),
            R"({"ok":true,"v":{"a":"x","b":[1,null]}})");
  // The byte 0xFF occurs nowhere in UTF-8. The answer must still be JSON the page can parse. What
  // stands in for the byte is left open here.
  auto broken = fw::bridge::encode_answer(true, std::string("a\xff"));
  EXPECT_TRUE(Json::parse(broken)["ok"].get<bool>());
}

TEST(BridgeProtocol, OriginsAndFrameworkCommandNames) {
  struct Case {
    const char* url;
    const char* origin;
  };
  // Scheme and host are lowered, a user name before the host is dropped and the port is kept. A
  // longer host such as localhost.evil stays a different origin. Addresses without a host give an
  // empty origin, which the check for our own page refuses.
  for (auto [url, origin] :
       {Case{"app://localhost/index.html#/agenda", "app://localhost"},
        Case{"APP://LocalHost", "app://localhost"}, Case{"app://localhost.evil/x", "app://localhost.evil"},
        Case{"app://x@localhost/", "app://localhost"}, Case{"https://a.b:8443/p?q", "https://a.b:8443"},
        Case{"about:blank", ""}, Case{"file:///etc/passwd", ""}, Case{"", ""}})
    EXPECT_EQ(fw::bridge::origin_of(url), origin) << url;

  auto fc = fw::bridge::split_framework_command("plugin:opener|open_url");
  ASSERT_TRUE(fc);
  EXPECT_EQ(fc->plugin, "opener");
  EXPECT_EQ(fc->command, "open_url");
  // These lack the prefix, the bar, the plugin name or the command name, or write the prefix in
  // another case. They must not be taken for framework commands.
  for (const char* not_framework :
       {"opened_files_take", "plugin:opener", "plugin:|x", "plugin:x|", "Plugin:a|b"})
    EXPECT_FALSE(fw::bridge::split_framework_command(not_framework)) << not_framework;
}

// Offers the router the three ways a plugin can behave: answer a call, decline an unknown command
// by returning false, and throw.
class Recorder : public fw::Plugin {
 public:
  std::string name() const override { return "rec"; }
  bool handle(fw::AppHandle&, fw::Invoke& call, std::string_view command,
              const fw::Admission& admission) override {
    if (command == "throws") throw std::runtime_error("broken");
    if (command != "take") return false;
    // Keeps what the access check granted, so the test can see that it arrived here.
    seen_urls = admission.allowed_urls;
    call.resolver.resolve("taken");
    return true;
  }
  std::vector<std::string> seen_urls;
};

// An empty answer text means that the value is not compared, which the native command needs
// because it resolves with null.
struct Route {
  const char* command;
  bool own_origin;
  bool acl_allows;
  bool answer_ok;
  const char* answer;
};

TEST(BridgeRouter, AnswersEveryCallOnceWithTheBridgeTexts) {
  fw::testing::FakeApp app;
  Recorder plugin;
  fw::bridge::Routes routes;
  // A null pointer stands for a plugin that does not exist, and the router must turn it into a
  // "not found" answer.
  routes.plugin = [&](std::string_view name) -> fw::Plugin* { return name == "rec" ? &plugin : nullptr; };
  routes.invoke_handler = [](fw::AppHandle&, fw::Invoke& call) {
    if (call.command == "native_throws") throw std::runtime_error("oops");
    if (call.command != "native") return false;
    call.resolver.resolve(nullptr);
    return true;
  };
  // The access check below reads this by reference, so each case can switch it without building
  // new routes.
  bool acl_allows = true;
  routes.acl = [&](std::string_view, std::string_view, bool own) {
    return fw::Admission{acl_allows && own, {"https://*"}};
  };

  // Names are matched exactly and repeated unchanged in the answer, which is why "native " leaves
  // two spaces in its text. A throw from a plugin or a native handler becomes a refusal with its
  // message and does not leave the router.
  for (const Route& r : {
           Route{"native", true, true, true, ""},
           Route{"Native", true, true, false, "Command Native not found"},
           Route{"native ", true, true, false, "Command native  not found"},
           Route{"native", false, true, false, "Command native not allowed by ACL"},
           Route{"native_throws", true, true, false, "task panicked with message \"oops\""},
           Route{"plugin:rec|take", true, true, true, "taken"},
           Route{"plugin:rec|take", true, false, false, "Command plugin:rec|take not allowed by ACL"},
           Route{"plugin:rec|take", false, true, false, "Command plugin:rec|take not allowed by ACL"},
           Route{"plugin:rec|other", true, true, false, "Command plugin:rec|other not found"},
           Route{"plugin:rec|throws", true, true, false, "task panicked with message \"broken\""},
           Route{"plugin:gone|take", true, true, false, "Command plugin:gone|take not found"},
       }) {
    acl_allows = r.acl_allows;
    Answers answers;
    {
      // The call lives in a scope of its own, so its resolver is gone before the answers are
      // counted. A second answer given at that moment would be noticed.
      fw::Invoke call{r.command, fw::Json::object(), "main", "main", "app://localhost", answers.resolver()};
      fw::bridge::route_call(app, call, r.own_origin, routes);
    }
    EXPECT_EQ(answers.count, 1) << r.command;
    EXPECT_EQ(answers.ok, r.answer_ok) << r.command;
    if (*r.answer != '\0') {
      EXPECT_EQ(answers.value, Json(r.answer)) << r.command;
    }
  }
  // The URL patterns of the admission must reach the plugin unchanged, because a plugin may narrow
  // the call by them, as the opener does.
  EXPECT_EQ(plugin.seen_urls, std::vector<std::string>{"https://*"});
}

TEST(BridgeRouter, EmptyAclAdmitsFrameworkCommandsFromOwnPagesOnly) {
  fw::testing::FakeApp app;
  Recorder plugin;
  fw::bridge::Routes routes;
  routes.plugin = [&](std::string_view) -> fw::Plugin* { return &plugin; };
  // The access check is left unset here, so the origin alone decides.
  for (bool own : {true, false}) {
    Answers answers;
    {
      fw::Invoke call{"plugin:rec|take", fw::Json::object(), "widget-1", "widget-1", "", answers.resolver()};
      fw::bridge::route_call(app, call, own, routes);
    }
    EXPECT_EQ(answers.ok, own);
  }
}

}  // namespace
