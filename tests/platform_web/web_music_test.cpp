// The browser's accompaniments: fetched by the sound bank's file name when a screen prepares its
// music, played from their first 2 s while the rest decodes a piece a frame, and silent with one
// line when the file is missing, unanswered or damaged.

#include "platform/web/web_music.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio/cache_folder.h"
#include "audio/mixer_fixture.h"
#include "audio/ogg_vorbis.h"
#include "platform/headless/recording_log.h"

namespace {

// A 220 Hz sine, stereo, `seconds` long: its file is a real Ogg Vorbis stream.
std::string sine_file(double seconds) {
  audio::Pcm p;
  p.channels = 2;
  const int frames = static_cast<int>(seconds * audio::kMixRate);
  for (int i = 0; i < frames; ++i) {
    const float v = 0.3f * static_cast<float>(std::sin(2 * M_PI * 220 * i / audio::kMixRate));
    p.samples.push_back(v);
    p.samples.push_back(v);
  }
  return *audio::encode_vorbis(p);
}

const std::vector<engine::MusicNote> kNotes{{0, 1, 60, 80, 0, 0}, {1, 1, 64, 80, 0, 0}};

class WebMusicTest : public audiotest::MixerTest {
 protected:
  WebMusicTest() { mixer->set_music_fetch(music.as_fetch(), log); }
  std::vector<std::pair<std::uint32_t, std::string>> asked;  // the fetches started, in order
  web::WebMusic music{"music/", "sf1", [this](std::uint32_t id, const std::string& url) {
                        asked.emplace_back(id, url);
                      }};
  headless::RecordingLog log;
};

TEST_F(WebMusicTest, AFetchedFileNamedAsTheBankNamesItPlaysWhereTheVoiceWouldBe) {
  ASSERT_TRUE(mixer->prepare_music("musica/nivel_1", kNotes));
  ASSERT_EQ(asked.size(), 1u);
  // The file's "%5f" for "_" is escaped again in the URL, since the server unescapes it.
  std::string file = audio::music_file_name("musica/nivel_1", kNotes, "sf1");
  ASSERT_EQ(file.find("musica_nivel%5f1."), 0u) << file;
  EXPECT_EQ(asked[0].second, "music/musica_nivel%255f1." + file.substr(17));
  const engine::VoiceId v = mixer->create_voice("musica/nivel_1", engine::kMusicBus);
  mixer->play(v, 0);
  for (int i = 0; i < 30; ++i) mixer->update(1.0 / 60);  // half a second on the network
  EXPECT_LT(mixer->position(v), 0);
  EXPECT_TRUE(mixer->music_pending());

  music.arrived(asked[0].first, sine_file(5));
  mixer->update(0);
  EXPECT_FALSE(mixer->music_pending());
  const auto out = render(256);
  EXPECT_NEAR(mixer->position(v), 0.5 + 256.0 / audio::kMixRate, 1e-3);
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.1f);  // the sine sounds
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(WebMusicTest, TheRestDecodesAPieceAFrameAndStopsWhenTheRecordingIsLetGo) {
  std::string bytes = sine_file(5);
  std::string error;
  const auto whole = audio::decode_vorbis(bytes, error);
  ASSERT_TRUE(whole) << error;

  auto held = music.fetch("musica/a", kNotes);
  music.arrived(asked[0].first, bytes);
  const auto pcm = held.get().pcm;
  ASSERT_TRUE(pcm);
  EXPECT_EQ(pcm->frames(), whole->frames());
  EXPECT_EQ(pcm->frames_ready(), 2 * audio::kMixRate);  // the lead plays at once
  int frames = 0;
  while (music.decoding() > 0 && frames < 100) {
    music.step();
    ++frames;
  }
  EXPECT_EQ(frames, 12);  // 3 s behind the lead, 0.25 s a frame
  EXPECT_EQ(pcm->frames_ready(), pcm->frames());
  EXPECT_TRUE(std::equal(pcm->samples16.begin(), pcm->samples16.end(), whole->samples16.begin()));

  auto dropped = music.fetch("musica/b", kNotes);
  music.arrived(asked[1].first, bytes);
  dropped.get();  // nobody holds it now
  music.step();
  EXPECT_EQ(music.decoding(), 0);
}

struct Failure {
  const char* name;
  int status;           // failed() with it, or arrived() with `bytes` when -1
  const char* bytes;
  const char* told;     // in the one console line
};

class WebMusicFailures : public WebMusicTest, public testing::WithParamInterface<Failure> {};

TEST_P(WebMusicFailures, LeaveTheMusicSilentWithOneLineNamingTheFile) {
  const Failure& f = GetParam();
  ASSERT_TRUE(mixer->prepare_music("musica/nivel2", kNotes));
  const engine::VoiceId v = mixer->create_voice("musica/nivel2", engine::kMusicBus);
  mixer->play(v, 0);
  if (f.status >= 0) {
    music.failed(asked[0].first, f.status);
  } else {
    music.arrived(asked[0].first, f.bytes);
  }
  music.failed(asked[0].first, 500);  // answered twice: the second is ignored
  mixer->update(0);
  const auto out = render(256);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0; }));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(asked[0].second), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find(f.told), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("silent"), std::string::npos) << log.lines[0];
  EXPECT_EQ(music.in_flight(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Web, WebMusicFailures,
    testing::Values(Failure{"NotFound", 404, "", "HTTP 404"},
                    Failure{"NoAnswer", 0, "", "no answer"},
                    Failure{"NotOgg", -1, "<html>not found</html>", "damaged"}),
    [](const testing::TestParamInfo<Failure>& i) { return std::string(i.param.name); });

}  // namespace
