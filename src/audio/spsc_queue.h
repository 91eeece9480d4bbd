#pragma once
// A fixed-capacity ring for exactly one producer thread and one consumer thread, without locks:
// the game thread sends commands to the audio thread through one, and the audio thread sends
// its reports back through another. Elements are copied in and out, so they must be trivially
// copyable; neither side ever allocates or waits.

#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

namespace audio {

template <typename T, std::size_t Capacity>
class SpscQueue {
  static_assert(std::is_trivially_copyable_v<T>, "elements are copied between threads bytewise");
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "capacity is a power of two");
  static_assert(std::atomic<std::size_t>::is_always_lock_free);

 public:
  static constexpr std::size_t capacity() { return Capacity; }

  // Producer thread only. False when the ring is full (the element is not stored).
  bool try_push(const T& item) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    // Acquire pairs with the consumer's release in try_pop: the slot it freed is really free.
    if (tail - head_.load(std::memory_order_acquire) == Capacity) return false;
    items_[tail & kMask] = item;
    // Release publishes the element before the consumer can see the new tail.
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Consumer thread only. False when the ring is empty (`out` is left as it was).
  bool try_pop(T& out) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    out = items_[head & kMask];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

  // Either thread; only a hint, as the other side may be moving.
  bool empty() const {
    return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire);
  }

 private:
  static constexpr std::size_t kMask = Capacity - 1;

  // The indices count up without wrapping at the capacity (size_t overflow is harmless, since
  // the capacity divides 2^N); each lives on its own cache line so the two threads do not
  // fight over one.
  alignas(64) std::atomic<std::size_t> head_{0};  // next element to pop; written by the consumer
  alignas(64) std::atomic<std::size_t> tail_{0};  // next free slot; written by the producer
  alignas(64) std::array<T, Capacity> items_{};
};

}  // namespace audio
