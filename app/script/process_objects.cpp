/*
 * Builds the table through which scripts read, set and call the game's objects by name. The
 * closures in it hold references into the Game passed to process_objects(), so they work on live
 * values and the table must not outlive that game. Callers check value types and argument counts
 * first, then use the closures.
 */
#include "script/process_objects.h"

namespace app {

namespace {

// The setter writes the variable directly, through no method of its object. std::get throws
// std::bad_variant_access if the value holds another type, so `type` has to be checked before.
FieldAccess int_field(std::int64_t& f) {
  return {ValueType::integer, [&f] { return engine::FieldValue{f}; },
          [&f](const engine::FieldValue& v) { f = std::get<std::int64_t>(v); }};
}

FieldAccess bool_field(bool& f) {
  return {ValueType::boolean, [&f] { return engine::FieldValue{f}; },
          [&f](const engine::FieldValue& v) { f = std::get<bool>(v); }};
}

// a[0] is read without a check: the caller must have compared the number of arguments with the
// arity.
Operation op1(std::function<void(std::int64_t)> f) {
  return {1, [f = std::move(f)](const std::vector<std::int64_t>& a) { f(a[0]); }};
}

Operation op0(std::function<void()> f) {
  return {0, [f = std::move(f)](const std::vector<std::int64_t>&) { f(); }};
}

ObjectAccess level_store(game::LevelStore& s) {
  ObjectAccess o;
  o.fields = {{"curLevel", int_field(s.curLevel)}};
  o.operations = {
      {"save", op0([&s] { s.save(); })},
      {"read", op0([&s] { s.read(); })},
      {"save_level", {2, [&s](const std::vector<std::int64_t>& a) { s.save_level(a[0], a[1]); }}},
  };
  return o;
}

}  // namespace

// Names must match exactly; null when none does. The pointer leads into `fields` and lasts only
// while that vector is unchanged.
const FieldAccess* ObjectAccess::field(const std::string& name) const {
  for (const auto& [n, f] : fields) {
    if (n == name) return &f;
  }
  return nullptr;
}

std::vector<std::pair<std::string, ObjectAccess>> process_objects(game::Game& game) {
  game::Controlador& c = game.CONTROLADOR;
  ObjectAccess ctl;
  ctl.fields = {
      {"score", int_field(c.score)},
      {"acerto", int_field(c.acerto)},
      {"erros", int_field(c.erros)},
      {"vida", int_field(c.vida)},
      {"vida_extra", int_field(c.vida_extra)},
      {"vida_total", int_field(c.vida_total)},
      {"treino_on", bool_field(c.treino_on)},
      {"pratica_on", bool_field(c.pratica_on)},
      {"level", bool_field(c.level)},
      {"level_iniciante", bool_field(c.level_iniciante)},
      {"next_level", int_field(c.next_level)},
      {"next_level_iniciante", int_field(c.next_level_iniciante)},
      {"max_charaters", int_field(c.max_charaters)},
  };
  ctl.operations = {
      {"add_score", op1([&c](std::int64_t v) { c.add_score(v); })},
      {"add_acerto", op1([&c](std::int64_t v) { c.add_acerto(v); })},
      {"add_erros", op1([&c](std::int64_t v) { c.add_erros(v); })},
      {"vidas", op1([&c](std::int64_t v) { c.vidas(v); })},
      {"ganha_vida", op1([&c](std::int64_t v) { c.ganha_vida(v); })},
  };

  ObjectAccess extra;
  extra.operations = {
      {"save", op0([&game] { game.VIDAEXTRA.save(); })},
      {"read", op0([&game] { game.VIDAEXTRA.read(); })},
      {"save_vidaextra", op1([&game](std::int64_t v) { game.VIDAEXTRA.save_vidaextra(v); })},
  };

  // state_json() adds "savedata" under four of these names, so renaming one here alone would split
  // its entry in the dump.
  return {
      {"CONTROLADOR", std::move(ctl)},
      {"Global", level_store(game.Global)},
      {"SAVE_SCORE", level_store(game.SAVE_SCORE)},
      {"GlobalIniciante", level_store(game.GlobalIniciante)},
      {"VIDAEXTRA", std::move(extra)},
  };
}

}  // namespace app
