#pragma once
// A headless world for selectable tests: a runtime, selectables placed with their designer
// fields set before creation, as a scene does, and the pointer controls the test points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/content/AAction.h"
#include "game/content/MAction.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/world/Selectable.h"

namespace tw::test {

// Actions that answer as told and count what was asked of them.
class TestMenuAction : public SAction {
 public:
  bool can = true;
  mutable int done = 0;
  using SAction::CanDoAction;
  using SAction::DoAction;
  bool CanDoAction(PlayerCharacter*, Selectable*) const override { return can; }
  void DoAction(PlayerCharacter*, Selectable*) const override { ++done; }
};

class TestAutoAction : public AAction {
 public:
  bool can = true;
  mutable int asked = 0;
  mutable int done = 0;
  mutable Selectable* done_on = nullptr;
  using AAction::CanDoAction;
  using AAction::DoAction;
  bool CanDoAction(PlayerCharacter*, Selectable*) const override {
    ++asked;
    return can;
  }
  void DoAction(PlayerCharacter*, Selectable* select) const override {
    ++done;
    done_on = select;
  }
};

class TestMergeAction : public MAction {
 public:
  bool can = true;  // on top of the base rule
  mutable int done = 0;
  mutable ItemSlot* done_slot = nullptr;
  mutable Selectable* done_on = nullptr;
  using MAction::CanDoAction;
  using MAction::DoAction;
  bool CanDoAction(PlayerCharacter* c, ItemSlot* slot, Selectable* select) const override {
    return can && MAction::CanDoAction(c, slot, select);
  }
  void DoAction(PlayerCharacter*, ItemSlot* slot, Selectable* select) const override {
    ++done;
    done_slot = slot;
    done_on = select;
  }
};

struct WorldFixture : ::testing::Test {
  engine::Runtime rt;

  // A selectable at pos; `setup` sets its fields before OnCreate.
  template <class Setup>
  Selectable& Place(const std::string& name, glm::vec3 pos, Setup setup) {
    engine::Object& o = rt.CreateObject(name);
    o.transform.SetPosition(pos);
    engine::Runtime::CreationBatch batch(rt);
    auto& s = o.AddComponent<Selectable>();
    setup(s);
    return s;
  }
  Selectable& Place(const std::string& name, glm::vec3 pos) {
    return Place(name, pos, [](Selectable&) {});
  }

  // The pointer controls, switched off: the test says what the pointer's ray touches (their
  // raycast_list), as each frame's raycast would.
  PlayerControlsMouse& Pointer() {
    if (!pointer_) {
      pointer_ = &rt.CreateObject("Pointer").AddComponent<PlayerControlsMouse>();
      pointer_->SetEnabled(false);
    }
    return *pointer_;
  }
  // The pointer's ray touches s, or no longer does.
  void Hover(Selectable& s, bool touched) {
    auto& list = Pointer().raycast_list;
    std::erase_if(list, [&s](const engine::Ref<Selectable>& r) { return r.Get() == &s; });
    if (touched) list.emplace_back(&s);
  }

  static bool InActiveList(const Selectable& s) {
    for (Selectable* a : Selectable::GetAllActive())
      if (a == &s) return true;
    return false;
  }
  // In active_list exactly when alive and is_active, and never twice.
  static void ExpectInvariant() {
    const auto& all = Selectable::GetAll();
    const auto& active = Selectable::GetAllActive();
    for (Selectable* s : active) {
      ASSERT_NE(s, nullptr);
      EXPECT_TRUE(s->is_active) << s->object().name;
      EXPECT_EQ(std::count(active.begin(), active.end(), s), 1) << s->object().name;
      EXPECT_EQ(std::count(all.begin(), all.end(), s), 1) << s->object().name;
    }
    for (Selectable* s : all) {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(InActiveList(*s), s->is_active) << s->object().name;
    }
  }

 private:
  PlayerControlsMouse* pointer_ = nullptr;
};

}  // namespace tw::test
