#pragma once
// The overlap world: areas and bodies with rectangle shapes, placed through the object tree.
//
// Each fixed step finds the (body, area) pairs that started and stopped overlapping and delivers
// them in this fixed order:
//   1. every end (Area::body_exited), then every start (Area::body_entered);
//   2. within each, bodies in the order they were made, then areas by the left edge of their
//      shapes on screen, leftmost first, then by the order the areas were made;
//   3. then the screen notices (Area::screen_exited), in the same area order.
// An object destroyed by an earlier handler of the same step gets no further deliveries.
//
// Areas are indexed per parent, sorted by x in the parent's frame, so a staff that moves carrying
// thousands of notes costs a binary search per step, not a pass over its notes. Moving an area
// relative to its parent re-sorts that parent's index at the next step. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"

namespace engine {

class Area;
class Body;
class OverlapWorld;
struct OverlapBucket;

class CollisionObject;

// A rectangle shape, centred on its position, in the frame of its parent area or body.
class CollisionRect : public Node {
 public:
  CollisionRect(Node& parent, std::string name, Vec2 size);
  ~CollisionRect() override;
  Vec2 size() const { return size_; }
  void set_size(Vec2 s);
  bool disabled() const { return disabled_; }
  void set_disabled(bool d);
  // The shape in its owner's frame.
  Rect rect_in_owner() const;
  // A shape draws nothing.
  std::optional<Rect> draw_extent() const override { return Rect{}; }
  std::string_view kind() const override { return "CollisionRect"; }

 protected:
  void on_local_position_changed() override;

 private:
  CollisionObject* owner_;
  Vec2 size_;
  bool disabled_ = false;
};

// What areas and bodies share: their shapes.
class CollisionObject : public Node {
 public:
  using Node::Node;
  const std::vector<CollisionRect*>& shapes() const { return shapes_; }
  // Shapes in screen coordinates.
  std::vector<Rect> global_rects() const;

 protected:
  friend class CollisionRect;
  virtual void shapes_changed() {}

 private:
  std::vector<CollisionRect*> shapes_;
};

// A detecting body (a reading head). Bodies are few; they may move freely.
class Body : public CollisionObject {
 public:
  Body(Node& parent, std::string name);
  Body(Runtime& runtime, std::string name);
  ~Body() override;
  std::uint32_t layer = 1;  // areas whose mask shares a bit with it detect it
  std::string_view kind() const override { return "Body"; }

 protected:
  void on_retire() override;
};

class Area : public CollisionObject {
 public:
  Area(Node& parent, std::string name);
  ~Area() override;
  std::uint32_t mask = 1;

  // Turns on the notice that the area has left the visible screen: raised once it has been on
  // screen and no part of it is visible any more.
  void set_screen_notice(bool on) { screen_notice_ = on; }
  bool screen_notice() const { return screen_notice_; }

  Signal<Body&> body_entered;
  Signal<Body&> body_exited;
  Signal<> screen_exited;

  std::string_view kind() const override { return "Area"; }

 protected:
  void on_local_position_changed() override;
  void on_parent_lost() override;
  void on_retire() override;
  void shapes_changed() override;

 private:
  friend class OverlapWorld;
  OverlapBucket* bucket_ = nullptr;
  std::size_t bucket_index_ = 0;
  bool screen_notice_ = false;
};

class OverlapWorld {
 public:
  OverlapWorld();
  ~OverlapWorld();
  OverlapWorld(const OverlapWorld&) = delete;
  OverlapWorld& operator=(const OverlapWorld&) = delete;

  // One fixed step: finds and delivers the changes (see the order above). `find` looks objects up
  // by id so that handlers may destroy them.
  void step(const Rect& visible, const std::function<Node*(ObjectId)>& find);
  std::size_t pair_count() const { return pairs_.size(); }
  bool overlapping(const Body& body, const Area& area) const;
  // The areas that overlap `body` where everything stands now: what the next step will find.
  // In the order the step would deliver their starts.
  std::vector<Area*> overlapping_now(const Body& body);

  void add(Area& a);
  void remove(Area& a);
  void moved(Area& a);
  void add(Body& b);
  void remove(Body& b);

 private:
  struct Hit {
    ObjectId body;
    ObjectId area;
    std::size_t body_order;
    double left;  // screen x of the area's left edge
  };
  void collect(const Rect& visible);
  void deliver(const std::function<Node*(ObjectId)>& find);

  std::unordered_map<const Node*, std::unique_ptr<OverlapBucket>> buckets_;
  std::vector<Body*> bodies_;
  std::vector<std::pair<ObjectId, ObjectId>> pairs_;  // (body, area), sorted
  std::unordered_map<ObjectId, double> on_screen_;    // noticed areas on screen, with their left
  std::vector<Hit> started_, ended_;
  std::vector<std::pair<double, ObjectId>> left_screen_;
};

}  // namespace engine
