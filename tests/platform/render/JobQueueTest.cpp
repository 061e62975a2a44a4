// The makers' queue: jobs done in turn on a thread of their own, and held back while a new
// scene's first frame is drawn.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>

#include "platform/render/JobQueue.h"

namespace {

struct Job {
  int id = 0;
};

}  // namespace

TEST(JobQueue, AHeldQueueBeginsNoJobUntilItIsLetGo) {
  std::atomic<bool> firstMayEnd{false};
  std::atomic<int> begun{0};
  eng::JobQueue<Job> queue([&](Job& job) {
    begun |= 1 << job.id;
    if (job.id == 0)
      while (!firstMayEnd) std::this_thread::yield();
  });
  queue.Push({0});
  while (begun == 0) std::this_thread::yield();
  // Held while the first is being done: it finishes, the next waits.
  queue.Hold(true);
  queue.Push({1});
  firstMayEnd = true;
  std::deque<Job> done;
  while (done.empty()) done = queue.TakeDone(), std::this_thread::yield();
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done.front().id, 0);
  // The thread went back to waiting under the lock TakeDone took: held, it began nothing.
  EXPECT_EQ(begun, 1);
  queue.Hold(false);
  queue.Wait();
  EXPECT_EQ(begun, 3);
  // Waiting for the jobs ends a hold rather than waiting for ever.
  queue.Hold(true);
  queue.Push({2});
  queue.Wait();
  EXPECT_EQ(begun, 7);
  EXPECT_EQ(queue.TakeDone().size(), 2u);
}
