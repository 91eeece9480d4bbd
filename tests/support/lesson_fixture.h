#pragma once
// A lesson screen on the null platform with the game's own data (texts, lesson staffs) and its
// screens registered, so the lesson's way back to the main screen (or to itself) is taken.
// Lessons open on their bundled staff or on a score written in the test.

#include <cmath>
#include <memory>
#include <string>

#include "content/lesson_table.h"
#include "content/musicxml.h"
#include "game/lessons/lesson_screen.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_system.h"
#include "support/level_fixture.h"

namespace testsupport {

class LessonTest : public GameTest {
 protected:
  LessonTest() {
    game.assets = &source_data;
    game.load_texts();
    runtime.set_system(system);
    game::register_screens(game);
  }
  // Opens lesson n on its bundled staff, or on the score `xml`.
  game::LessonScreen& open(int n, const std::string& xml = "") {
    const content::LessonInfo& info = *content::lesson_info(n);
    std::shared_ptr<const content::Score> staff;
    if (xml.empty()) {
      std::string problem;
      staff = game::load_lesson_staff(game, info, problem);
      EXPECT_NE(staff, nullptr) << problem;
    } else {
      staff = std::make_shared<const content::Score>(content::parse_musicxml(xml, "test"));
    }
    runtime.screens().registry().add(info.screen, [this, &info, staff](engine::Runtime& rt) {
      return std::make_unique<game::LessonScreen>(rt, game, info, staff);
    });
    enter(info.screen.c_str());
    return screen();
  }
  game::LessonScreen& screen() {
    return *dynamic_cast<game::LessonScreen*>(runtime.screens().current());
  }
  bool on_lesson() { return dynamic_cast<game::LessonScreen*>(runtime.screens().current()); }
  template <class Driver>
  Driver& driver() {
    return dynamic_cast<Driver&>(*screen().licao);
  }
  int pitch(const char* key) { return *game::pitch_by_key_name(key); }
  // Key reports come between frames, as from any input source.
  void press(const char* key) {
    screen().licao->teclado.key_input(pitch(key), true, engine::kScriptKeys);
  }
  void release(const char* key) {
    screen().licao->teclado.key_input(pitch(key), false, engine::kScriptKeys);
  }
  // A key pressed and let go a frame later.
  void stroke(const char* key) {
    press(key);
    frames(1);
    release(key);
    frames(1);
  }
  void tap(engine::TouchButton& b) {
    b.press();
    b.release();
  }
  void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }
  // One frame, drawn.
  headless::RecordingCanvas drawn() {
    headless::RecordingCanvas canvas;
    runtime.run_frame(1.0 / 60, &canvas);
    return canvas;
  }

  headless::RecordingSystem system;

  posix::PosixAssets source_data{source_dir() + "/data"};
};

}  // namespace testsupport
