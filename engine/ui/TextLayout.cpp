/*
 * Turns UTF-8 text into measured lines ready to draw. Break decodes the whole string once, cuts it
 * at line feeds, and wraps each paragraph that is too wide by growing a line word by word. Each
 * finished line passes through one helper that trims, measures and stores it. Widths come from the
 * font at the given pixel size, so lines hold only for that font and size.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

namespace tw::engine {

std::vector<uint32_t> TextLayout::Decode(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the number of continuation bytes; a stray continuation byte or 0xF8 and
    // above gives -1 and fails the check below.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : (b & 0x07u);
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    // Only one byte is skipped on failure, so the bytes after a bad lead are read afresh: E2 82 41
    // gives U+FFFD, U+FFFD, 'A'.
    if (!ok || cp > 0x10FFFF) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

float TextLayout::Width(Font& font, int pixel_size, const std::vector<uint32_t>& cps) {
  float w = 0.0f;
  for (size_t i = 0; i < cps.size(); ++i) {
    w += font.GetGlyph(cps[i], pixel_size).advance;
    // Kerning depends on neighbours, so widths of pieces don't add up to the width of the whole;
    // Break therefore measures each candidate line in full.
    if (i + 1 < cps.size()) w += font.Kerning(cps[i], cps[i + 1], pixel_size);
  }
  return w;
}

std::vector<TextLine> TextLayout::Break(Font& font, int pixel_size, std::string_view text, float max_width) {
  std::vector<TextLine> lines;
  const std::vector<uint32_t> all = Decode(text);
  // Trailing spaces go before measuring, so they don't shift text aligned by line width.
  auto finish = [&](std::vector<uint32_t> cps) {
    while (!cps.empty() && cps.back() == ' ') cps.pop_back();
    TextLine line;
    line.width = Width(font, pixel_size, cps);
    line.codepoints = std::move(cps);
    lines.push_back(std::move(line));
  };

  size_t start = 0;
  // The <= lets an empty text give one empty line and "a\n" give two, the last one empty.
  while (start <= all.size()) {
    size_t end = start;
    while (end < all.size() && all[end] != '\n') ++end;
    std::vector<uint32_t> paragraph(all.begin() + static_cast<long>(start), all.begin() + static_cast<long>(end));
    if (max_width <= 0.0f || Width(font, pixel_size, paragraph) <= max_width) {
      finish(std::move(paragraph));
    } else {
      std::vector<uint32_t> line;
      size_t i = 0;
      while (i < paragraph.size()) {
        // The next word with the spaces before it.
        size_t j = i;
        while (j < paragraph.size() && paragraph[j] == ' ') ++j;
        while (j < paragraph.size() && paragraph[j] != ' ') ++j;
        std::vector<uint32_t> candidate = line;
        candidate.insert(candidate.end(), paragraph.begin() + static_cast<long>(i), paragraph.begin() + static_cast<long>(j));
        if (Width(font, pixel_size, candidate) <= max_width) {
          line = std::move(candidate);
          i = j;
          continue;
        }
        // The word didn't fit after others: close the line, drop the spaces at the break and try
        // the word again on an empty line.
        if (!line.empty()) {
          finish(std::move(line));
          line.clear();
          while (i < paragraph.size() && paragraph[i] == ' ') ++i;
          continue;
        }
        // A single word wider than the line: as many letters as fit (at least one).
        size_t k = i;
        while (k < j) {
          candidate.assign(paragraph.begin() + static_cast<long>(i), paragraph.begin() + static_cast<long>(k + 1));
          // The first letter is taken without measuring, so i moves on even when max_width is
          // narrower than one glyph. With 10-pixel letters and a width of 45, a ten-letter word
          // gives lines of 4 and 4, and the last 2 letters start a line that later words may join.
          if (k > i && Width(font, pixel_size, candidate) > max_width) break;
          ++k;
        }
        finish(std::vector<uint32_t>(paragraph.begin() + static_cast<long>(i), paragraph.begin() + static_cast<long>(k)));
        i = k;
      }
      if (!line.empty()) finish(std::move(line));
    }
    if (end >= all.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace tw::engine
