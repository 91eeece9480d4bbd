// Which font draws each part of a text.

#include "engine/text_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(FontRuns, EmojiAndMusicSymbolsGetTheirOwnFonts) {
  const auto runs = engine::split_font_runs("✅✅Chave Pix copiada! sol♯ 𝄞", engine::Font::text);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0], (std::pair<std::string, engine::Font>{"✅✅", engine::Font::emoji}));
  EXPECT_EQ(runs[1],
            (std::pair<std::string, engine::Font>{"Chave Pix copiada! sol", engine::Font::text}));
  EXPECT_EQ(runs[2], (std::pair<std::string, engine::Font>{"♯", engine::Font::music}));
  EXPECT_EQ(runs[3], (std::pair<std::string, engine::Font>{" ", engine::Font::text}));
  EXPECT_EQ(runs[4], (std::pair<std::string, engine::Font>{"𝄞", engine::Font::music}));
}

}  // namespace
