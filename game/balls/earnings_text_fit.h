#pragma once

#include <string_view>

namespace gf {

// The width of a floating earnings text such as "+95.36K" in ems of DejaVu Sans Bold, the font the numbers are
// drawn in: each character's advance, so that long values can be shrunk to fit beside their neighbours.
float EarningsTextWidthEms(std::string_view text);

// The font size (world units) that keeps the text within maxWidth, never larger than the authored size; the
// authored size when maxWidth is 0 or less (no limit).
float EarningsTextFontSize(std::string_view text, float authoredSize, float maxWidth);

}  // namespace gf
