/*
 * Follows events from registration to delivery: which listeners a registry returns, which names
 * are allowed, and the script that carries a payload into a page. The event plugin is driven with
 * whole calls, so its effects show in the shared registry for listeners and in the fake app's list
 * for emitted events. The fake app is itself tested for its refusals, since other tests rely on
 * them.
 */
#include <gtest/gtest.h>

#include "events/event_plugin.hpp"
#include "events/listeners.hpp"
#include "fw/fake_app.hpp"

namespace {

using fw::Json;

TEST(ListenerRegistry, TargetsByEventAndWindowAndDropsClosedWindows) {
  fw::events::ListenerRegistry r;
  r.add("main", "tick", 1);
  r.add("agenda", "tick", 1);
  r.add("main", "other", 2);
  // No window means listeners in all windows, while a label narrows the result to one.
  EXPECT_EQ(r.targets("tick", std::nullopt).size(), 2U);
  ASSERT_EQ(r.targets("tick", "agenda").size(), 1U);
  // Window, event and id must all match. The id 2 belongs to another event of the same window, so
  // nothing is removed and the next line still finds its listener.
  EXPECT_FALSE(r.remove("main", "tick", 2));
  EXPECT_TRUE(r.remove("main", "tick", 1));
  r.drop_window("agenda");
  EXPECT_TRUE(r.targets("tick", std::nullopt).empty());
  EXPECT_EQ(r.targets("other", "main").size(), 1U);
}

TEST(EventNames, AllowOnlyTheFrameworkAlphabet) {
  for (const char* good : {"main-window-hidden", "opened-files://new", "surface:agenda_open", "a"})
    EXPECT_TRUE(fw::check_event_name(good)) << good;
  // Letters here are ASCII letters, so "ü" is refused, and so is a name that could close a quoted
  // script string.
  for (const char* bad : {"", "a b", "x');alert(1);//", "ü", "a.b"}) {
    auto checked = fw::check_event_name(bad);
    ASSERT_FALSE(checked) << bad;
    EXPECT_EQ(checked.error().message, "event names use only letters, digits, '-', '/', ':' and '_'");
  }
}

// The fake app keeps the rules of the real one, so host code tested on it meets the same refusals.
TEST(FakeApp, RefusesWhatTheRealAppRefuses) {
  fw::testing::FakeApp app;
  auto config = [](const char* label) {
    fw::WindowConfig c;
    c.label = label;
    return c;
  };
  auto first = app.create_window(config("main"));
  ASSERT_TRUE(first);
  auto again = app.create_window(config("main"));
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().message, "a window with label `main` already exists");
  auto bad_label = app.create_window(config("two words"));
  ASSERT_FALSE(bad_label);
  EXPECT_EQ(bad_label.error().message, "window labels use only letters, digits, '-', '/', ':' and '_'");

  // One side of zero is enough for a refusal, even with a valid height.
  auto size = first.value()->set_size({0, 10});
  ASSERT_FALSE(size);
  EXPECT_EQ(size.error().message, "a window size must be positive");

  EXPECT_FALSE(app.emit("a b", nullptr));
  EXPECT_FALSE(app.emit_to("main", "", nullptr));
  // A refused event leaves no trace in the list, so tests can count its entries as events that
  // were sent.
  EXPECT_TRUE(app.emitted.empty());
}

TEST(EventDelivery, ScriptCarriesEventIdAndPayloadAsAsciiJson) {
  auto script = fw::events::delivery_script({"main", "tick", 7}, Json({{"t", "ü</script>\u2028"}}));
  // Searching backwards from position 0 can match at the start only, which makes this a prefix
  // test.
  EXPECT_EQ(script.rfind("window.__FW_IPC__&&window.__FW_IPC__.__deliver(7,", 0), 0U);
  // The loop variable must be unsigned: as a signed char, a byte of 0x80 or more would be negative
  // and pass.
  for (unsigned char c : script) EXPECT_LT(c, 0x80);
  // The first comma follows the id, so the rest is the message and the two characters that close
  // the call, which are cut off next.
  auto json = script.substr(script.find(',') + 1);
  json = json.substr(0, json.size() - 2);
  auto message = Json::parse(json);
  EXPECT_EQ(message["event"], "tick");
  EXPECT_EQ(message["id"], 7);
  EXPECT_EQ(message["payload"]["t"], "ü</script>\u2028");
}

struct Call {
  const char* command;
  Json args;
  bool ok;
};

TEST(EventPlugin, ListenUnlistenEmitAndEmitTo) {
  auto registry = std::make_shared<fw::events::ListenerRegistry>();
  fw::events::EventPlugin plugin(registry);
  fw::testing::FakeApp app;
  // Sends a call from the window "agenda" and returns its answer. The plugin must report the
  // command as handled even when it refuses the arguments: the refusal travels through the
  // resolver, and false is kept for unknown commands.
  auto run = [&](const Call& c) {
    bool ok = false;
    Json value;
    fw::Invoke call{c.command,         c.args,
                    "agenda",          "agenda",
                    "app://localhost", fw::Resolver([&](bool o, const Json& v) { ok = o, value = v; })};
    EXPECT_TRUE(plugin.handle(app, call, c.command, fw::Admission{true, {}}));
    EXPECT_EQ(ok, c.ok) << c.command << " " << c.args << " -> " << value;
    return value;
  };
  // The answer to a listen is the handler's number, and the same number serves as eventId when the
  // listener is removed.
  EXPECT_EQ(run({"listen", {{"event", "tick"}, {"handler", 3}}, true}), 3);
  EXPECT_EQ(registry->targets("tick", "agenda").size(), 1U);
  run({"unlisten", {{"event", "tick"}, {"eventId", 3}}, true});
  EXPECT_TRUE(registry->targets("tick", std::nullopt).empty());

  run({"emit", {{"event", "tick"}, {"payload", {1, 2}}}, true});
  run({"emit_to", {{"target", "main"}, {"event", "tock"}}, true});
  ASSERT_EQ(app.emitted.size(), 2U);
  // An empty target marks an event for all windows. A payload left out, as in the second call,
  // arrives as null.
  EXPECT_EQ(app.emitted[0].target, "");
  EXPECT_EQ(app.emitted[0].payload, Json({1, 2}));
  EXPECT_EQ(app.emitted[1].target, "main");
  EXPECT_TRUE(app.emitted[1].payload.is_null());

  EXPECT_EQ(run({"listen", {{"handler", 1}}, false}),
            "invalid args `event` for command `listen`: command listen missing required key event");
  // From here the arguments are wrong in turn: a handler given as text, a forbidden event name, no
  // target, and an array in place of an object. None of them may add to the emitted events.
  run({"listen", {{"event", "tick"}, {"handler", "1"}}, false});
  run({"emit", {{"event", "bad name"}}, false});
  run({"emit_to", {{"event", "tick"}}, false});
  run({"emit", Json::array(), false});
  EXPECT_EQ(app.emitted.size(), 2U);

  fw::Invoke other{"x", Json::object(), "main", "main", "", fw::Resolver([](bool, const Json&) {})};
  EXPECT_FALSE(plugin.handle(app, other, "destroy", fw::Admission{true, {}}));
}

}  // namespace
