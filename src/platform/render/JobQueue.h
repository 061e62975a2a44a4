#pragma once
// Jobs done in turn by a thread of their own (started with the first job), their results
// taken back on the caller's thread: the smooth textures and the texts made off the frame.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace eng {

template <class Job>
class JobQueue {
 public:
  /// `work` is run on the queue's thread, one job at a time.
  explicit JobQueue(std::function<void(Job&)> work) : work_(std::move(work)) {}
  ~JobQueue() { Stop(); }
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  void Push(Job job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      todo_.push_back(std::move(job));
      if (!thread_.joinable() && !stop_) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }
  /// The jobs done since the last call, in the order they were done.
  std::deque<Job> TakeDone() {
    std::deque<Job> done;
    std::lock_guard<std::mutex> lock(mutex_);
    done.swap(done_);
    return done;
  }
  /// On: jobs pushed wait and the thread begins none (the one being done finishes); off:
  /// it takes them up again. A new scene's first frame holds its jobs until it is drawn, so
  /// that they do not take the cores that frame is drawn on (a phone has few).
  void Hold(bool on) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      held_ = on;
    }
    if (!on) wake_.notify_one();
  }
  /// Waits until every job pushed is done (a hold ends).
  void Wait() {
    Hold(false);
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return todo_.empty() && working_ == 0; });
  }
  /// Drops the jobs not begun, lets the one being done finish (to TakeDone) and ends the thread.
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      todo_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || (!todo_.empty() && !held_); });
      if (stop_) return;
      Job job = std::move(todo_.front());
      todo_.pop_front();
      ++working_;
      lock.unlock();
      work_(job);
      lock.lock();
      --working_;
      done_.push_back(std::move(job));
      finished_.notify_all();
    }
  }

  std::function<void(Job&)> work_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Job> todo_, done_;
  int working_ = 0;
  bool stop_ = false, held_ = false;
  std::thread thread_;
};

}  // namespace eng
