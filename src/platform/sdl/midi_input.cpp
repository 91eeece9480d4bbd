/*
 * Each poll() looks for ports again if two seconds have passed, then empties the lane of every
 * open port. scanner_ only counts and names ports; an open port has an RtMidiIn of its own, whose
 * thread calls on_message() to fill that port's lane. When scanner_ could not be made, no port is
 * opened and poll() returns an empty list.
 */
#include "platform/sdl/midi_input.h"

#include <RtMidi.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

namespace sdl {

namespace {
constexpr double kRescanSeconds = 2.0;

// Called on RtMidi's thread for a port.
void on_message(double /*seconds*/, std::vector<unsigned char>* message, void* lane) {
  if (message != nullptr) static_cast<MidiLane*>(lane)->receive(*message);
}
}  // namespace

// Kept behind a unique_ptr, so that the lane's address holds when ports_ grows or shrinks:
// RtMidi's thread has a pointer to it.
struct MidiInput::Port {
  Port(std::string n, MidiLane::NoteOn on_note_on)
      : name(std::move(n)), lane(std::move(on_note_on)) {}
  std::string name;
  MidiLane lane;                 // written by `in`'s thread: it outlives it
  std::unique_ptr<RtMidiIn> in;  // destroyed first, which stops its thread
};

MidiInput::MidiInput(engine::Log& log, MidiLane::NoteOn on_note_on)
    : log_(log), on_note_on_(std::move(on_note_on)) {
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
  std::erase_if(ports_, [&](const std::unique_ptr<Port>& p) {
    return std::find(names.begin(), names.end(), p->name) == names.end();
  });
  for (unsigned i = 0; i < names.size(); ++i) {
    const bool open =
        std::any_of(ports_.begin(), ports_.end(),
                    [&](const std::unique_ptr<Port>& p) { return p->name == names[i]; });
    // Ports are told apart by name. Names with "pauta" in them, the client name given to RtMidi
    // here, are passed over.
    if (open || names[i].find("pauta") != std::string::npos) continue;
    try {
      auto port = std::make_unique<Port>(names[i], on_note_on_);
      port->in = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, "pauta");
      port->in->ignoreTypes(true, true, true);
      // Set before the port is opened, so that no early message goes to RtMidi's own queue, which
      // nothing here reads.
      port->in->setCallback(&on_message, &port->lane);
      port->in->openPort(i, "pauta in");
      log_.line("MIDI keyboard: " + names[i]);
      // Reached only when nothing threw; otherwise the half-made port is destroyed, and the next
      // scan tries again if it is still listed.
      ports_.push_back(std::move(port));
    } catch (const RtMidiError& e) {
      log_.line("cannot open MIDI port " + names[i] + ": " + e.getMessage());
    }
  }
}

std::vector<MidiKey> MidiInput::poll(double now) {
  // last_scan_ starts far in the past, so a first call with `now` at 0 already scans.
  if (now - last_scan_ >= kRescanSeconds) {
    last_scan_ = now;
    rescan();
  }
  std::vector<MidiKey> keys;
  for (const std::unique_ptr<Port>& p : ports_) {
    p->lane.take(keys);
    if (const std::uint64_t lost = p->lane.take_lost()) {
      log_.line("MIDI keyboard " + p->name + ": " + std::to_string(lost) +
                " messages lost while the game stood still");
    }
  }
  return keys;
}

}  // namespace sdl
