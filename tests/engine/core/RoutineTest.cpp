/*
 * Checks the coroutines that components run. A routine runs at once up to its first wait, then
 * waits for a frame, for scaled seconds or for another routine, and it stops with its handle or
 * its owner. Host notes a number at each stage of Steps, so its marks tell how far a routine has
 * come.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"

using namespace tw::engine;

namespace {

struct Host : Component {
  std::vector<int> marks;
  Routine Steps() {
    marks.push_back(1);
    co_await NextFrame();
    marks.push_back(2);
    co_await WaitSeconds{0.1f};
    marks.push_back(3);
    // Child runs straight away up to its own wait. When it ends, Steps goes on in the same frame,
    // so 4 and 5 appear together.
    co_await Child();
    marks.push_back(5);
  }
  Routine Child() {
    co_await NextFrame();
    marks.push_back(4);
  }
};

TEST(Routines, RunAtOnceThenWaitFramesAndScaledSeconds) {
  Runtime rt;
  auto& h = rt.CreateObject("h").AddComponent<Host>();
  auto handle = h.StartRoutine(h.Steps());
  EXPECT_EQ(h.marks, std::vector<int>{1});
  rt.Frame(0.02f);
  EXPECT_EQ(h.marks, (std::vector<int>{1, 2}));
  // The wait began in the frame that noted 2, and that frame's time does not count towards it.
  for (int i = 0; i < 4; ++i) rt.Frame(0.02f);
  EXPECT_EQ(h.marks.size(), 2u) << "0.08 s is not yet 0.1 s";
  rt.Frame(0.02f);
  EXPECT_EQ(h.marks, (std::vector<int>{1, 2, 3}));
  rt.Frame(0.02f);
  EXPECT_EQ(h.marks, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Routines, WaitsCountScaledTime) {
  Runtime rt;
  rt.time.time_scale = 0.5f;
  auto& h = rt.CreateObject("h").AddComponent<Host>();
  h.StartRoutine(h.Steps());
  rt.Frame(0.02f);  // mark 2, wait 0.1 scaled = 0.2 real
  // Each frame adds 0.01 s of scaled time: nine make 0.09 s, and the tenth completes the wait.
  for (int i = 0; i < 9; ++i) rt.Frame(0.02f);
  EXPECT_EQ(h.marks.size(), 2u);
  rt.Frame(0.02f);
  EXPECT_EQ(h.marks.size(), 3u);
}

TEST(Routines, StopByHandleWithOwnerAndOnDeactivate) {
  Runtime rt;
  auto& a = rt.CreateObject("a").AddComponent<Host>();
  auto& b = rt.CreateObject("b").AddComponent<Host>();
  auto& c = rt.CreateObject("c").AddComponent<Host>();
  auto ha = a.StartRoutine(a.Steps());
  b.StartRoutine(b.Steps());
  c.StartRoutine(c.Steps());
  ha.Stop();
  rt.Destroy(b.object());
  c.object().SetActive(false);
  // Stopping by handle and deactivating the object take effect at once, so a and c are already out
  // of the count.
  EXPECT_EQ(rt.RoutineCount(), 1u);  // b's goes with the object at the frame's end
  // 0.4 s in all, long enough for Steps to finish if a routine were still running.
  for (int i = 0; i < 20; ++i) rt.Frame(0.02f);
  EXPECT_EQ(a.marks, std::vector<int>{1});
  EXPECT_EQ(c.marks, std::vector<int>{1});
  EXPECT_EQ(rt.RoutineCount(), 0u);
  c.object().SetActive(true);
  rt.Frame(0.02f);
  EXPECT_EQ(c.marks, std::vector<int>{1}) << "a stopped routine does not come back";
}

TEST(Routines, StoppingItselfFromInsideIsSafe) {
  Runtime rt;
  struct Self : Component {
    RoutineHandle h;
    int after = 0;
    Routine Run() {
      co_await NextFrame();
      // The routine is stopped while it is running, so its state must last until it next suspends.
      // It is not resumed from there, and after stays 0.
      StopAllRoutines();
      co_await NextFrame();
      ++after;
    }
  };
  auto& s = rt.CreateObject("s").AddComponent<Self>();
  s.h = s.StartRoutine(s.Run());
  for (int i = 0; i < 3; ++i) rt.Frame(0.02f);
  EXPECT_EQ(s.after, 0);
  EXPECT_FALSE(s.h.IsRunning());
}

}  // namespace
