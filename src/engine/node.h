#pragma once
// The object tree. Every screen element is a Node with a name, a parent, children, visibility and
// a position relative to its parent. A node is linked to its parent when it is constructed: screens
// hold their elements as typed members (declared parent before child), and dynamic elements are
// made with make_child<T>(), which the parent owns. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/lifetime.h"
#include "engine/math.h"

namespace engine {

class Canvas;
class Runtime;

using ObjectId = std::uint64_t;

// Where and how a node draws: its global position and the colour inherited down the tree.
struct DrawState {
  Vec2 origin;
  Color tint = Color::white();
};

// A public field as dumps see it.
using FieldValue = std::variant<bool, std::int64_t, double, std::string>;
struct Field {
  std::string name;
  FieldValue value;
};
using Fields = std::vector<Field>;

enum class PauseMode { inherit, pausable, always };

class Node;
// The children of a node with many, by where their draw extents start along x, so the draw walk
// finds the ones on screen without visiting the rest (a staff that carries every note of a
// level). The walk builds it; a child that comes, moves or changes its extent drops it. A child
// drawn away from its position (a draw offset) is kept with those without an extent.
struct ChildIndex {
  struct Entry {
    double x0, x1;      // the child's extent along x, in the parent's frame
    std::size_t order;  // its place among the children when the index was built
    const Node* child;
  };
  std::vector<Entry> by_x0;
  std::vector<Entry> unbounded;  // the children without an extent, in order
  double widest = 0;             // the widest extent, for the search
};

class Node {
 public:
  Node(Runtime& runtime, std::string name);  // a root (a screen, or a process-wide object)
  Node(Node& parent, std::string name);      // a child, linked at once
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  ObjectId id() const { return id_; }
  // The identity text: unique among live objects, fixed for the node's life.
  std::string identity() const { return "@" + std::to_string(id_); }
  Runtime& runtime() const { return runtime_; }
  const Lifetime& lifetime() const { return life_; }

  Node* parent() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }
  Node& root();
  // Path from the root, names joined by '/'; "." for the root itself.
  std::string path() const;
  // A descendant by relative path ("Main/teclas_brancas/C4"), or nullptr.
  Node* find(std::string_view path) const;
  // Every descendant whose path ends with the given segments ("C4", "teclas_bemol/C4sus").
  std::vector<Node*> find_all(std::string_view path_suffix) const;

  template <class T, class... A>
  T& make_child(A&&... args) {
    auto child = std::make_unique<T>(*this, std::forward<A>(args)...);
    T& ref = *child;
    ref.owned_by_parent_ = true;
    owned_.push_back(std::move(child));
    return ref;
  }

  bool visible() const { return visible_; }
  void set_visible(bool v) { visible_ = v; }
  void show() { visible_ = true; }
  void hide() { visible_ = false; }
  bool visible_in_tree() const;

  Vec2 position() const { return position_; }
  void set_position(Vec2 p);
  Vec2 global_position() const;

  // Draw before the parent instead of after it.
  bool draw_behind_parent() const { return behind_parent_; }
  void set_draw_behind_parent(bool b) { behind_parent_ = b; }
  // Nodes that start a draw layer are drawn in a pass of their own, above the tree, by layer.
  int draw_layer() const { return layer_; }
  static constexpr int kNoLayer = -1;

  PauseMode pause_mode() const { return pause_mode_; }
  void set_pause_mode(PauseMode m) { pause_mode_ = m; }
  // True when this node runs while the game is paused (its own mode or its nearest ancestor's).
  bool pause_exempt() const;

  // Per-frame update with the frame time in seconds; fixed-rate update at 1/60 s.
  void set_frame_update(bool on);
  void set_fixed_update(bool on);
  virtual void frame_update(double /*dt*/) {}
  virtual void fixed_update(double /*dt*/) {}

  // Called once after the screen that holds the node is built, children before parents.
  virtual void ready() {}

  // Removes the node at the end of the current frame: an owned child is destroyed, a member node is
  // retired (hidden, detached, its updates and overlaps ended).
  void queue_free();
  bool retired() const { return retired_; }
  // True from the start of the node's destruction: its subclass parts are gone already.
  bool ending() const { return dying_; }

  // A colour that multiplies this node's drawing and its subtree's (fades).
  Color modulate() const { return modulate_; }
  void set_modulate(Color c) { modulate_ = c; }

  // How far from its position the node and its subtree are drawn: a node that moves in fixed
  // steps is drawn where it has got to by the frame being drawn (see ahead_by()).
  virtual Vec2 draw_offset() const { return {}; }
  // Draws the node itself. Children are drawn by the tree walk.
  virtual void draw(Canvas& /*canvas*/, const DrawState& /*at*/) const {}
  // A rectangle in the node's own frame (from the point it is drawn at) that holds everything the
  // node and its whole subtree draw, or none when that is not known. The draw walk skips a
  // subtree whose extent lies outside the visible screen. Call extent_changed() when it changes.
  virtual std::optional<Rect> draw_extent() const { return std::nullopt; }
  void extent_changed();
  // The draw walk's index of the children (see ChildIndex); nullptr until it is built again.
  const ChildIndex* child_index() const { return index_.get(); }
  void set_child_index(std::unique_ptr<ChildIndex> index) const { index_ = std::move(index); }
  // A rectangle, in the node's own coordinates, outside which its children are not drawn and
  // cannot be touched (a scroll area's viewport); none by default.
  virtual std::optional<Rect> child_clip() const { return std::nullopt; }
  // True for a visible cover that keeps touches from what lies behind it.
  virtual bool absorbs_touch(Vec2 /*pos*/) const { return false; }
  // Public fields for dumps, beyond name, path, visibility and position.
  virtual void describe(Fields& /*out*/) const {}
  virtual std::string_view kind() const { return "Node"; }

 protected:
  void set_draw_layer(int layer) { layer_ = layer; }
  // For a node that moves at `velocity` (units per second) in its fixed update: how far it has
  // gone since the last step, at the frame being drawn; nothing while it stands paused.
  Vec2 ahead_by(Vec2 velocity) const;
  virtual void on_local_position_changed() {}
  virtual void on_parent_lost() {}
  // Retirement of a member node: subclasses drop what they registered elsewhere.
  virtual void on_retire();

 private:
  friend class Runtime;
  void unlink_child(Node* child);
  void free_now();

  Runtime& runtime_;
  Lifetime life_;
  std::string name_;
  ObjectId id_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::vector<std::unique_ptr<Node>> owned_;
  mutable std::unique_ptr<ChildIndex> index_;
  Vec2 position_;
  Color modulate_ = Color::white();
  PauseMode pause_mode_ = PauseMode::inherit;
  int layer_ = kNoLayer;
  bool visible_ = true;
  bool behind_parent_ = false;
  bool owned_by_parent_ = false;
  bool dying_ = false;
  bool retired_ = false;
  bool frame_update_ = false;
  bool fixed_update_ = false;
};

// A node that starts a draw layer (an overlay drawn above the tree, such as the keyboard panel).
class Layer : public Node {
 public:
  Layer(Node& parent, std::string name, int layer) : Node(parent, std::move(name)) {
    set_draw_layer(layer);
  }
  std::string_view kind() const override { return "Layer"; }
};

}  // namespace engine
