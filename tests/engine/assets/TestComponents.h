#pragma once
// Small components and content kinds the template and scene tests build from JSON.
#include <string>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Runtime.h"

namespace tw::engine::testing {

enum class Season { Spring = 0, Summer = 1, Autumn = 2, Winter = 3 };
TW_ENUM(Season, Spring, Summer, Autumn, Winter)

struct Seed : Asset {};

// Stands in for a media kind; the tests register a loader that accepts names starting "ok".
struct Tune {
  std::string path;
};

struct Drop {
  std::string item;
  int count = 1;
  template <class F>
  static void Describe(F& f) {
    f.Field("item", &Drop::item).Field("count", &Drop::count);
  }
};

class Lamp : public Component {
 public:
  Color color;
  float brightness = 1.0f;
  template <class F>
  static void Describe(F& f) {
    f.Field("color", &Lamp::color).Field("brightness", &Lamp::brightness);
  }
};

// One field of every kind a designer can write.
class Gadget : public Component {
 public:
  bool on = false;
  int count = 0;
  float weight = 0.0f;
  double precise = 0.0;
  std::string label;
  std::string type;  // a field may be called "type": the kind is named by "component"
  Season season = Season::Spring;
  glm::vec2 size{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 bounds{0.0f};
  glm::quat facing{1, 0, 0, 0};
  Color tint;
  LayerMask mask;
  std::vector<float> weights;
  std::vector<Drop> drops;
  Drop main_drop;
  Seed* seed = nullptr;
  std::vector<Seed*> seeds;
  TemplateRef spawn;
  Media<Tune> tune;
  Ref<Object> target;
  Ref<Lamp> lamp;
  template <class F>
  static void Describe(F& f) {
    f.Field("on", &Gadget::on)
        .Field("count", &Gadget::count)
        .Field("weight", &Gadget::weight)
        .Field("precise", &Gadget::precise)
        .Field("label", &Gadget::label)
        .Field("type", &Gadget::type)
        .Field("season", &Gadget::season)
        .Field("size", &Gadget::size)
        .Field("offset", &Gadget::offset)
        .Field("bounds", &Gadget::bounds)
        .Field("facing", &Gadget::facing)
        .Field("tint", &Gadget::tint)
        .Field("mask", &Gadget::mask)
        .Field("weights", &Gadget::weights)
        .Field("drops", &Gadget::drops)
        .Field("main_drop", &Gadget::main_drop)
        .Field("seed", &Gadget::seed)
        .Field("seeds", &Gadget::seeds)
        .Field("spawn", &Gadget::spawn)
        .Field("tune", &Gadget::tune)
        .Field("target", &Gadget::target)
        .Field("lamp", &Gadget::lamp);
  }
};

// Notes what it could see of its instance when its OnCreate ran.
class Rig : public Component {
 public:
  Ref<Object> hand;
  Ref<Lamp> lamp;
  Ref<Object> self;
  bool refs_set_at_create = false;
  size_t objects_at_create = 0;
  glm::vec3 position_at_create{0.0f};
  void OnCreate() override {
    refs_set_at_create = hand && lamp && self;
    objects_at_create = runtime().scene().objects().size();
    position_at_create = transform().GetPosition();
  }
  template <class F>
  static void Describe(F& f) {
    f.Field("hand", &Rig::hand).Field("lamp", &Rig::lamp).Field("self", &Rig::self);
  }
};

// Records, in one list shared by all, each OnCreate with the number of scene objects then.
class Witness : public Component {
 public:
  std::string tag;
  static std::vector<std::pair<std::string, size_t>>& Log();
  void OnCreate() override { Log().emplace_back(tag, runtime().scene().objects().size()); }
  template <class F>
  static void Describe(F& f) {
    f.Field("tag", &Witness::tag);
  }
};

// Asks for a scene load from inside a frame and notes what the runtime said right after.
class SceneSwitcher : public Component {
 public:
  std::string scene;
  bool asked = false;
  // The active scene right after the last request (the switcher itself goes with its scene).
  static std::string& ActiveAfterRequest();
  void OnFrame() override {
    if (asked) return;
    asked = true;
    runtime().LoadScene(scene);
    ActiveAfterRequest() = runtime().ActiveSceneName();
  }
  template <class F>
  static void Describe(F& f) {
    f.Field("scene", &SceneSwitcher::scene);
  }
};

}  // namespace tw::engine::testing
