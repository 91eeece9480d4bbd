#include "platform/sdl/midi_input.h"

#include <RtMidi.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace sdl {

namespace {
constexpr double kRescanSeconds = 2.0;
}  // namespace

MidiInput::MidiInput(engine::Log& log) : log_(log) {
  // Checked first: ALSA and RtMidi would each print their own complaint on the way to failing.
  if (::access("/dev/snd/seq", R_OK | W_OK) != 0) {
    log_.line("no MIDI: no ALSA sequencer (/dev/snd/seq); MIDI keyboards will not be heard");
    return;
  }
  try {
    scanner_ = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, "pauta");
  } catch (const RtMidiError& e) {
    log_.line("no MIDI: the ALSA sequencer is not available (" + e.getMessage() + ")");
  }
}

MidiInput::~MidiInput() = default;

void MidiInput::rescan() {
  if (!scanner_) return;
  std::vector<std::string> names;
  const unsigned count = scanner_->getPortCount();
  for (unsigned i = 0; i < count; ++i) names.push_back(scanner_->getPortName(i));
  // Ports that went away are closed; new ones are opened.
  std::erase_if(ports_, [&](const Port& p) {
    return std::find(names.begin(), names.end(), p.name) == names.end();
  });
  for (unsigned i = 0; i < names.size(); ++i) {
    const bool open = std::any_of(ports_.begin(), ports_.end(),
                                  [&](const Port& p) { return p.name == names[i]; });
    if (open || names[i].find("pauta") != std::string::npos) continue;
    try {
      auto in = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, "pauta");
      in->openPort(i, "pauta in");
      in->ignoreTypes(true, true, true);
      log_.line("MIDI keyboard: " + names[i]);
      ports_.push_back(Port{names[i], std::move(in)});
    } catch (const RtMidiError& e) {
      log_.line("cannot open MIDI port " + names[i] + ": " + e.getMessage());
    }
  }
}

std::vector<MidiKey> MidiInput::poll(double now) {
  if (now - last_scan_ >= kRescanSeconds) {
    last_scan_ = now;
    rescan();
  }
  std::vector<MidiKey> keys;
  std::vector<unsigned char> message;
  for (Port& p : ports_) {
    for (;;) {
      p.in->getMessage(&message);
      if (message.empty()) break;
      if (const auto k = key_for_midi(message)) keys.push_back(*k);
    }
  }
  return keys;
}

}  // namespace sdl
