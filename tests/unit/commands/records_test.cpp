/*
 * Feeds JSON to the readers that build command records and checks either the resulting fields or
 * the exact error text. Object and array forms, optional fields and the limits of the integer
 * ranges are covered, followed by the text form of a stored credential and the wording used to
 * describe a wrong value. The tests share no state and need no application; values go from a
 * literal through one reader into a Result that is inspected directly.
 */
#include "src/lib/commands/records.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/lib/commands/args.hpp"

namespace {

using tembrio::StoredCredential;
using tembrio::Urgency;

// Parsing from text keeps the spelling of a number significant: 1.0 and 7e0 arrive as
// floating-point values and are refused as ids, although both are whole.
fw::Json j(const std::string& text) { return fw::Json::parse(text); }

TEST(TrayUpdateReader, AcceptsObjectAndArrayFormsWithOptionalFields) {
  // Every field is set, and unknown keys sit at both levels, `more` in the update and `extra` in
  // the badge. The reader must ignore them, so a newer page can send additional fields.
  auto full = tembrio::read_tray_update(
      j(R"({"title":"x","tooltip":"t","badge":{"text":"5","urgency":"urgent","extra":1},"nextLabel":"n",
            "nextEnabled":true,"joinUrl":"https://meet","openLabel":"o","agendaLabel":"a","quitLabel":"q","more":[]})"));
  ASSERT_TRUE(full) << full.error().message;
  // The outer parentheses are needed because the macro would otherwise split its arguments at the
  // comma inside the braces.
  EXPECT_EQ(full.value().badge, (tembrio::TrayBadge{"5", Urgency::Urgent}));
  EXPECT_EQ(full.value().join_url, "https://meet");
  EXPECT_EQ(full.value().agenda_label, "a");
  EXPECT_TRUE(full.value().next_enabled);

  // Null and absent must mean the same for optional fields: badge and agendaLabel are null, title
  // and joinUrl are missing, and all four end up empty.
  auto sparse = tembrio::read_tray_update(
      j(R"({"tooltip":"t","badge":null,"nextLabel":"n","nextEnabled":false,"openLabel":"o","agendaLabel":null,
            "quitLabel":"q"})"));
  ASSERT_TRUE(sparse) << sparse.error().message;
  EXPECT_FALSE(sparse.value().badge || sparse.value().agenda_label || sparse.value().join_url ||
               sparse.value().title);

  // In array form the position names the field, so unset optional values are written as null. The
  // nested badge is an array as well, which shows that both forms work at either level.
  auto array = tembrio::read_tray_update(j(R"([null,"t",["1","normal"],"n",false,null,"o",null,"q"])"));
  ASSERT_TRUE(array) << array.error().message;
  EXPECT_EQ(array.value().tooltip, "t");
  EXPECT_EQ(array.value().badge, (tembrio::TrayBadge{"1", Urgency::Normal}));
  EXPECT_EQ(array.value().quit_label, "q");
}

TEST(RecordReaders, RefuseWhatTheShapeRulesForbid) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    fw::Result<bool> (*read)(const fw::Json&);
    const char* json;
    const char* error;  // empty: accepted
  };
  // The readers return different record types. Each wrapper drops the record and keeps only
  // success or the error, so one table can hold cases for all of them.
  auto tray = [](const fw::Json& v) -> fw::Result<bool> {
    auto r = tembrio::read_tray_update(v);
    if (!r) return r.error();
    return true;
  };
  auto badge = [](const fw::Json& v) -> fw::Result<bool> {
    auto r = tembrio::read_tray_badge(v);
    if (!r) return r.error();
    return true;
  };
  auto widget = [](const fw::Json& v) -> fw::Result<bool> {
    auto r = tembrio::read_widget_window(v);
    if (!r) return r.error();
    return true;
  };
  auto credential = [](const fw::Json& v) -> fw::Result<bool> {
    auto r = tembrio::read_stored_credential(v);
    if (!r) return r.error();
    return true;
  };
  // Limits are tested on both sides. A widget id of 4294967295 is the largest 32-bit unsigned
  // value and passes, while 4294967296 is refused; a credential id may use the full signed 64-bit
  // range, from -9223372036854775808 to 9223372036854775807. Arrays must have the exact length, so
  // a tray update with 8 of its 9 values is an error even though just the last is missing.
  const std::vector<Case> cases = {
      {"tray without tooltip", tray,
       R"({"nextLabel":"n","nextEnabled":true,"openLabel":"o","quitLabel":"q"})", "missing field `tooltip`"},
      {"tray with null tooltip", tray,
       R"({"tooltip":null,"nextLabel":"n","nextEnabled":true,"openLabel":"o","quitLabel":"q"})",
       "expected a string but got null"},
      {"tray nextEnabled as number", tray,
       R"({"tooltip":"t","nextLabel":"n","nextEnabled":1,"openLabel":"o","quitLabel":"q"})",
       "expected a boolean but got the integer 1"},
      {"tray array of 8", tray, R"([null,"t",null,"n",false,null,"o",null])",
       "expected an array of 9 values for TrayUpdate but got an array of 8 values"},
      {"badge urgency capitalised", badge, R"({"text":"1","urgency":"Urgent"})",
       "the string \"Urgent\" is not a known urgency; expected one of `normal`, `soon`, `urgent`"},
      {"badge urgency number", badge, R"({"text":"1","urgency":2})",
       "expected one of `normal`, `soon`, `urgent` but got the integer 2"},
      {"badge without text", badge, R"({"urgency":"soon"})", "missing field `text`"},
      {"widget largest id", widget, R"({"id":4294967295,"onTop":true,"width":300,"height":160})", ""},
      {"widget id too large", widget, R"({"id":4294967296,"onTop":true,"width":300,"height":160})",
       "expected a whole number from 0 to 4294967295 but got the integer 4294967296"},
      {"widget fractional id", widget, R"({"id":1.5,"onTop":true,"width":300,"height":160})",
       "expected a whole number from 0 to 4294967295 but got the number 1.5"},
      {"widget id written 1.0", widget, R"({"id":1.0,"onTop":true,"width":300,"height":160})",
       "expected a whole number from 0 to 4294967295 but got the number 1.0"},
      {"widget without height", widget, R"({"id":1,"onTop":true,"width":300})", "missing field `height`"},
      {"widget as a number", widget, "7",
       "expected WidgetWindow as an object or an array but got the integer 7"},
      {"credential largest id", credential, R"({"id":9223372036854775807,"secret":"s"})", ""},
      {"credential negative id", credential, R"({"secret":"s","id":-9223372036854775808,"x":0})", ""},
      {"credential id too large", credential, R"({"id":9223372036854775808,"secret":"s"})",
       "expected a whole number in the signed 64-bit range but got the integer 9223372036854775808"},
      {"credential id with exponent", credential, R"({"id":7e0,"secret":"s"})",
       "expected a whole number in the signed 64-bit range but got the number 7.0"},
      {"credential array of 3", credential, R"([7,"s",1])",
       "expected an array of 2 values for StoredCredential but got an array of 3 values"},
  };
  for (const auto& c : cases) {
    auto r = c.read(j(c.json));
    if (*c.error == '\0') {
      // The streamed text is evaluated only when the expectation fails, so error() is not called
      // on a successful Result.
      EXPECT_TRUE(r) << c.what << ": " << r.error().message;
    } else {
      // Stops at the first case that is wrongly accepted, because there would be no error to read
      // below; the remaining cases are then not run.
      ASSERT_FALSE(r) << c.what;
      EXPECT_EQ(r.error().message, c.error) << c.what;
    }
  }
}

