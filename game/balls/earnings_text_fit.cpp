#include "game/balls/earnings_text_fit.h"

#include <algorithm>

namespace gf {
namespace {

// Advances of DejaVu Sans Bold in ems (units per em 2048), for the characters an earnings text uses; anything
// else counts as a wide letter, so a text is never measured narrower than it draws.
float AdvanceEms(char c) {
  if (c >= '0' && c <= '9') return 0.696f;
  switch (c) {
    case '+':
      return 0.838f;
    case '-':
      return 0.415f;
    case '.':
    case ',':
      return 0.380f;
    case ' ':
      return 0.348f;
    case 'K':
      return 0.775f;
    case 'M':
      return 0.995f;
    case 'B':
      return 0.762f;
    case 'T':
      return 0.682f;
    default:
      return 1.0f;
  }
}

}  // namespace

float EarningsTextWidthEms(std::string_view text) {
  float width = 0;
  for (const char c : text) width += AdvanceEms(c);
  return width;
}

float EarningsTextFontSize(std::string_view text, float authoredSize, float maxWidth) {
  const float ems = EarningsTextWidthEms(text);
  if (maxWidth <= 0 || ems <= 0) return authoredSize;
  return std::min(authoredSize, maxWidth / ems);
}

}  // namespace gf
