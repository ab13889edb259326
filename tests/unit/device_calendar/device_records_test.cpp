// The records' JSON form and the store's error text.
#include "src/device_calendar/device_records.hpp"

#include <gtest/gtest.h>

#include "src/platform/appointment_store.hpp"

namespace tembrio::device_calendar {
namespace {

TEST(DeviceRecords, JsonKeepsFieldOrderAndWritesTimesAsFloatingPoint) {
  // The id carries a start two hours before begin (1715292000000 against 1715299200000), which
  // shows that it is written as given and not rebuilt from begin.
  DeviceEvent event{true,         1715299200000.0, "cal-1",
                    std::nullopt, 1715385600000.0, "uid:1715292000000",
                    "Room \"A\"", "Trip"};
  EXPECT_EQ(serialize_device_event(event).dump(),
            R"({"all_day":true,"begin":1715299200000.0,"calendar_id":"cal-1","description":null,)"
            R"("end":1715385600000.0,"id":"uid:1715292000000","location":"Room \"A\"","title":"Trip"})");
  // A missing account becomes null, but an empty name stays an empty string.
  DeviceCalendar calendar{std::nullopt, "#0078d7", "id-1", ""};
  EXPECT_EQ(serialize_device_calendar(calendar).dump(),
            R"({"account_name":null,"color":"#0078d7","id":"id-1","name":""})");
}

TEST(DeviceRecords, ColourDropsAlphaAndTextsBecomeOptional) {
  // Alpha comes first and is dropped; 0, 120 and 215 become 00, 78 and d7, with the leading zero
  // kept.
  EXPECT_EQ(color_text({0x40, 0, 120, 215}), "#0078d7");
  EXPECT_EQ(color_text({255, 255, 255, 255}), "#ffffff");
  EXPECT_EQ(hstring_result_to_option(std::string("x")), "x");
  // An empty text and an unreadable one give the same result: no value.
  EXPECT_EQ(hstring_result_to_option(std::string()), std::nullopt);
  EXPECT_EQ(hstring_result_to_option(fw::Error{"unreadable"}), std::nullopt);
}

TEST(DeviceRecords, StoreErrorText) {
  EXPECT_EQ(platform::store_error_text("Access is denied.\r\n", 0x80070005),
            "Access is denied. (0x80070005)");
  // Without a text the code stands alone and loses its brackets.
  EXPECT_EQ(platform::store_error_text("", 0x80004005), "0x80004005");
  // White space alone counts as no text, and the code is padded to eight digits.
  EXPECT_EQ(platform::store_error_text(" \n", 0x1), "0x00000001");
  EXPECT_EQ(platform::store_error_text("Timed out", 0x800705b4), "Timed out (0x800705B4)");
}

}  // namespace
}  // namespace tembrio::device_calendar
