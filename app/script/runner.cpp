/*
 * Runs a parsed script against the game, after trying it out on a separate one. check() walks the
 * commands on a probe world, so that unknown names, bad values and unreadable files are reported
 * before anything plays; run() then opens the first screen and passes the commands to execute().
 * Both share the resolve functions, which turn a command's text into an object, key, operation or
 * field, or throw ScriptError with its line. Frames run through frame(), which can also check the
 * layout. Signals collect in events_ until a dump of the whole state prints and clears them.
 */
#include "script/runner.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "audio/wav_file.h"
#include "engine/widgets.h"
#include "game/play/autoplay.h"
#include "game/play/pitch_table.h"
#include "game/play/player.h"
#include "layout_watch.h"
#include "platform/headless/recording_system.h"

namespace app {

namespace {

using Kind = Command::Kind;
using nlohmann::ordered_json;

ordered_json to_json(const engine::FieldValue& v) {
  return std::visit([](const auto& x) { return ordered_json(x); }, v);
}

engine::Screen& current_screen(engine::Runtime& rt, int line) {
  engine::Screen* s = rt.screens().current();
  if (!s) throw ScriptError(line, "no screen is open");
  return *s;
}

// The objects under s at this name or path suffix. A name that ends in a space
// ("levelComplate ") cannot be typed in a script, so each part of the path may also match with
// one trailing space ("levelComplate/next").
std::vector<engine::Node*> find_typed(const engine::Node& s, const std::string& path) {
  auto found = s.find_all(path);
  // Each round adds the space to one segment only: "levelComplate/next" is tried as "levelComplate
  // /next", then as "levelComplate/next ". The break after the last segment is needed because npos
  // + 1 wraps to 0 and the search would start over.
  for (std::size_t end = path.find('/'); found.empty(); end = path.find('/', end + 1)) {
    const std::size_t at = end == std::string::npos ? path.size() : end;
    found = s.find_all(path.substr(0, at) + " " + path.substr(at));
    if (end == std::string::npos) break;
  }
  return found;
}

// The one object of the current screen with this name or path suffix.
engine::Node& resolve_object(engine::Runtime& rt, const Command& c) {
  engine::Screen& s = current_screen(rt, c.line);
  const auto found = find_typed(s, c.target);
  if (found.empty()) {
    throw ScriptError(c.line, "no object '" + c.target + "' on screen " + s.identifier());
  }
  if (found.size() > 1) {
    std::string paths;
    for (const engine::Node* n : found) paths += (paths.empty() ? "" : ", ") + n->path();
    throw ScriptError(c.line, "'" + c.target + "' is ambiguous on screen " + s.identifier() + " (" +
                                  paths + "); give a path such as parent/child");
  }
  return *found.front();
}

engine::TouchButton& resolve_button(engine::Runtime& rt, const Command& c) {
  auto* b = dynamic_cast<engine::TouchButton*>(&resolve_object(rt, c));
  if (!b) throw ScriptError(c.line, "'" + c.target + "' is not a touch button");
  return *b;
}

int resolve_key(const Command& c) {
  const auto p = game::pitch_by_key_name(c.target);
  if (!p) {
    throw ScriptError(c.line, "unknown key '" + c.target + "' (keys are G3, G3sus, A3 ... G5)");
  }
  return *p;
}

// The pointer leads into the list given to resolve_member(), which must outlive it.
struct Member {
  const ObjectAccess* object;
  std::string name;
};

Member resolve_member(const std::vector<std::pair<std::string, ObjectAccess>>& objects,
                      const Command& c) {
  // Without a dot, find() gives npos, and npos + 1 wraps to 0: object and member are then both the
  // whole text, so "Global" alone ends as an unknown operation or field.
  const auto dot = c.target.find('.');
  const std::string object = c.target.substr(0, dot);
  const std::string member = c.target.substr(dot + 1);
  for (const auto& [name, access] : objects) {
    if (name == object) return {&access, member};
  }
  throw ScriptError(c.line, "unknown object '" + object +
                                "' (CONTROLADOR, Global, SAVE_SCORE, GlobalIniciante, VIDAEXTRA)");
}

// Checks the name, the number of arguments and each argument before it sets `op`, so a bad call
// throws with nothing run. `op` points into the list `o`.
std::vector<std::int64_t> resolve_call(const std::vector<std::pair<std::string, ObjectAccess>>& o,
                                       const Command& c, const Operation** op) {
  const Member m = resolve_member(o, c);
  const auto it = m.object->operations.find(m.name);
  if (it == m.object->operations.end()) {
    throw ScriptError(c.line, "unknown operation '" + c.target + "'");
  }
  if (c.args.size() != it->second.arity) {
    throw ScriptError(c.line, c.target + " takes " + std::to_string(it->second.arity) +
                                  " argument(s), not " + std::to_string(c.args.size()));
  }
  std::vector<std::int64_t> values;
  for (const std::string& a : c.args) {
    std::int64_t v = 0;
    if (!parse_int(a, v)) throw ScriptError(c.line, "'" + a + "' is not a whole number");
    values.push_back(v);
  }
  *op = &it->second;
  return values;
}

// Converts the text to the field's own type without writing it; the caller does that through
// `field`. The command must carry at least one argument, since front() needs one.
engine::FieldValue resolve_set(const std::vector<std::pair<std::string, ObjectAccess>>& o,
                               const Command& c, const FieldAccess** field) {
  const Member m = resolve_member(o, c);
  const FieldAccess* f = m.object->field(m.name);
  if (!f) throw ScriptError(c.line, "unknown field '" + c.target + "'");
  *field = f;
  const std::string& v = c.args.front();
  if (f->type == ValueType::boolean) {
    if (v != "true" && v != "false") {
      throw ScriptError(c.line, c.target + " is true or false, not '" + v + "'");
    }
    return engine::FieldValue{v == "true"};
  }
  std::int64_t n = 0;
  if (!parse_int(v, n)) throw ScriptError(c.line, c.target + " is a whole number, not '" + v + "'");
  return engine::FieldValue{n};
}

void change_screen(engine::Runtime& rt, const Command& c) {
  if (!rt.screens().registry().contains(c.target)) {
    throw ScriptError(c.line, "unknown screen '" + c.target + "'");
  }
  rt.screens().change_to(c.target);
  // Applied at once, so that the next command already looks for its objects on the new screen.
  rt.screens().apply_pending();
}

Command goto_command(const std::string& screen) {
  Command c;
  c.kind = Kind::go_to;
  c.target = screen;
  return c;
}

}  // namespace

// With a system other than RecordingSystem the cast gives null, and the driver counts as open.
bool HeadlessDriver::closed() const {
  const auto* system = dynamic_cast<const headless::RecordingSystem*>(&runtime_.system());
  return system && system->quit_requested;
}

// A stall lasts one frame: with a frame time of 1/60 s and a stall of 0.5, this call runs 0.5 s
// and the next one 1/60 s again. Below zero means no stall, so a stall of 0 still counts.
double HeadlessDriver::frame() {
  const double dt = stall_ >= 0 ? stall_ : frame_time_;
  stall_ = -1;
  runtime_.run_frame(dt);
  return dt;
}

ScriptRunner::ScriptRunner(engine::Runtime& runtime, game::Game& game, FrameDriver& driver,
                           std::ostream& out)
    : runtime_(runtime),
      game_(game),
      driver_(driver),
      out_(out),
      objects_(process_objects(game)),
      autoplay_(runtime, false) {
  game::Controlador& c = game.CONTROLADOR;
  const std::pair<const char*, engine::SignalBase*> watched[] = {
      {"score_changed", &c.score_changed},     {"acerto", &c.acerto_changed},
      {"score_erros", &c.score_erros},         {"menos_vida", &c.menos_vida},
      {"tente_novamente", &c.tente_novamente},
  };
  // The name is copied into each closure, as `watched` is gone once the constructor returns.
  for (const auto& [name, signal] : watched) {
    signal->observe(life_, [this, n = std::string(name)] { note_event(n); });
  }
  // Connected before run() opens the first screen, so that its player is watched like those of
  // later screens.
  runtime.screens().entered.connect(life_, [this](engine::Screen& s) { watch_screen(s); });
}

void ScriptRunner::watch_screen(engine::Screen& screen) {
  game::Player* p = game::player_of(&screen);
  if (!p) return;
  p->level_fail.observe(life_, [this] { note_event("level_fail"); });
  p->notas_douradas.observe(life_, [this] { note_event("notas_douradas"); });
  p->level_complete.observe(life_, [this] { note_event("level_complete"); });
}

// Merges only neighbours, which keeps the order: two score_changed, one acerto and one
// score_changed are stored as counts 2, 1 and 1, not as 3 and 1.
void ScriptRunner::note_event(const std::string& name) {
  if (!events_.empty() && events_.back().first == name) {
    ++events_.back().second;
  } else {
    events_.emplace_back(name, 1);
  }
}

namespace {

// The shortest ending of a path that names its object alone on the screen, as `tap` takes it:
// a segment's trailing space, which a script cannot type, left off.
std::string tap_name(const engine::Node& screen, const std::string& path) {
  std::vector<std::string> segments;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    std::string seg = path.substr(start, slash == std::string::npos ? slash : slash - start);
    while (!seg.empty() && seg.back() == ' ') seg.pop_back();
    segments.push_back(seg);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string tail;
  // Grows the name from the end: "a/b/next" is tried as "next", "b/next" and "a/b/next" until one
  // finds a single object. If none does, the whole path is returned although it stays ambiguous.
  for (auto seg = segments.rbegin(); seg != segments.rend(); ++seg) {
    tail = tail.empty() ? *seg : *seg + "/" + tail;
    if (find_typed(screen, tail).size() == 1) return tail;
  }
  return tail;
}

// An ambiguous name counts as present here; resolve_object() is what rejects it.
bool on_screen(engine::Runtime& rt, const std::string& name) {
  const engine::Screen* s = rt.screens().current();
  return s && !find_typed(*s, name).empty();
}

// A script moves between screens by its taps as well as by goto: an object that the screen the
// probe stands on lacks is looked for on the others, and the probe follows it there. Only a name
// that no screen has is an error.
void follow_to(engine::Runtime& rt, const Command& c) {
  if (on_screen(rt, c.target)) return;
  const std::string here = rt.screens().current() ? rt.screens().current()->identifier() : "";
  for (const std::string& id : rt.screens().registry().identifiers()) {
    if (id == here) continue;
    rt.screens().change_to(id);
    rt.screens().apply_pending();
    if (on_screen(rt, c.target)) return;
  }
  // No screen has the name: the probe goes back, so that the error thrown by the resolve call
  // after this one names the screen where the script stood.
  if (!here.empty()) {
    rt.screens().change_to(here);
    rt.screens().apply_pending();
  }
}

// The sound `mic FILE` plays: a WAVE file, 16-bit or float, mono or stereo, at any rate.
audio::Pcm read_microphone_sound(const Command& c) {
  std::ifstream in(c.target, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  // A file that does not open and one that does not decode end in the same error. check() reads
  // the file once and execute() reads it again, so it has to stay in place until its command runs.
  auto pcm = in ? audio::decode_wav(bytes.str()) : std::nullopt;
  if (!pcm) throw ScriptError(c.line, "cannot read " + c.target + " as a WAVE file");
  return *std::move(pcm);
}

}  // namespace

// Runs no frames, operations or input on the probe, so it proves that names exist and values
// parse, not that a command will succeed. A hidden button, for instance, passes here and is
// refused by execute(). The results of the resolve functions are dropped; what matters is whether
// they throw.
void ScriptRunner::check(const std::vector<Command>& script, const std::string& first_screen,
                         bool window) {
  HeadlessWorld probe(memory_data_dir(), false);
  const auto objects = process_objects(probe.game);
  change_screen(probe.runtime, goto_command(first_screen));
  for (const Command& c : script) {
    switch (c.kind) {
      case Kind::go_to:
        change_screen(probe.runtime, c);
        break;
      case Kind::down:
      case Kind::up:
        resolve_key(c);
        break;
      case Kind::tap:
        follow_to(probe.runtime, c);
        resolve_button(probe.runtime, c);
        break;
      case Kind::dump:
        // An empty target asks for the whole state and has nothing to look up.
        if (!c.target.empty()) {
          follow_to(probe.runtime, c);
          resolve_object(probe.runtime, c);
        }
        break;
      case Kind::call: {
        const Operation* op = nullptr;
        resolve_call(objects, c, &op);
        break;
      }
      case Kind::set: {
        const FieldAccess* f = nullptr;
        resolve_set(objects, c, &f);
        break;
      }
      case Kind::mic:
        read_microphone_sound(c);
        break;
      case Kind::screenshot:
        if (!window)
          throw ScriptError(c.line, "screenshot needs the window: run without --headless");
        if (!c.target.ends_with(".png")) throw ScriptError(c.line, "screenshot writes a .png file");
        break;
      default:
        break;
    }
  }
}

void ScriptRunner::run(const std::vector<Command>& script, const std::string& first_screen) {
  change_screen(runtime_, goto_command(first_screen));
  for (const Command& c : script) {
    // Once the driver has closed, the rest of the script is skipped without an error.
    if (driver_.closed()) return;
    // Kept for frame(), which has no command at hand when it must name the script line of a layout
    // fault.
    line_ = c.line;
    execute(c);
  }
}

void ScriptRunner::execute(const Command& c) {
  switch (c.kind) {
    case Kind::go_to:
      change_screen(runtime_, c);
      break;
    case Kind::frames:
      for (std::int64_t i = 0; i < c.count && !driver_.closed(); ++i) frame();
      break;
    case Kind::seconds: {
      // Whole frames until the time is reached: headless, exactly round(S x rate) of them.
      const double half_frame = driver_.nominal_frame_time() / 2;
      // For 0.1 s at 60 frames a second, five frames give 0.083 + 0.008 = 0.092, still short, so a
      // sixth runs; 0.100 + 0.008 then ends the loop. Adding up what frame() returns counts a
      // longer frame at its real length.
      double t = 0;
      while (t + half_frame < c.seconds && !driver_.closed()) t += frame();
      break;
    }
    case Kind::stall:
      // Only sets the length; the frame run next uses it up.
      driver_.stall(c.seconds);
      if (!driver_.closed()) frame();
      break;
    case Kind::down:
    case Kind::up:
      if (c.kind == Kind::down) driver_.wait_for_key_sounds();
      runtime_.push_input(
          engine::KeyInput{resolve_key(c), c.kind == Kind::down, engine::kScriptKeys});
      break;
    case Kind::tap: {
      // Looked up again on the live screen, whose objects can differ from those of the probe by
      // now.
      engine::TouchButton& b = resolve_button(runtime_, c);
      if (!b.visible_in_tree()) {
        throw ScriptError(c.line, "'" + c.target + "' is hidden: a touch cannot reach it");
      }
      // Press and release are pushed with no frame between them, so a tap takes no script time.
      // Frames must follow in the script for it to run on.
      runtime_.push_input(engine::ButtonInput{b.id(), true});
      runtime_.push_input(engine::ButtonInput{b.id(), false});
      break;
    }
    case Kind::call: {
      const Operation* op = nullptr;
      const auto args = resolve_call(objects_, c, &op);
      op->call(args);
      break;
    }
    case Kind::set: {
      const FieldAccess* f = nullptr;
      const engine::FieldValue v = resolve_set(objects_, c, &f);
      f->set(v);
      break;
    }
    case Kind::autoplay:
      if (c.on) driver_.wait_for_key_sounds();
      autoplay_.on = c.on;
      break;
    case Kind::dump:
      // The text is built before anything is written, so an object that cannot be resolved leaves
      // no partial line. The flush lets a program reading the output see the dump at once.
      out_ << (c.target.empty() ? state_json() : object_json(resolve_object(runtime_, c))) << '\n';
      out_.flush();
      // An object dump does not print the events, so it must not clear them; each event thus
      // appears in one state dump.
      if (c.target.empty()) events_.clear();
      break;
    case Kind::list:
      out_ << button_list();
      out_.flush();
      break;
    case Kind::mic:
      if (!microphone_) throw ScriptError(c.line, "this run has no microphone to play into");
      microphone_->play(read_microphone_sound(c));
      break;
    case Kind::screenshot:
      if (!driver_.screenshot(c.target)) {
        throw ScriptError(c.line, "cannot write the screenshot " + c.target);
      }
      break;
  }
}

double ScriptRunner::frame() {
  const double dt = driver_.frame();
  // layout_faults() draws the current screen once more onto a canvas of its own, which is skipped
  // when the driver closed during the frame.
  if (check_layout_ && !driver_.closed()) {
    const auto faults = layout_faults(runtime_, driver_.text_measure());
    if (!faults.empty()) {
      std::string what = "the layout of frame " + std::to_string(runtime_.frame_count()) +
                         " is wrong (" + std::to_string(faults.size()) + "):";
      for (const std::string& f : faults) what += "\n  " + f;
      throw LayoutError(line_, what);
    }
  }
  return dt;
}

std::string ScriptRunner::button_list() const {
  const engine::Screen* s = runtime_.screens().current();
  if (!s) return {};
  std::string out;
  std::vector<const engine::Node*> todo{s};
  while (!todo.empty()) {
    const engine::Node* n = todo.back();
    todo.pop_back();
    const auto& kids = n->children();
    // Children go on the stack in reverse, so the first one comes off first and its whole subtree
    // is listed before its next sibling: the buttons appear in tree order.
    for (auto k = kids.rbegin(); k != kids.rend(); ++k) todo.push_back(*k);
    const auto* b = dynamic_cast<const engine::TouchButton*>(n);
    // Leaves out a retired button's own line only; its children are already on the stack and are
    // still visited.
    if (!b || b->retired()) continue;
    const std::string path = b->path();
    const std::string name = tap_name(*s, path);
    // Hidden outranks disabled: a button that is both is listed as hidden.
    const char* state = !b->visible_in_tree() ? "hidden" : b->disabled ? "disabled" : "shown";
    out += name + "\t" + path + "\t" + state;
    if (!b->text.empty()) out += "\t\"" + b->text + "\"";
    out += '\n';
  }
  return out;
}

std::string ScriptRunner::state_json() const {
  // ordered_json keeps keys as inserted, so the dump follows the order of objects_ and of each
  // object's fields.
  ordered_json j;
  j["frame"] = runtime_.frame_count();
  const engine::Screen* s = runtime_.screens().current();
  j["screen"] = s ? s->identifier() : "";
  for (const auto& [name, access] : objects_) {
    ordered_json o = ordered_json::object();
    for (const auto& [field, f] : access.fields) o[field] = to_json(f.get());
    j[name] = std::move(o);
  }
  auto savedata = [](const game::ProgressStore& store) {
    ordered_json d = ordered_json::object();
    for (const auto& [k, v] : store.savedata.entries()) d[k] = v;
    return d;
  };
  // Has to come after the loop above, which assigns each object's entry as a whole and would wipe
  // out the savedata.
  j["Global"]["savedata"] = savedata(game_.Global);
  j["SAVE_SCORE"]["savedata"] = savedata(game_.SAVE_SCORE);
  j["GlobalIniciante"]["savedata"] = savedata(game_.GlobalIniciante);
  j["VIDAEXTRA"]["savedata"] = savedata(game_.VIDAEXTRA);
  ordered_json events = ordered_json::array();
  // Two acerto signals in a row are written as ["acerto",2].
  for (const auto& [name, count] : events_) events.push_back(ordered_json::array({name, count}));
  j["events"] = std::move(events);
  return j.dump();
}

std::string ScriptRunner::object_json(const engine::Node& node) {
  ordered_json j;
  j["name"] = node.name();
  j["path"] = node.path();
  j["kind"] = std::string(node.kind());
  j["visible"] = node.visible();
  j["visible_in_tree"] = node.visible_in_tree();
  j["x"] = node.position().x;
  j["y"] = node.position().y;
  const engine::Vec2 g = node.global_position();
  j["global_x"] = g.x;
  j["global_y"] = g.y;
  engine::Fields fields;
  node.describe(fields);
  // Written last: a described field with the name of a key set above, such as "visible", replaces
  // that value.
  for (const engine::Field& f : fields) j[f.name] = to_json(f.value);
  return j.dump();
}

}  // namespace app
