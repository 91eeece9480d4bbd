#pragma once
// A request to stop, shared by the thread that asks and the worker that looks (what
// std::stop_token and std::jthread give, which the browser's toolchain lacks), and a worker
// thread that asks its job to stop and joins it when destroyed.

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace audio {

class StopFlag {
 public:
  // Any thread.
  bool stop_requested() const { return flag_->load(std::memory_order_acquire); }
  void request_stop() { flag_->store(true, std::memory_order_release); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

class StoppingThread {
 public:
  StoppingThread() = default;
  explicit StoppingThread(std::function<void(StopFlag)> job)
      : thread_([job = std::move(job), stop = stop_] { job(stop); }) {}
  StoppingThread(StoppingThread&&) = default;
  StoppingThread& operator=(StoppingThread&& o) noexcept {
    finish();
    stop_ = o.stop_;
    thread_ = std::move(o.thread_);
    return *this;
  }
  ~StoppingThread() { finish(); }

 private:
  void finish() {
    if (!thread_.joinable()) return;
    stop_.request_stop();
    thread_.join();
  }

  StopFlag stop_;
  std::thread thread_;
};

}  // namespace audio
