/*
 * Tests global shortcuts without grabbing a real key. The fixture puts the plugin into a fake app
 * with a fake grabber that keeps the report callback of each accepted shortcut. A test calls that
 * callback as the key would, and what the plugin lets through lands in heard. Registration goes
 * through the app, which has to hold the plugin already.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "fw/fake_app.hpp"
#include "plugins/global_shortcut/global_shortcut_plugin.hpp"

namespace fw::plugins {
namespace {

// A grabber that refuses when told to and lets the test send the grabbed key's events.
struct FakeGrabber final : KeyGrabber {
  // While set, a grab fails with this text and records nothing.
  std::optional<std::string> refusal;
  std::vector<Shortcut> grabbed;
  // Runs parallel to grabbed: the callback at an index belongs to the shortcut at the same index.
  std::vector<std::function<void(bool, std::uint32_t)>> reports;
  Result<void> grab(const Shortcut& shortcut, std::function<void(bool, std::uint32_t)> report) override {
    if (refusal) return Error{*refusal};
    grabbed.push_back(shortcut);
    reports.push_back(std::move(report));
    return ok();
  }
};

struct Heard {
  ShortcutState state;
  std::uint32_t time;
  bool operator==(const Heard&) const = default;
};

struct Fixture {
  testing::FakeApp app;
  // Not owned. The plugin inside app owns the grabber, so this pointer is good for as long as app
  // keeps the plugin.
  FakeGrabber* grabber;
  std::vector<Heard> heard;
  std::unique_ptr<GlobalShortcutPlugin> plugin;
  Fixture() {
    auto owned = std::make_unique<FakeGrabber>();
    // Has to be read before the move below, which leaves owned empty.
    grabber = owned.get();
    app.plugins.push_back(std::make_unique<GlobalShortcutPlugin>(
        std::move(owned), [this](AppHandle&, const Shortcut&, const ShortcutEvent& e) {
          // The handler captures this, so a Fixture must stay where it was built and not be copied
          // or moved.
          heard.push_back({e.state, e.time});
        }));
    EXPECT_TRUE(app.plugins.back()->initialize(app));
  }
};

const Shortcut kCtrlAltSpace{.control = true, .alt = true, .key = "space"};

TEST(GlobalShortcutLocks, GrabsEveryCombinationOfCapsAndNumLock) {
  // Ctrl and Alt make 12, so the expected masks are 12, 14, 28 and 30. The lock keys count as
  // modifiers in a grab, and a mask left out would make the shortcut dead while that lock is on.
  constexpr unsigned ctrl_alt = 4 | 8, caps = 2, num = 16;
  EXPECT_EQ(lock_variants(ctrl_alt, caps, num),
            (std::vector<unsigned>{ctrl_alt, ctrl_alt | caps, ctrl_alt | num, ctrl_alt | caps | num}));
  // Num Lock not mapped on this keyboard, or already part of the combination: no extra variants for it.
  EXPECT_EQ(lock_variants(ctrl_alt, caps, 0), (std::vector<unsigned>{ctrl_alt, ctrl_alt | caps}));
  EXPECT_EQ(lock_variants(ctrl_alt | num, caps, num),
            (std::vector<unsigned>{ctrl_alt | num, ctrl_alt | num | caps}));
}

TEST(GlobalShortcutPlugin, RegistersThroughTheAppAndReportsOnePressPerHoldThenTheRelease) {
  Fixture f;
  ASSERT_TRUE(register_global_shortcut(f.app, kCtrlAltSpace));
  ASSERT_EQ(f.grabber->grabbed, std::vector<Shortcut>{kCtrlAltSpace});
  // A reference into the reports vector, good only until another shortcut is grabbed.
  auto& report = f.grabber->reports.front();
  report(true, 100);
  report(true, 130);  // auto-repeat while held
  report(true, 160);
  report(false, 190);
  report(false, 200);  // a stray release
  report(true, 300);
  // Six reports become three events: the repeats at 130 and 160 and the second release at 200 are
  // dropped, and the others keep their own times.
  EXPECT_EQ(f.heard, (std::vector<Heard>{{ShortcutState::Pressed, 100},
                                         {ShortcutState::Released, 190},
                                         {ShortcutState::Pressed, 300}}));
}

TEST(GlobalShortcutPlugin, RefusalsComeBackAsErrorsAndGrabNothing) {
  Fixture f;
  f.grabber->refusal = "the shortcut is held by another program";
  auto taken = register_global_shortcut(f.app, kCtrlAltSpace);
  ASSERT_FALSE(taken);
  EXPECT_EQ(taken.error().message, "the shortcut is held by another program");
  f.grabber->refusal.reset();
  // The same shortcut registers now, so the refused attempt must not have been remembered as
  // taken.
  ASSERT_TRUE(register_global_shortcut(f.app, kCtrlAltSpace));
  EXPECT_FALSE(register_global_shortcut(f.app, kCtrlAltSpace)) << "the same combination twice";
  EXPECT_FALSE(register_global_shortcut(f.app, Shortcut{.control = true, .key = ""})) << "no key";
  // The repeated and the keyless shortcut were turned down before they reached the grabber.
  EXPECT_EQ(f.grabber->grabbed.size(), 1U);

  testing::FakeApp bare;
  EXPECT_FALSE(register_global_shortcut(bare, kCtrlAltSpace)) << "no plugin registered";
}

}  // namespace
}  // namespace fw::plugins
