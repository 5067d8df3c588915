// Where DrawText puts its lines: prefix ("&") handling, line breaks, word wrap, ellipsis and
// alignment, decided without a screen. Text is UTF-8; widths come from a measuring function.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win/types.h"

namespace win {

struct TextLine {
  std::string text;
  int x = 0;  // relative to the layout rectangle's left edge
  int y = 0;  // top of the line, relative to the rectangle's top edge
  int width = 0;
  int underline = -1;  // byte index in text of the character drawn underlined, -1 none
};

struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;   // widest line
  int height = 0;  // lines × line height
};

using MeasureText = std::function<int(std::string_view)>;

// Removes "&" markers: "&x" marks x (its byte index is returned), "&&" gives "&".
std::string StripPrefix(std::string_view text, int* underline);

// estimate, when given, guides where an end ellipsis is looked for (see ElideEnd).
TextLayout LayoutText(std::string_view text, int rect_width, int rect_height, UINT flags,
                      const MeasureText& measure, int line_height,
                      const MeasureText& estimate = {});

// Longest prefix of text that fits in width with "..." appended (the result includes "...").
// full_width, when known (>= 0), is the width of the whole text: the search then starts at the
// proportional length. estimate, when given, is a cheap near width (-1 when it has none): the
// start is moved to where it says the answer is, so that two measurements usually settle it.
std::string ElideEnd(std::string_view text, int width, const MeasureText& measure,
                     int full_width = -1, const MeasureText& estimate = {});

}  // namespace win
