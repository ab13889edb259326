#include "src/opened_files/arg_filter.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using tembrio::opened_file_filter;

struct Case {
  const char* arg;
  std::optional<std::string> path;  // nothing: skipped
};

// Test names show the argument, with anything unprintable as \xNN.
void PrintTo(const Case& c, std::ostream* out) {
  for (const char ch : std::string_view(c.arg)) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x21 && byte < 0x7F) {
      *out << ch;
    } else {
      const char* digits = "0123456789ABCDEF";
      *out << "\\x" << digits[byte >> 4] << digits[byte & 0xF];
    }
  }
}

class ArgFilter : public ::testing::TestWithParam<Case> {};

TEST_P(ArgFilter, TakesOnlyCalendarFilePaths) {
  const Case& c = GetParam();
  EXPECT_EQ(opened_file_filter("/home/ana/Mail", c.arg), c.path) << "argument: " << c.arg;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgFilter,
    ::testing::Values(
        // Switches are skipped, whatever follows the dash.
        Case{"--autostart", std::nullopt}, Case{"-x.ics", std::nullopt},
        Case{"--open=/tmp/a.ics", std::nullopt},
        // Plain paths: absolute as given, relative joined to the directory.
        Case{"/data/Team.ICS", "/data/Team.ICS"}, Case{"meeting.ics", "/home/ana/Mail/meeting.ics"},
        Case{"sub/dir/a.Ics", "/home/ana/Mail/sub/dir/a.Ics"}, Case{"../up.ics", "/home/ana/Mail/../up.ics"},
        Case{"with space.ics", "/home/ana/Mail/with space.ics"},
        Case{"a%20b.ics", "/home/ana/Mail/a%20b.ics"},
        // The extension rule.
        Case{"/x/.ics", std::nullopt}, Case{"/x/a.ics.txt", std::nullopt}, Case{"/x/a.icsx", std::nullopt},
        Case{"/x/a.ic", std::nullopt}, Case{"/x/a.ics/", std::nullopt}, Case{"/x/a", std::nullopt},
        Case{"/x/..ics", "/x/..ics"}, Case{"/x.ics/a", std::nullopt}, Case{"", std::nullopt},
        // File URLs: the percent-decoded path, for an empty or "localhost" host.
        Case{"file:///home/ana/My%20Files/a.ics", "/home/ana/My Files/a.ics"},
        Case{"FILE:///tmp/a.ics", "/tmp/a.ics"}, Case{"file://localhost/tmp/a.ics", "/tmp/a.ics"},
        Case{"file://LocalHost/tmp/a.ics", "/tmp/a.ics"}, Case{"file:/tmp/a.ics", "/tmp/a.ics"},
        Case{"file:///tmp/caf%C3%A9.ics", "/tmp/caf\xC3\xA9.ics"},
        Case{"file:///tmp/a.ics?x=1#y", "/tmp/a.ics"}, Case{"file:///tmp/x/../a.ics", "/tmp/a.ics"},
        Case{"file:///tmp/%2e%2E/a.ics", "/a.ics"}, Case{"  file:///tmp/a.ics\n", "/tmp/a.ics"},
        Case{"file:///tmp/a.txt", std::nullopt}, Case{"file:///tmp/a%2Eics", "/tmp/a.ics"},
        // A decoded segment holding "/" or NUL, or bytes that are no UTF-8, would name another file.
        Case{"file:///tmp/a%2Fb.ics", std::nullopt}, Case{"file:///tmp/a%00.ics", std::nullopt},
        Case{"file:///tmp/%FF.ics", std::nullopt},
        // Other hosts name files of another machine.
        Case{"file://server/share/a.ics", std::nullopt}, Case{"file://127.0.0.1/tmp/a.ics", std::nullopt},
        // Other schemes belong to the deep-link handling or to nobody, even when they name a .ics file.
        Case{"tembrio://open/a.ics", std::nullopt}, Case{"webcal://example.com/cal.ics", std::nullopt},
        Case{"https://example.com/cal.ics", std::nullopt}, Case{"http://example.com/a.ics", std::nullopt},
        Case{"mailto:a.ics", std::nullopt},
        // A one-letter scheme is a drive letter: a plain (here relative) path.
        Case{"c:invite.ics", "/home/ana/Mail/c:invite.ics"},
        // Arguments that are not Unicode are skipped.
        Case{"/tmp/\xFF.ics", std::nullopt}));

TEST(ArgFilterDirectory, ARelativeNameFollowsTheGivenDirectoryOnly) {
  EXPECT_EQ(opened_file_filter("/srv/forwarded", "meeting.ics"), "/srv/forwarded/meeting.ics");
  EXPECT_EQ(opened_file_filter("/srv/forwarded/", "meeting.ics"), "/srv/forwarded/meeting.ics");
  // A directory that is itself relative could not make the path absolute.
  EXPECT_EQ(opened_file_filter("relative/dir", "meeting.ics"), std::nullopt);
  EXPECT_EQ(opened_file_filter("", "meeting.ics"), std::nullopt);
  EXPECT_EQ(opened_file_filter("", "/abs/meeting.ics"), "/abs/meeting.ics");
}

}  // namespace
