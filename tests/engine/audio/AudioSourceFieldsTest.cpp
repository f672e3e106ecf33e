/*
 * Feeds JSON through the fields registered for AudioSource and checks the component or the errors
 * that result. ReadInto fills a source that belongs to no object yet; one test then hands it to a
 * runtime and runs a frame, the other looks only at the errors.
 */
#include <gtest/gtest.h>

#include "engine/assets/Field.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"

using namespace tw::engine;

namespace {

std::vector<DataError> ReadInto(AudioSource& source, const Json& json) {
  const ComponentType* type = ComponentRegistry::Find("AudioSource");
  EXPECT_NE(type, nullptr);
  std::vector<DataError> errors;
  ReadContext ctx;
  ctx.file = "speaker.json";
  ctx.errors = &errors;
  ReadFields(json, type->self(&source), type->fields, ctx);
  return errors;
}

}  // namespace

// A sound placed by a designer: its clip comes from data/media, and out-of-range values are
// held to the same rules as in code.
TEST(AudioSourceFields, TemplateValuesAreReadAndTakenAtCreation) {
  Runtime rt;
  auto source = std::make_unique<AudioSource>();
  const auto errors = ReadInto(*source, Json::parse(R"({"clip": "sounds/furnace.ogg", "volume": 3.0, "loop": true,
                                                       "priority": -5, "play_on_start": true})"));
  ASSERT_TRUE(errors.empty()) << errors.front().ToString();
  auto& placed = static_cast<AudioSource&>(rt.CreateObject("fire").AddComponent(std::move(source)));
  ASSERT_TRUE(placed.Clip());
  EXPECT_EQ(placed.Clip()->name, "furnace");
  // Volume 3.0 is cut to 1.0, and priority -5 becomes kHighestPriority, the end where lower
  // numbers lie.
  EXPECT_EQ(placed.Volume(), 1.0f);
  EXPECT_EQ(placed.Priority(), AudioSource::kHighestPriority);
  // play_on_start takes effect in a frame, not at creation, so a short one must run first.
  rt.Frame(0.01f);
  EXPECT_TRUE(placed.IsPlaying());
  EXPECT_TRUE(placed.Loop());
}

TEST(AudioSourceFields, AMissingSoundIsReportedWithFileAndField) {
  AudioSource source;
  const auto errors = ReadInto(source, Json::parse(R"({"clip": "sounds/no_such_sound.ogg"})"));
  // Stops the test here on a wrong count, since the lines below index errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "speaker.json");
  EXPECT_EQ(errors[0].path, "/clip");
  EXPECT_NE(errors[0].reason.find("no_such_sound"), std::string::npos) << errors[0].reason;
}
