#pragma once
// The tray's countdown badge: a rounded square in the urgency's colour with up to three white glyphs
// from a built-in 3 x 5 font, drawn pixel by pixel.
#include <array>
#include <cstdint>
#include <optional>

#include "fw/context.hpp"
#include "src/lib/commands/records.hpp"

namespace tembrio {

constexpr int kBadgeSize = 32;

// Five rows, top to bottom; in a row 4 is the left column, 2 the middle, 1 the right.
using BadgeGlyph = std::array<std::uint8_t, 5>;

// Digits and the letters a, h, n, o, w, y (ASCII upper case folded); nothing for any other character.
std::optional<BadgeGlyph> badge_glyph(char32_t character);

// A 32 x 32 RGBA image of the badge.
fw::Icon render_badge_icon(const TrayBadge& badge);

}  // namespace tembrio
