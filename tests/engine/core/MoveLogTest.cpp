/*
 * Checks that a MoveLog queues a watched transform once, however often it or an ancestor moves
 * before it is taken. The fixture puts apple in crate and crate in cart, with rock apart, and
 * watches all of them but cart. Tests move transforms, drain the log with TakeAll and compare the
 * result. They also cover destroyed transforms, logs that end first, and channels that work side
 * by side.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/MoveLog.h"
#include "engine/core/Runtime.h"

using namespace tw::engine;

namespace {

std::vector<Transform*> TakeAll(MoveLog& log) {
  std::vector<Transform*> moved;
  while (Transform* t = log.TakeMoved()) moved.push_back(t);
  // Sorted by address on both sides of a comparison, so the tests do not depend on the order in
  // which the log hands transforms out.
  std::sort(moved.begin(), moved.end());
  return moved;
}

std::vector<Transform*> Sorted(std::vector<Transform*> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The member order matters: the objects are created from rt, parents first, and log is destroyed
// before rt, while the transforms it watches still exist.
struct MoveLogTest : ::testing::Test {
  Runtime rt;
  MoveLog log;
  Object& cart = rt.CreateObject("cart");
  Object& crate = rt.CreateObject("crate", &cart);
  Object& apple = rt.CreateObject("apple", &crate);
  Object& rock = rt.CreateObject("rock");

  MoveLogTest() {
    log.Watch(crate.transform);
    log.Watch(apple.transform);
    log.Watch(rock.transform);
  }
};

TEST_F(MoveLogTest, EveryWayOfMovingQueuesTheWatchedTransformsOnce) {
  EXPECT_EQ(log.TakeMoved(), nullptr);  // watching starts clean

  // Three moves of different kinds, but a single entry.
  rock.transform.SetPosition({1, 0, 0});
  rock.transform.Translate({1, 0, 0});
  rock.transform.SetEulerAngles({0, 90, 0});
  EXPECT_EQ(TakeAll(log), Sorted({&rock.transform}));

  // An ancestor's move moves the whole subtree; the unwatched cart itself is not told.
  cart.transform.SetLocalScale({2, 2, 2});
  EXPECT_EQ(TakeAll(log), Sorted({&crate.transform, &apple.transform}));

  // A new parent counts as a move of apple. From then on it follows rock, as the next check shows.
  apple.transform.SetParent(&rock.transform);
  EXPECT_EQ(TakeAll(log), Sorted({&apple.transform}));
  rock.transform.SetLocalPosition({5, 0, 5});
  EXPECT_EQ(TakeAll(log), Sorted({&rock.transform, &apple.transform}));

  // Taken transforms are told again on their next move.
  rock.transform.SetLocalPosition({6, 0, 5});
  EXPECT_EQ(TakeAll(log), Sorted({&rock.transform, &apple.transform}));
}

TEST_F(MoveLogTest, UnwatchedDestroyedAndHandedOverTransformsLeaveTheLog) {
  rock.transform.SetPosition({1, 0, 0});
  crate.transform.SetPosition({1, 0, 0});
  // Takes rock out of the queue as well, though its move was not yet taken.
  log.Unwatch(rock.transform);
  EXPECT_EQ(rock.transform.move_log(), nullptr);
  rt.DestroyImmediate(crate);  // apple goes with it, both queued
  EXPECT_EQ(log.TakeMoved(), nullptr);
  // rock was unwatched, and crate and apple left when they were destroyed.
  EXPECT_EQ(log.WatchedCount(), 0u);

  Object& well = rt.CreateObject("well");
  log.Watch(well.transform);
  MoveLog other;
  // A transform has one log per channel, so watching it here takes it away from the first log.
  other.Watch(well.transform);
  well.transform.SetPosition({3, 0, 0});
  EXPECT_EQ(log.TakeMoved(), nullptr);
  EXPECT_EQ(other.TakeMoved(), &well.transform);
}

TEST_F(MoveLogTest, ALogThatGoesFirstLetsGoOfItsTransforms) {
  auto short_lived = std::make_unique<MoveLog>();
  short_lived->Watch(cart.transform);
  cart.transform.SetPosition({1, 0, 0});
  // The log ends with cart still queued, and must clear cart's pointer to it.
  short_lived.reset();
  EXPECT_EQ(cart.transform.move_log(), nullptr);
  cart.transform.SetPosition({2, 0, 0});  // nothing to tell any more
  // Both moves of cart reached its children, yet each is queued once.
  EXPECT_EQ(TakeAll(log), Sorted({&crate.transform, &apple.transform}));
}

TEST_F(MoveLogTest, LogsOfTwoChannelsEachHearTheSameMoves) {
  MoveLog physics(MoveLog::kPhysics);
  physics.Watch(rock.transform);
  physics.Watch(cart.transform);
  EXPECT_EQ(rock.transform.move_log(), &log) << "the other channel's log keeps it";
  EXPECT_EQ(rock.transform.move_log(MoveLog::kPhysics), &physics);

  rock.transform.SetPosition({1, 0, 0});
  cart.transform.SetPosition({1, 0, 0});
  // Each log reports what it watches itself: the children of cart here, cart in the other.
  EXPECT_EQ(TakeAll(log), Sorted({&rock.transform, &crate.transform, &apple.transform}));
  EXPECT_EQ(TakeAll(physics), Sorted({&rock.transform, &cart.transform}));

  // Each channel hands over and lets go on its own.
  MoveLog other_physics(MoveLog::kPhysics);
  other_physics.Watch(rock.transform);
  log.Unwatch(cart.transform);  // not its: nothing happens
  rock.transform.SetPosition({2, 0, 0});
  EXPECT_EQ(TakeAll(log), Sorted({&rock.transform}));
  // physics still watches cart, but rock now belongs to the other log of its channel.
  EXPECT_EQ(TakeAll(physics), Sorted({}));
  EXPECT_EQ(TakeAll(other_physics), Sorted({&rock.transform}));
  rt.DestroyImmediate(rock);
  EXPECT_EQ(other_physics.WatchedCount(), 0u);
  // The destroyed rock left the logs of both channels; crate and apple remain.
  EXPECT_EQ(log.WatchedCount(), 2u);
}

}  // namespace
