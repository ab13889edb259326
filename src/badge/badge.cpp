/*
 * Draws the countdown badge into an RGBA buffer. render_badge_icon collects up to three glyphs
 * from the text, paints a rounded square in the urgency's colour, then enlarges the glyphs by a
 * whole factor and centres them on top. Pixels outside the square stay fully transparent.
 */
#include "src/badge/badge.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "src/drawing/rounded_rect.hpp"

namespace tembrio {

namespace {

constexpr int kMaxGlyphs = 3;
constexpr double kCornerRadius = 7;

struct Colour {
  std::uint8_t r, g, b;
};

Colour urgency_colour(Urgency urgency) {
  switch (urgency) {
    case Urgency::Soon:
      return {217, 119, 6};
    case Urgency::Urgent:
      return {220, 38, 38};
    case Urgency::Normal:
      break;
  }
  return {107, 114, 128};
}

// Overwrites one pixel as opaque, without blending. Both coordinates must lie in 0 to kBadgeSize -
// 1, as they go straight into the buffer index.
void fill(fw::Icon& icon, int x, int y, Colour c) {
  auto* p = &icon.rgba[(static_cast<std::size_t>(y) * kBadgeSize + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
}

}  // namespace

std::optional<BadgeGlyph> badge_glyph(char32_t character) {
  if (character >= U'A' && character <= U'Z') character += U'a' - U'A';
  switch (character) {
    case U'0':
      return BadgeGlyph{7, 5, 5, 5, 7};
    case U'1':
      return BadgeGlyph{2, 6, 2, 2, 7};
    case U'2':
      return BadgeGlyph{7, 1, 7, 4, 7};
    case U'3':
      return BadgeGlyph{7, 1, 7, 1, 7};
    case U'4':
      return BadgeGlyph{5, 5, 7, 1, 1};
    case U'5':
      return BadgeGlyph{7, 4, 7, 1, 7};
    case U'6':
      return BadgeGlyph{7, 4, 7, 5, 7};
    case U'7':
      return BadgeGlyph{7, 1, 1, 1, 1};
    case U'8':
      return BadgeGlyph{7, 5, 7, 5, 7};
    case U'9':
      return BadgeGlyph{7, 5, 7, 1, 7};
    case U'a':
      return BadgeGlyph{0, 3, 5, 5, 3};
    case U'h':
      return BadgeGlyph{4, 4, 7, 5, 5};
    case U'n':
      return BadgeGlyph{0, 6, 5, 5, 5};
    case U'o':
      return BadgeGlyph{0, 7, 5, 5, 7};
    case U'w':
      return BadgeGlyph{0, 5, 5, 7, 7};
    case U'y':
      return BadgeGlyph{0, 5, 7, 1, 7};
    default:
      return std::nullopt;
  }
}

fw::Icon render_badge_icon(const TrayBadge& badge) {
  // Every glyph is ASCII, and every byte of a longer UTF-8 sequence is 0x80 or above, so walking bytes
  // skips exactly the characters that have no glyph.
  std::array<BadgeGlyph, kMaxGlyphs> glyphs{};
  int n = 0;
  for (unsigned char byte : std::string_view(badge.text)) {
    // Counts glyphs found rather than characters read, so "1 2 3" still shows all three digits and
    // whatever follows them is dropped.
    if (n == kMaxGlyphs) break;
    if (byte >= 0x80) continue;
    if (auto glyph = badge_glyph(byte)) glyphs[n++] = *glyph;
  }

  fw::Icon icon;
  icon.width = kBadgeSize;
  icon.height = kBadgeSize;
  icon.rgba.assign(std::size_t{kBadgeSize} * kBadgeSize * 4, 0);
  const Colour square = urgency_colour(badge.urgency);
  for (int y = 0; y < kBadgeSize; ++y)
    for (int x = 0; x < kBadgeSize; ++x)
      if (inside_rounded_rect(x + 0.5, y + 0.5, kBadgeSize, kBadgeSize, kCornerRadius))
        fill(icon, x, y, square);
  // Without a glyph the plain square is the badge. Past this point n is at least 1, which keeps
  // width positive for the division below.
  if (n == 0) return icon;

  const int width = 4 * n - 1;  // 3 columns per glyph and one blank column between glyphs
  // One glyph is 3 wide and is capped at scale 4, two are 7 wide and get 28 / 7 = 4, three are 11
  // wide and get 28 / 11 = 2. Three glyphs thus take 22 pixels and start at x0 = 5.
  const int scale = width < 29 ? std::min(28 / width, 4) : 1;
  const int x0 = (kBadgeSize - width * scale) / 2;
  const int y0 = kBadgeSize / 2 - (5 * scale + 1) / 2;
  constexpr Colour kWhite{255, 255, 255};
  for (int g = 0; g < n; ++g)
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col) {
        // 4 >> col gives 4, 2, 1 from left to right, so a row value of 5 lights the two outer
        // columns.
        if ((glyphs[g][row] & (4 >> col)) == 0) continue;
        const int left = x0 + scale * (4 * g + col), top = y0 + scale * row;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) fill(icon, left + dx, top + dy, kWhite);
      }
  return icon;
}

}  // namespace tembrio
