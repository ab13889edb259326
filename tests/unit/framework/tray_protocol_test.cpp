/*
 * Checks how the tray's helpers reorder pixels, escape labels and time double clicks, using fixed
 * input and made-up clock times instead of waiting.
 */
#include "tray/tray_protocol.hpp"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(TrayProtocol, PixelsGoOutAsArgbInNetworkOrder) {
  // Two RGBA pixels in one row; alpha moves to the front of each, so 1, 2, 3, 4 becomes 4, 1, 2,
  // 3.
  const fw::Icon icon{2, 1, fw::Bytes{1, 2, 3, 4, 10, 20, 30, 255}};
  EXPECT_EQ(fw::tray::argb_network_order(icon), (fw::Bytes{4, 1, 2, 3, 255, 10, 20, 30}));
}

TEST(TrayProtocol, MenuLabelsShowUnderscoresAsWritten) {
  EXPECT_EQ(fw::tray::plain_menu_label("Join my_call"), "Join my__call");
  EXPECT_EQ(fw::tray::plain_menu_label("__"), "____");
  EXPECT_EQ(fw::tray::plain_menu_label("<b>Hoy</b> &"), "<b>Hoy</b> &");
}

TEST(TrayProtocol, TheSecondActivationWithinTheDoubleClickTimeIsADoubleClick) {
  fw::tray::DoubleClickTimer timer;
  const auto t0 = fw::tray::DoubleClickTimer::Clock::time_point{} + 1h;
  EXPECT_FALSE(timer.is_double(t0, 400ms));
  EXPECT_TRUE(timer.is_double(t0 + 400ms, 400ms));
  EXPECT_FALSE(timer.is_double(t0 + 500ms, 400ms));  // a third starts a new pair
  // 901 is 401 ms after the click at 500, one past the limit; a gap of exactly 400 still counts.
  EXPECT_FALSE(timer.is_double(t0 + 901ms, 400ms));  // too slow: a new first click
  EXPECT_TRUE(timer.is_double(t0 + 1000ms, 400ms));
}

}  // namespace
