/*
 * Cuts UTF-8 text into stretches that share a font: it decodes one code point at a time, picks its
 * font and copies its original bytes into the current run.
 */
#include "engine/text_runs.h"

namespace engine {

namespace {

bool is_emoji(char32_t cp) {
  return (cp >= 0x1F300 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x266C) ||
         (cp >= 0x2670 && cp <= 0x27BF) || cp == 0xFE0F || cp == 0x2B50 || cp == 0x2B55;
}

bool is_music(char32_t cp) {
  return (cp >= 0x266D && cp <= 0x266F) || (cp >= 0x1D100 && cp <= 0x1D1FF);
}

}  // namespace

char32_t next_code_point(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  // The lead byte tells how many bytes follow and which of its own bits count: 0xE2 gives extra =
  // 2 and the mask 0x3F >> 2 = 0x0F, which leaves 2.
  const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra && i < s.size(); ++k) cp = (cp << 6) | (s[i++] & 0x3F);
  return cp;
}

Font font_for(char32_t cp, Font base) {
  return is_emoji(cp) ? Font::emoji : is_music(cp) ? Font::music : base;
}

std::vector<std::pair<std::string, Font>> split_font_runs(std::string_view utf8, Font base) {
  std::vector<std::pair<std::string, Font>> runs;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const Font f = font_for(next_code_point(utf8, i), base);
    // A new run begins where the font changes; empty text gives no runs.
    if (runs.empty() || runs.back().second != f) runs.emplace_back("", f);
    runs.back().first.append(utf8.substr(start, i - start));
  }
  return runs;
}

}  // namespace engine
