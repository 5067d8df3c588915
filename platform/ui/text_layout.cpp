#include "platform/ui/text_layout.h"

#include "win/constants.h"

namespace win {
namespace {

bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte length of the UTF-8 prefix holding at most n bytes without splitting a character.
std::size_t CharBoundary(std::string_view s, std::size_t n) {
  if (n >= s.size())
    return s.size();
  while (n > 0 && IsContinuation(s[n]))
    --n;
  return n;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> out;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      continue;
    if (c == '\n' || c == '\r') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  out.push_back(cur);
  return out;
}

// Breaks one paragraph at blanks so that each piece fits; a single word wider than the
// width stays whole on its line.
std::vector<std::string> WrapWords(const std::string& para, int width, const MeasureText& measure) {
  std::vector<std::string> out;
  std::string line;
  std::size_t i = 0;
  while (i < para.size()) {
    std::size_t j = para.find(' ', i);
    if (j == std::string::npos)
      j = para.size();
    const std::string word = para.substr(i, j - i);
    const std::string candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && measure(candidate) > width) {
      out.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    i = j + 1;
  }
  out.push_back(line);
  return out;
}

}  // namespace

std::string StripPrefix(std::string_view text, int* underline) {
  std::string out;
  int mark = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) {
      if (text[i + 1] == '&') {
        out.push_back('&');
        ++i;
        continue;
      }
      if (mark < 0)
        mark = static_cast<int>(out.size());
      continue;
    }
    if (text[i] == '&')
      continue;  // a trailing "&" shows nothing
    out.push_back(text[i]);
  }
  if (underline != nullptr)
    *underline = mark;
  return out;
}

std::string ElideEnd(std::string_view text, int width, const MeasureText& measure, int full_width,
                     const MeasureText& estimate) {
  static const std::string kDots = "...";
  auto with_dots = [&](std::size_t n) {
    std::string s(text.substr(0, n));
    s += kDots;
    return s;
  };
  auto fits = [&](std::size_t n) { return measure(with_dots(n)) <= width; };
  auto next_char = [&](std::size_t n) {
    ++n;
    while (n < text.size() && IsContinuation(text[n]))
      ++n;
    return n;
  };
  if (full_width > 0 && width > 0 && !text.empty()) {
    // Start where the widths say and walk a character at a time: widths grow with the prefix,
    // so the answer is near, and a text of even width is settled in two measurements.
    // Characters of average width that fit, less three for the dots.
    const long long fit = static_cast<long long>(text.size()) * width / full_width - 3;
    const auto guess = static_cast<std::size_t>(std::max(1LL, fit));
    std::size_t n = CharBoundary(text, std::min(guess, text.size() - 1));
    if (estimate) {
      auto estimated_fit = [&](std::size_t k) {
        const int e = estimate(with_dots(k));
        return e < 0 ? -1 : e <= width ? 1 : 0;
      };
      int at = estimated_fit(n);
      while (at == 1 && next_char(n) < text.size() && estimated_fit(next_char(n)) == 1)
        n = next_char(n);
      // Never below the first character: the measured walk below decides on the dots alone.
      while (at == 0 && n > 0 && CharBoundary(text, n - 1) > 0) {
        n = CharBoundary(text, n - 1);
        at = estimated_fit(n);
      }
    }
    if (n > 0 && fits(n)) {
      for (std::size_t next = next_char(n); next < text.size() && fits(next); next = next_char(n))
        n = next;
      return with_dots(n);
    }
    while (n > 0) {
      n = CharBoundary(text, n - 1);
      if (n > 0 && fits(n))
        return with_dots(n);
    }
    return kDots;
  }
  // Without the whole width: halve the range, a few measurements rather than one per
  // character. lo fits (the dots alone are the fallback); hi does not.
  std::size_t lo = 0;
  std::size_t hi = text.size();
  while (hi - lo > 1) {
    const std::size_t mid = CharBoundary(text, lo + (hi - lo) / 2);
    if (mid <= lo || mid >= hi)
      break;
    if (fits(mid))
      lo = mid;
    else
      hi = mid;
  }
  // Multi-byte characters can leave a gap the halving did not try: finish one by one.
  for (std::size_t n = CharBoundary(text, hi - 1); n > lo; n = CharBoundary(text, n - 1)) {
    if (fits(n))
      return with_dots(n);
  }
  return lo > 0 ? with_dots(lo) : kDots;
}

TextLayout LayoutText(std::string_view text, int rect_width, int rect_height, UINT flags,
                      const MeasureText& measure, int line_height, const MeasureText& estimate) {
  int underline = -1;
  std::string plain;
  if (flags & DT_NOPREFIX) {
    plain = std::string(text);
  } else {
    plain = StripPrefix(text, &underline);
    if (flags & DT_HIDEPREFIX)
      underline = -1;
  }

  std::vector<std::string> rows;
  if (flags & DT_SINGLELINE) {
    rows.push_back(plain);
  } else {
    for (const std::string& para : SplitLines(plain)) {
      if (flags & DT_WORDBREAK) {
        for (std::string& r : WrapWords(para, rect_width, measure))
          rows.push_back(std::move(r));
      } else {
        rows.push_back(para);
      }
    }
  }

  TextLayout layout;
  const bool elide = (flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0 &&
                     !(flags & DT_CALCRECT);
  int consumed = 0;  // bytes of plain before the current row, to place the underline
  for (std::size_t i = 0; i < rows.size(); ++i) {
    TextLine line;
    line.text = rows[i];
    const int row_start = consumed;
    consumed += static_cast<int>(rows[i].size()) + 1;
    if (underline >= row_start && underline < row_start + static_cast<int>(rows[i].size())) {
      line.underline = underline - row_start;
    }
    line.width = measure(line.text);
    if (elide && line.width > rect_width) {
      line.text = ElideEnd(line.text, rect_width, measure, line.width, estimate);
      line.width = measure(line.text);
      if (line.underline >= static_cast<int>(line.text.size()) - 3)
        line.underline = -1;
    }
    if (flags & DT_CENTER) {
      line.x = (rect_width - line.width) / 2;
    } else if (flags & DT_RIGHT) {
      line.x = rect_width - line.width;
    }
    line.y = static_cast<int>(i) * line_height;
    layout.width = std::max(layout.width, line.width);
    layout.lines.push_back(std::move(line));
  }
  layout.height = static_cast<int>(layout.lines.size()) * line_height;
  if ((flags & DT_SINGLELINE) && !layout.lines.empty()) {
    if (flags & DT_VCENTER) {
      layout.lines[0].y = (rect_height - line_height) / 2;
    } else if (flags & DT_BOTTOM) {
      layout.lines[0].y = rect_height - line_height;
    }
  }
  return layout;
}

}  // namespace win
