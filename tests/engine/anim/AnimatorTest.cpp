/*
 * Drives an Animator through whole runtime frames of fixed length and checks the pose of real
 * child objects, so timing, blending and part lookup are tested together. Make builds the figure,
 * a test sets parameters, Frames advances time, and LegSwing and ArmLift measure the distance from
 * rest. Walk and Take supply the two basic clips, a loop and a one-shot, which tests copy and
 * alter. Expected values follow from frame counts, so changing the step or a clip's times shifts
 * them all.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/MoveLog.h"
#include "engine/core/Runtime.h"

using namespace tw::engine;

namespace {

// At this step a blend of 0.1 s takes 5 frames and a clip of 0.4 s takes 20; the frame counts in
// the tests rest on that.
constexpr float kDt = 0.02f;

// A figure with a hip (holding a leg) and an arm, both at non-trivial rest poses so that
// "back at rest" cannot pass by accident.
struct AnimatorTest : ::testing::Test {
  Runtime rt;
  Object* figure = nullptr;
  Object* leg = nullptr;
  Object* arm = nullptr;
  glm::quat leg_rest = Transform::Euler({0, 30, 0});
  glm::vec3 arm_rest{0.4f, 1.3f, 0};

  // Call it once and before Frames: the object pointers are null until then. The parts are posed
  // before the Animator is added, so the rest it returns them to is leg_rest and arm_rest.
  Animator& Make(std::vector<AnimClip> clips) {
    figure = &rt.CreateObject("Figure");
    Object& hip = rt.CreateObject("Hip", figure);
    leg = &rt.CreateObject("Leg", &hip);
    leg->transform.SetLocalRotation(leg_rest);
    arm = &rt.CreateObject("Arm", figure);
    arm->transform.SetLocalPosition(arm_rest);
    Animator& a = figure->AddComponent<Animator>();
    a.clips = std::move(clips);
    return a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kDt);
  }
  // Degrees the leg is turned away from its rest pose.
  float LegSwing() const { return Transform::Angle(leg->transform.GetLocalRotation(), leg_rest); }
  // Only height is measured, which is enough because Take moves the arm along y alone.
  float ArmLift() const { return arm->transform.GetLocalPosition().y - arm_rest.y; }
};

// Leaves play and wave at their defaults, which the tests rely on as a loop held by a bool and a
// swing that peaks a quarter cycle in. At speed 1 that peak comes after 0.25 s.
AnimClip Walk() {
  AnimClip c;
  c.name = "walk";
  c.parameter = "Move";
  c.speed = 1.0f;
  c.blend = 0.1f;
  AnimTrack leg;
  leg.part = "Leg";
  leg.rotate = {40, 0, 0};
  c.tracks.push_back(leg);
  return c;
}

// The pulse rises to the full 0.5 at half the duration, 0.2 s in, and is back at zero at the end.
AnimClip Take(const std::string& name = "take") {
  AnimClip c;
  c.name = name;
  c.parameter = "Take";
  c.play = AnimPlay::OnTrigger;
  c.duration = 0.4f;
  AnimTrack arm;
  arm.part = "Arm";
  arm.move = {0, 0.5f, 0};
  arm.wave = AnimWave::Pulse;
  c.tracks.push_back(arm);
  return c;
}

}  // namespace

TEST_F(AnimatorTest, ALoopPlaysWhileItsBoolHoldsAndFadesBackToRest) {
  Animator& a = Make({Walk()});
  Frames(3);
  EXPECT_FLOAT_EQ(LegSwing(), 0.0f) << "nothing plays before the bool is set";

  a.SetBool("Move", true);
  Frames(1);
  // One frame of 0.02 s out of a 0.1 s blend gives a weight of 0.2.
  EXPECT_NEAR(a.GetClipWeight("walk"), 0.2f, 1e-4f) << "a tenth of a second to fade in";
  Frames(12);  // a quarter cycle: the swing peaks at full weight
  EXPECT_FLOAT_EQ(a.GetClipWeight("walk"), 1.0f);
  EXPECT_NEAR(LegSwing(), 40.0f, 2.0f);

  a.SetBool("Move", false);
  // Two of the five fade frames leave a weight near 0.6, so the clip still counts as playing; four
  // more go past the end of the fade.
  Frames(2);
  EXPECT_TRUE(a.IsPlaying("walk")) << "fading out";
  Frames(4);
  EXPECT_FALSE(a.IsPlaying("walk"));
  EXPECT_LT(LegSwing(), 0.01f);
}

// A figure standing still does not move its parts, so nothing watching them (the physics, the
// spatial indexes) hears of a move; once a clip plays they are posed again.
TEST_F(AnimatorTest, AFigureAtRestLeavesItsPartsAlone) {
  Animator& a = Make({Walk()});
  // Lets the first frame pass before watching, so that any setup it does is not taken for a move.
  Frames(1);
  MoveLog log;
  log.Watch(leg->transform);
  Frames(5);
  EXPECT_EQ(log.TakeMoved(), nullptr);

  a.SetBool("Move", true);
  Frames(3);
  EXPECT_EQ(log.TakeMoved(), &leg->transform);
  a.SetBool("Move", false);
  Frames(10);
  EXPECT_LT(LegSwing(), 0.01f);
  // TakeMoved hands out one entry at a time, so moves logged during the swing and fade are drained
  // before the quiet frames are checked.
  while (log.TakeMoved()) {
  }
  Frames(5);
  EXPECT_EQ(log.TakeMoved(), nullptr);
}

TEST_F(AnimatorTest, ATriggerPlaysItsClipsOnceAndIsConsumed) {
  AnimClip lean = Take("lean");
  lean.tracks[0].part = "Leg";
  // Clears the lift inherited from Take, leaving a clip that only turns the leg.
  lean.tracks[0].move = {};
  lean.tracks[0].rotate = {0, 0, 20};
  Animator& a = Make({Take(), lean});

  a.SetTrigger("Take");
  Frames(1);
  EXPECT_FALSE(a.IsTriggerSet("Take"));
  EXPECT_TRUE(a.IsPlaying("take"));
  EXPECT_TRUE(a.IsPlaying("lean")) << "both clips of one trigger play";
  Frames(10);  // half way through 0.4 s (the firing frame is its start): the pulse is at its top
  EXPECT_NEAR(ArmLift(), 0.5f, 0.01f);
  EXPECT_NEAR(LegSwing(), 20.0f, 0.5f);
  // The firing frame plus 20 more covers the whole 0.4 s, so the clip has just ended.
  Frames(10);
  EXPECT_FALSE(a.IsPlaying("take"));
  EXPECT_FLOAT_EQ(ArmLift(), 0.0f);
  Frames(10);
  EXPECT_FALSE(a.IsPlaying("take")) << "once per firing";

  // A trigger no clip listens to waits until reset.
  a.SetTrigger("Nobody");
  Frames(2);
  EXPECT_TRUE(a.IsTriggerSet("Nobody"));
  a.ResetTrigger("Nobody");
  EXPECT_FALSE(a.IsTriggerSet("Nobody"));
}

TEST_F(AnimatorTest, AHeldPoseFadesInStaysAndFadesOut) {
  AnimClip sleep = Walk();
  sleep.name = "sleep";
  sleep.parameter = "Sleep";
  sleep.blend = 0.2f;
  sleep.tracks[0].wave = AnimWave::Hold;
  Animator& a = Make({sleep});
  a.SetBool("Sleep", true);
  // Five frames are 0.1 s of the 0.2 s blend: weight 0.5 of 40 degrees is 20. With a Hold wave the
  // angle depends on the weight alone.
  Frames(5);
  EXPECT_NEAR(LegSwing(), 20.0f, 0.5f) << "half way in";
  Frames(50);
  EXPECT_NEAR(LegSwing(), 40.0f, 0.01f) << "and held";
  a.SetBool("Sleep", false);
  // Ten frames are exactly the 0.2 s fade, so a slower fade would fail here.
  Frames(10);
  EXPECT_LT(LegSwing(), 0.01f);
}

TEST_F(AnimatorTest, FloatAndIntConditions) {
  struct Case {
    AnimPlay play;
    float threshold;
    float float_value;
    int int_value;
    bool plays;
  };
  // The parameter not under test stays at 0, which meets neither threshold, so a clip that plays
  // proves WhileAbove read the float and WhileEquals the integer.
  const Case cases[] = {
      {AnimPlay::WhileAbove, 0.5f, 0.6f, 0, true},
      {AnimPlay::WhileAbove, 0.5f, 0.5f, 0, false},  // strictly above
      {AnimPlay::WhileEquals, 2.0f, 0.0f, 2, true},
      {AnimPlay::WhileEquals, 2.0f, 0.0f, 3, false},
  };
  for (const Case& c : cases) {
    // A new runtime for each case keeps parameters and fades of the previous one out of the
    // result.
    Runtime fresh;
    AnimClip clip = Walk();
    clip.parameter = "P";
    clip.play = c.play;
    clip.threshold = c.threshold;
    Object& o = fresh.CreateObject("Figure");
    fresh.CreateObject("Leg", &o);
    Animator& a = o.AddComponent<Animator>();
    a.clips = {clip};
    a.SetFloat("P", c.float_value);
    a.SetInteger("P", c.int_value);
    fresh.Frame(kDt);
    EXPECT_EQ(a.IsPlaying("walk"), c.plays) << static_cast<int>(c.play) << " " << c.float_value << " " << c.int_value;
  }
}

TEST_F(AnimatorTest, DisabledHoldsThePoseAndRebindStartsOver) {
  Animator& a = Make({Walk()});
  a.SetBool("Move", true);
  a.SetFloat("F", 2.0f);
  Frames(10);
  const float held = LegSwing();
  // Guards the check below: a leg still near rest would seem to hold its pose even if nothing had
  // moved it.
  ASSERT_GT(held, 5.0f);
  a.SetEnabled(false);
  Frames(5);
  EXPECT_FLOAT_EQ(LegSwing(), held);
  a.SetEnabled(true);

  // No frame runs between enabling and this call, so the return to rest checked next is the work
  // of Rebind itself.
  a.Rebind();
  EXPECT_LT(LegSwing(), 0.01f) << "parts back at rest";
  EXPECT_FALSE(a.GetBool("Move"));
  EXPECT_EQ(a.GetFloat("F"), 0.0f);
  Frames(5);
  EXPECT_LT(LegSwing(), 0.01f) << "parameters cleared, so nothing plays";
}

TEST_F(AnimatorTest, TheSpeedParameterFollowsTheObjectsTravel) {
  AnimClip walk = Walk();
  walk.parameter = "Speed";
  walk.play = AnimPlay::WhileAbove;
  walk.threshold = 1.0f;
  Animator& a = Make({walk});
  a.speed_parameter = "Speed";
  for (int i = 0; i < 40; ++i) {
    // The horizontal part is 3 and 4 per second, which makes 5; counting the climb as well would
    // give about 7.07 and fail.
    figure->transform.Translate({3.0f * kDt, 5.0f * kDt, 4.0f * kDt});  // climbing does not count
    Frames(1);
  }
  EXPECT_NEAR(a.GetFloat("Speed"), 5.0f, 0.1f);
  EXPECT_TRUE(a.IsPlaying("walk"));
  // Without travel the value has to sink back to zero, not keep its last reading.
  Frames(40);
  EXPECT_NEAR(a.GetFloat("Speed"), 0.0f, 0.1f);
}

TEST_F(AnimatorTest, ClipsComeFromTemplates) {
  auto& library = rt.AddService<TemplateLibrary>();
  // Has to exist before Instantiate, whose warning about the missing part it captures. That
  // warning goes to the log only, so errors stays empty.
  LogCapture log;
  const char* json = R"({
    "name": "Figure",
    "components": [{"component": "Animator", "clips": [
      {"name": "wave", "parameter": "Wave", "play": "OnTrigger", "duration": 0.2,
       "tracks": [{"part": "Hand", "rotate": [0, 0, 60], "wave": "Pulse"},
                  {"part": "Tail", "rotate": [10, 0, 0]}]}]}],
    "children": [{"name": "Arm", "children": [{"name": "Hand"}]}]
  })";
  std::vector<DataError> errors;
  Object* o = Instantiate(library.Add("Figure", Json::parse(json), "figure.json"), nullptr, &errors);
  ASSERT_TRUE(o);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(log.Contains("names no part \"Tail\"")) << "a missing part is named";
  Animator* a = o->GetComponent<Animator>();
  ASSERT_TRUE(a);
  ASSERT_EQ(a->clips.size(), 1u);
  a->SetTrigger("Wave");
  // The firing frame and five more reach 0.1 s, half of the 0.2 s duration, where the pulse is at
  // its full 60 degrees.
  Frames(6);
  Object* hand = o->FindInChildren("Hand");
  // The template gives Hand no rotation, so its rest is the identity, written with w first.
  EXPECT_NEAR(Transform::Angle(hand->transform.GetLocalRotation(), glm::quat(1, 0, 0, 0)), 60.0f, 1.0f);

  // Emptied so that the count below covers the second template alone. An unknown play value,
  // unlike a missing part, is a data error, and its text quotes the value.
  errors.clear();
  Instantiate(library.Add("Bad", Json::parse(R"({"components": [{"component": "Animator", "clips": [{"play": "Sometimes"}]}]})"),
                          "bad.json"),
              nullptr, &errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].ToString().find("Sometimes"), std::string::npos);
}
