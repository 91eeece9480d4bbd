/*
 * Passes calls on to the page's pautaKeys object as messages told apart by their field t.
 * add_sound sends the samples and records the name, and holds() answers from that record; play
 * does not look the name up itself.
 */
#include "key_outlet.h"

#include <emscripten.h>

#include <vector>

namespace app {

void KeyOutlet::add_sound(const std::string& name, const audio::Pcm& pcm) {
  // Nothing here resamples or mixes down: a sound of another format is dropped without a log line,
  // and its name is not recorded.
  if (pcm.channels < 1 || pcm.channels > 2 || pcm.sample_rate != audio::kMixRate) return;
  // The worklet takes one float array a channel; the copy is moved, not cloned, to its thread.
  std::vector<float> left(static_cast<std::size_t>(pcm.frames()));
  std::vector<float> right(pcm.channels == 2 ? left.size() : 0);
  // Samples are interleaved: stereo frame 3 has its left sample at 6 and its right one at 7.
  for (std::size_t f = 0; f < left.size(); ++f) {
    left[f] = pcm.sample(f * static_cast<std::size_t>(pcm.channels));
    if (!right.empty()) right[f] = pcm.sample(2 * f + 1);
  }
  // The shift by 2 turns a byte address into an index of 4-byte floats. slice makes buffers of
  // their own, which can be moved away and outlast the two vectors.
  EM_ASM(
      {
        const l = HEAPF32.slice($1 >> 2, ($1 >> 2) + $3);
        const r = $2 ? HEAPF32.slice($2 >> 2, ($2 >> 2) + $3) : null;
        Module.pautaKeys.post({t : 'sound', name : UTF8ToString($0), l : l, r : r},
                              r ? [ l.buffer, r.buffer ] : [l.buffer]);
      },
      name.c_str(), left.data(), right.empty() ? nullptr : right.data(),
      static_cast<int>(left.size()));
  sounds_.insert(name);
}

void KeyOutlet::play(engine::VoiceId voice, const std::string& sound, double from, double db) {
  EM_ASM({ Module.pautaKeys.post({t : 'play', voice : $0, name : UTF8ToString($1), from : $2, db : $3}); },
         voice, sound.c_str(), from, db);
}

void KeyOutlet::stop(engine::VoiceId voice) {
  EM_ASM({ Module.pautaKeys.post({t : 'stop', voice : $0}); }, voice);
}

void KeyOutlet::set_volume_db(engine::VoiceId voice, double db) {
  EM_ASM({ Module.pautaKeys.post({t : 'volume', voice : $0, db : $1}); }, voice, db);
}

void KeyOutlet::set_gain_db(double db) {
  EM_ASM({ Module.pautaKeys.post({t : 'gain', db : $0}); }, db);
}

}  // namespace app
