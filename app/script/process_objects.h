#pragma once
// The process-wide objects as scripts reach them: fields to read and set, operations to call,
// by the game's own names (CONTROLADOR.vidas, Global.save_level, SAVE_SCORE.curLevel).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "game/game.h"

namespace app {

enum class ValueType { integer, boolean };

struct FieldAccess {
  ValueType type;
  std::function<engine::FieldValue()> get;
  std::function<void(const engine::FieldValue&)> set;
};

struct Operation {
  std::size_t arity;  // integer arguments
  std::function<void(const std::vector<std::int64_t>&)> call;
};

struct ObjectAccess {
  std::vector<std::pair<std::string, FieldAccess>> fields;  // in the game's order
  std::map<std::string, Operation> operations;
  const FieldAccess* field(const std::string& name) const;
};

// The objects in the order dumps list them.
std::vector<std::pair<std::string, ObjectAccess>> process_objects(game::Game& game);

}  // namespace app
