#include "src/badge/badge.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using tembrio::TrayBadge;
using tembrio::Urgency;

std::array<std::uint8_t, 4> pixel(const fw::Icon& icon, int x, int y) {
  const auto* p = &icon.rgba[(static_cast<std::size_t>(y) * 32 + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

bool white(const fw::Icon& icon, int x, int y) {
  return pixel(icon, x, y) == std::array<std::uint8_t, 4>{255, 255, 255, 255};
}

// The image as 32 lines: '.' transparent, '#' the square, 'o' a glyph pixel.
std::string art(const fw::Icon& icon) {
  std::string out;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) out += pixel(icon, x, y)[3] == 0 ? '.' : white(icon, x, y) ? 'o' : '#';
    out += '\n';
  }
  return out;
}

// The left edges of the glyph blocks drawn in row y (runs of white pixels).
std::vector<int> white_runs(const fw::Icon& icon, int y) {
  std::vector<int> starts;
  for (int x = 0; x < 32; ++x)
    if (white(icon, x, y) && (x == 0 || !white(icon, x - 1, y))) starts.push_back(x);
  return starts;
}

TEST(BadgeGlyph, FoldsAsciiCapitalsAndKnowsOnlyItsSet) {
  EXPECT_EQ(tembrio::badge_glyph(U'1'), (tembrio::BadgeGlyph{2, 6, 2, 2, 7}));
  EXPECT_EQ(tembrio::badge_glyph(U'w'), (tembrio::BadgeGlyph{0, 5, 5, 7, 7}));
  for (char32_t c : {U'A', U'H', U'N', U'O', U'W', U'Y'})
    EXPECT_EQ(tembrio::badge_glyph(c), tembrio::badge_glyph(c + 32));
  for (char32_t c : {U' ', U'm', U'M', U'b', U'-', U'\u00e1', U'\uff11', U'\0'})
    EXPECT_FALSE(tembrio::badge_glyph(c)) << static_cast<std::uint32_t>(c);
}

TEST(RenderBadge, SquareHasRoundedCornersInTheUrgencyColourAndNoHalfAlpha) {
  struct Case {
    Urgency urgency;
    std::array<std::uint8_t, 4> colour;
  };
  for (const Case& c : {Case{Urgency::Normal, {107, 114, 128, 255}}, Case{Urgency::Soon, {217, 119, 6, 255}},
                        Case{Urgency::Urgent, {220, 38, 38, 255}}}) {
    const fw::Icon icon = tembrio::render_badge_icon(TrayBadge{"", c.urgency});
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    ASSERT_EQ(icon.rgba.size(), 4096U);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {31, 0}, {0, 31}, {31, 31}, {1, 1}, {30, 30}})
      EXPECT_EQ(pixel(icon, x, y), (std::array<std::uint8_t, 4>{0, 0, 0, 0})) << x << "," << y;
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{2, 2}, {29, 29}, {0, 16}, {16, 0}, {31, 16}, {16, 16}})
      EXPECT_EQ(pixel(icon, x, y), c.colour) << x << "," << y;
    std::set<std::uint8_t> alphas;
    for (std::size_t i = 3; i < icon.rgba.size(); i += 4) alphas.insert(icon.rgba[i]);
    EXPECT_EQ(alphas, (std::set<std::uint8_t>{0, 255}));
  }
}

TEST(RenderBadge, GlyphsAreScaledAndCentredByTheirCount) {
  struct Case {
    std::string text;
    int row;  // a canvas row through the top glyph row
    std::vector<int> starts;
  };
  // "1" top row is the middle column only; "7" top row is all three columns.
  const std::vector<Case> cases = {
      {"7", 6, {10}},               // one glyph at scale 4: 12 x 20 at (10, 6)
      {"77", 6, {2, 18}},           // two at scale 4
      {"777", 11, {5, 13, 21}},     // three at scale 2: 6 x 10 each
      {"1h 05m", 11, {7, 13, 21}},  // "1", "h", "0": the space is skipped, nothing after three is drawn
      {"\u00e17", 6, {10}},         // a letter without a glyph takes no place
  };
  for (const auto& c : cases) {
    const fw::Icon icon = tembrio::render_badge_icon(TrayBadge{c.text, Urgency::Normal});
    EXPECT_EQ(white_runs(icon, c.row), c.starts) << c.text;
    EXPECT_TRUE(white_runs(icon, c.row - 1).empty()) << c.text;  // nothing above the top edge
  }
  // Scale 4 blocks: "7" spans x 10..21 in its top rows 6..9.
  const fw::Icon seven = tembrio::render_badge_icon(TrayBadge{"7", Urgency::Normal});
  EXPECT_TRUE(white(seven, 21, 9));
  EXPECT_FALSE(white(seven, 22, 6));
  EXPECT_FALSE(white(seven, 10, 10));  // second row of "7" is the right column only
  EXPECT_TRUE(white(seven, 18, 25));   // bottom row ends at y = 25
  EXPECT_FALSE(white(seven, 18, 26));

  EXPECT_EQ(tembrio::render_badge_icon(TrayBadge{"Ya", Urgency::Urgent}).rgba,
            tembrio::render_badge_icon(TrayBadge{"ya", Urgency::Urgent}).rgba);
  EXPECT_EQ(tembrio::render_badge_icon(TrayBadge{"1h 05m", Urgency::Soon}).rgba,
            tembrio::render_badge_icon(TrayBadge{"1h0", Urgency::Soon}).rgba);
}

TEST(RenderBadge, MatchesTheGoldenImage) {
  // "12", amber: two scale-4 glyphs at x = 2 and x = 18 from y = 6.
  const std::string golden =
      "....########################....\n"
      "...##########################...\n"
      "..############################..\n"
      ".##############################.\n"
      "################################\n"
      "################################\n"
      "######oooo########oooooooooooo##\n"
      "######oooo########oooooooooooo##\n"
      "######oooo########oooooooooooo##\n"
      "######oooo########oooooooooooo##\n"
      "##oooooooo################oooo##\n"
      "##oooooooo################oooo##\n"
      "##oooooooo################oooo##\n"
      "##oooooooo################oooo##\n"
      "######oooo########oooooooooooo##\n"
      "######oooo########oooooooooooo##\n"
      "######oooo########oooooooooooo##\n"
      "######oooo########oooooooooooo##\n"
      "######oooo########oooo##########\n"
      "######oooo########oooo##########\n"
      "######oooo########oooo##########\n"
      "######oooo########oooo##########\n"
      "##oooooooooooo####oooooooooooo##\n"
      "##oooooooooooo####oooooooooooo##\n"
      "##oooooooooooo####oooooooooooo##\n"
      "##oooooooooooo####oooooooooooo##\n"
      "################################\n"
      "################################\n"
      ".##############################.\n"
      "..############################..\n"
      "...##########################...\n"
      "....########################....\n";
  const fw::Icon icon = tembrio::render_badge_icon(TrayBadge{"12", Urgency::Soon});
  EXPECT_EQ(art(icon), golden);
  EXPECT_EQ(pixel(icon, 4, 0), (std::array<std::uint8_t, 4>{217, 119, 6, 255}));
}

}  // namespace
