#include "engine/node.h"

#include <algorithm>

#include "engine/runtime.h"

namespace engine {

Node::Node(Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)), id_(runtime.register_node(*this)) {}

Node::Node(Node& parent, std::string name)
    : runtime_(parent.runtime_),
      name_(std::move(name)),
      id_(runtime_.register_node(*this)),
      parent_(&parent) {
  parent.children_.push_back(this);
  parent.index_.reset();
}

Node::~Node() {
  life_.end();
  dying_ = true;
  if (frame_update_) runtime_.set_node_update(*this, false, false);
  if (fixed_update_) runtime_.set_node_update(*this, true, false);
  // Children that this node does not own outlive it (rare): they become roots.
  for (Node* c : children_) {
    if (!c->owned_by_parent_) {
      c->parent_ = nullptr;
      c->on_parent_lost();
    }
  }
  children_.clear();
  owned_.clear();  // owned children see dying_ and skip unlinking
  if (parent_ && !parent_->dying_) parent_->unlink_child(this);
  runtime_.unregister_node(*this);
}

void Node::unlink_child(Node* child) {
  std::erase(children_, child);
  if (index_) {
    // The others keep their order: the index holds without this one.
    const auto is_child = [child](const ChildIndex::Entry& e) { return e.child == child; };
    std::erase_if(index_->by_x0, is_child);
    std::erase_if(index_->unbounded, is_child);
  }
}

Node& Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

std::string Node::path() const {
  if (!parent_) return ".";
  std::vector<const Node*> chain;
  for (const Node* n = this; n->parent_; n = n->parent_) chain.push_back(n);
  std::string out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += (*it)->name_;
  }
  return out;
}

namespace {
std::vector<std::string_view> split_path(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const auto slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

void collect_matching(const Node& n, const std::vector<std::string_view>& parts,
                      std::vector<Node*>& out) {
  for (Node* c : n.children()) {
    // Does the chain ending at c match the parts, from the last one up?
    const Node* m = c;
    bool ok = true;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
      if (!m || m->name() != *it) {
        ok = false;
        break;
      }
      m = m->parent();
    }
    if (ok) out.push_back(c);
    collect_matching(*c, parts, out);
  }
}
}  // namespace

Node* Node::find(std::string_view path) const {
  const Node* n = this;
  for (std::string_view part : split_path(path)) {
    const Node* next = nullptr;
    for (const Node* c : n->children_) {
      if (c->name_ == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    n = next;
  }
  return const_cast<Node*>(n);
}

std::vector<Node*> Node::find_all(std::string_view path_suffix) const {
  std::vector<Node*> out;
  const auto parts = split_path(path_suffix);
  if (!parts.empty()) collect_matching(*this, parts, out);
  return out;
}

bool Node::visible_in_tree() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return !retired_;
}

void Node::extent_changed() {
  if (parent_) parent_->index_.reset();
}

void Node::set_position(Vec2 p) {
  if (p == position_) return;
  position_ = p;
  if (parent_) parent_->index_.reset();
  on_local_position_changed();
}

Vec2 Node::global_position() const {
  Vec2 g = position_;
  for (const Node* n = parent_; n; n = n->parent_) g += n->position_;
  return g;
}

bool Node::pause_exempt() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (n->pause_mode_ == PauseMode::always) return true;
    if (n->pause_mode_ == PauseMode::pausable) return false;
  }
  return false;
}

Vec2 Node::ahead_by(Vec2 velocity) const {
  if (runtime_.paused() && !pause_exempt()) return {};
  return velocity * runtime_.step_lag();
}

void Node::set_frame_update(bool on) {
  if (on == frame_update_ || (on && retired_)) return;
  frame_update_ = on;
  runtime_.set_node_update(*this, false, on);
}

void Node::set_fixed_update(bool on) {
  if (on == fixed_update_ || (on && retired_)) return;
  fixed_update_ = on;
  runtime_.set_node_update(*this, true, on);
}

void Node::queue_free() {
  runtime_.queue_free(*this);
}

void Node::on_retire() {}

void Node::free_now() {
  if (owned_by_parent_ && parent_) {
    Node* p = parent_;
    auto it = std::find_if(p->owned_.begin(), p->owned_.end(),
                           [this](const std::unique_ptr<Node>& o) { return o.get() == this; });
    if (it != p->owned_.end()) {
      std::unique_ptr<Node> doomed = std::move(*it);
      p->owned_.erase(it);
      return;  // destroyed here, with its subtree
    }
  }
  // A member node cannot be destroyed by the tree: retire it and its subtree.
  std::vector<Node*> stack{this};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    if (n->retired_) continue;
    n->retired_ = true;
    n->set_frame_update(false);
    n->set_fixed_update(false);
    n->on_retire();
    stack.insert(stack.end(), n->children_.begin(), n->children_.end());
  }
  visible_ = false;
}

}  // namespace engine