TEST(StoredCredentialText, ReadsTheAcceptedFormsAndWritesOneCompactForm) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // The accepted texts differ in whitespace, member order, form and extra members, yet all give id
  // 7 and secret "s". The id inside `note` does not clash with the outer one, whereas a second
  // `id` at the same level is refused. Text after the first complete value is refused too, be it a
  // stray letter or another whole object.
  const std::vector<Case> cases = {
      {R"({"id":7,"secret":"s"})", true},
      {" \t\r\n[7,\"s\"]\n", true},
      {R"({"secret":"s","id":7,"note":{"id":1}})", true},
      {R"({"id":7.0,"secret":"s"})", false},
      {R"({"id":1e2,"secret":"s"})", false},
      {R"({"id":9223372036854775808,"secret":"s"})", false},
      {R"({"id":"7","secret":"s"})", false},
      {R"({"id":7})", false},
      {R"({"id":7,"secret":"s"} x)", false},
      {R"({"id":7,"secret":"s","id":8})", false},  // a repeated member
      {R"({"id":7,"secret":"s"}{"id":7,"secret":"s"})", false},
      {"", false},
  };
  for (const auto& c : cases) {
    auto r = tembrio::parse_stored_credential(c.text);
    EXPECT_EQ(r.ok(), c.accepted) << c.text;
    // A refused text has no value to compare, and the expectation above has already judged it.
    if (r.ok()) {
      EXPECT_EQ(r.value(), (StoredCredential{7, "s"})) << c.text;
    }
  }
  // The written form is fixed: id before secret and no spaces. Quote, backslash and newline are
  // escaped, while the two-byte UTF-8 character stays as raw bytes.
  EXPECT_EQ(tembrio::write_stored_credential({-12, "a\"b\\c\n\xC3\xA9"}),
            "{\"id\":-12,\"secret\":\"a\\\"b\\\\c\\n\xC3\xA9\"}");
  // A control character may not appear raw in a JSON string, so this round trip shows that the
  // writer escapes it in a way the parser reverses.
  auto back = tembrio::parse_stored_credential(tembrio::write_stored_credential({42, "\x01 secret"}));
  ASSERT_TRUE(back);
  EXPECT_EQ(back.value(), (StoredCredential{42, "\x01 secret"}));
}

TEST(ValueDescription, CutsLongStringsOnACharacterBoundary) {
  // The input is 42 bytes: 38 letters and two characters of two bytes. The expected description
  // keeps 40 of them, the letters and one whole character, and then adds three dots.
  std::string long_text(38, 'a');
  long_text += "\xC3\xA9\xC3\xA9";  // two-byte characters across the cut
  std::string d = tembrio::args::describe(fw::Json(long_text));
  EXPECT_EQ(d, "the string \"" + std::string(38, 'a') + "\xC3\xA9...\"");
  // Half a character left at the cut would be invalid UTF-8 and make dump() throw, so the error
  // message could not be sent as JSON.
  EXPECT_NO_THROW((void)fw::Json(tembrio::args::wrong_type(fw::Json(long_text), "x").message).dump());
  // The noun follows the count: "1 value" here, but "8 values" in the length errors.
  EXPECT_EQ(tembrio::args::describe(fw::Json::array({1})), "an array of 1 value");
}

}  // namespace
