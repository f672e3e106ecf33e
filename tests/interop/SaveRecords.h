/*
 * Defines the save as nested plain structs with PlayerData at the root, then describes each struct
 * and enum to the codec through a Schema specialisation. A Schema gives the class kind, the name
 * and library, and for records the list of fields. The structs are aggregates that callers fill by
 * position, and their defaulted == lets a test compare a whole record at once. Struct and field
 * list state the same members twice, so a change to one has to be made in the other.
 */
#pragma once
// C++ twins of the save records in Records.cs, with the same classes, fields and order, so the
// interop tests can prove the codec on the exact layout of the game's saves. Strings are
// optional because a save may hold null strings.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/nrbf/Codec.h"
#include "tests/engine/nrbf/OrderedMap.h"

namespace tw::interop {

using engine::nrbf::DateTime;
using engine::nrbf::test::OrderedMap;
using Text = std::optional<std::string>;

// In the form of a .NET assembly display name. Every Schema below passes it on as its library, so
// all the types belong to one assembly.
inline constexpr std::string_view kLibrary = "Tillwork, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The numbers are fixed by hand, with gaps, because they stand for the values in a save:
// renumbering Storage from 15 would change what existing files mean.
enum class InventoryType : int32_t { None = 0, Inventory = 5, Equipment = 10, Storage = 15, Bag = 20 };
enum class AttributeType : int32_t {
  None = 0, Health = 2, Energy = 3, Happiness = 4, Hunger = 6, Thirst = 8, Heat = 10,
  Attribute5 = 50, Attribute6 = 60, Attribute7 = 70, Attribute8 = 80, Attribute9 = 90,
};
enum class BonusType : int32_t {
  None = 0, SpeedBoost = 5, AttackBoost = 7, ArmorBoost = 8, HealthUp = 10, HungerUp = 11,
  ThirstUp = 12, HappyUp = 13, EnergyUp = 14, Invulnerable = 20, ColdResist = 30,
};

struct Vector3Data {
  float x = 0, y = 0, z = 0;
  // Floats are compared exactly, with no tolerance, so a value that lost its last bit on the way
  // through the codec counts as different. A NaN would make a record unequal even to itself.
  bool operator==(const Vector3Data&) const = default;
};
struct QuaternionData {
  // The default is all zeros, which is not a rotation; no rotation needs w = 1.
  float x = 0, y = 0, z = 0, w = 0;
  bool operator==(const QuaternionData&) const = default;
};
struct TimedBonusData {
  // Repeats the key under which the entry is stored in timed_bonus_effects, so the two have to be
  // set together.
  BonusType bonus = BonusType::None;
  float time = 0, value = 0;
  bool operator==(const TimedBonusData&) const = default;
};
struct PlayerCharacterData {
  int32_t player_id = 0;
  Vector3Data position;
  int32_t gold = 0, xp = 0;
  // These maps are ordered because the sequence of the pairs shows in the bytes of the save, not
  // just their contents.
  OrderedMap<AttributeType, float> attributes;
  OrderedMap<BonusType, TimedBonusData> timed_bonus_effects;
  OrderedMap<std::string, int32_t> crafted_count;
  OrderedMap<std::string, int32_t> kill_count;
  OrderedMap<std::string, bool> unlocked_ids;
  bool operator==(const PlayerCharacterData&) const = default;
};
// Filled by position, as in {id, quantity, durability, uid}; moving a member would break or
// silently change such initialisers.
struct InventoryItemData {
  Text item_id;
  int32_t quantity = 0;
  float durability = 0;
  Text uid;
  bool operator==(const InventoryItemData&) const = default;
};
struct InventoryData {
  OrderedMap<int32_t, InventoryItemData> items;
  InventoryType type = InventoryType::None;
  Text uid;
  // Separate from the number of entries in items: the rich record's main inventory has size 20 and
  // five items.
  int32_t size = 99;
  bool operator==(const InventoryData&) const = default;
};
struct DroppedItemData {
  // Three neighbours of one type: an initialiser that swaps two of them still compiles, so their
  // order needs care.
  Text uid, item_id, scene;
  Vector3Data pos;
  int32_t quantity = 0;
  float durability = 0;
  bool operator==(const DroppedItemData&) const = default;
};
struct BuiltConstructionData {
  Text uid, construction_id, scene;
  Vector3Data pos;
  QuaternionData rot;
  float durability = 0;
  bool operator==(const BuiltConstructionData&) const = default;
};
struct SowedPlantData {
  Text uid, plant_id, scene;
  Vector3Data pos;
  QuaternionData rot;
  int32_t growth_stage = 0;
  bool operator==(const SowedPlantData&) const = default;
};
struct TrainedCharacterData {
  Text uid, character_id, scene;
  Vector3Data pos;
  QuaternionData rot;
  bool operator==(const TrainedCharacterData&) const = default;
};
struct SceneObjectData {
  Text uid, scene;
  Vector3Data pos;
  QuaternionData rot;
  bool operator==(const SceneObjectData&) const = default;
};
struct WorldRegrowthData {
  // Here data_id leads and uid is second, while the other placed records start with uid.
  Text data_id, uid, scene;
  Vector3Data pos;
  QuaternionData rot;
  float scale = 0, time = 0, probability = 0;
  bool operator==(const WorldRegrowthData&) const = default;
};
// A new member needs an F entry in the PlayerData list below too. Without one the codec isn't told
// of it, while == still compares it, so a record with a non-default value there would not equal
// its copy after a round trip.
struct PlayerData {
  Text filename, version;
  DateTime last_save;
  int32_t world_seed = 0;
  Text current_scene;
  int32_t current_entry_index = 0, day = 1;
  // Defaults such as day 1, hour 6 and full volume differ from zero, so a default PlayerData is
  // not an all-zero one.
  float day_time = 6, play_time = 0;
  bool new_day = true;
  float master_volume = 1, music_volume = 1, sfx_volume = 1;
  OrderedMap<int32_t, PlayerCharacterData> player_characters;
  OrderedMap<std::string, InventoryData> inventories;
  // The three maps share a type, so only their names keep them apart; the compiler won't notice a
  // mix-up.
  OrderedMap<std::string, int32_t> unique_ids, removed_objects, hidden_objects;
  OrderedMap<std::string, DroppedItemData> dropped_items;
  OrderedMap<std::string, BuiltConstructionData> built_constructions;
  OrderedMap<std::string, SowedPlantData> sowed_plants;
  OrderedMap<std::string, TrainedCharacterData> trained_characters;
  OrderedMap<std::string, SceneObjectData> scene_objects;
  OrderedMap<std::string, WorldRegrowthData> world_regrowth;
  bool operator==(const PlayerData&) const = default;
};

}  // namespace tw::interop

namespace tw::engine::nrbf {

// The # operator turns the C++ type name into part of the stored name, so renaming a type here
// changes what the codec writes and looks for. The record macro below does the same for members:
// F(gold) becomes Field<&T::gold>{"gold"}, with T the record being described. The specialisations
// have to sit in the codec's namespace, which is why the types are named through interop.
#define TW_INTEROP_ENUM(Type)                                          \
  template <>                                                          \
  struct Schema<interop::Type> {                                       \
    static constexpr auto kind = ClassKind::Enum;                      \
    static constexpr std::string_view name = "Tillwork." #Type;        \
    static constexpr std::string_view library = interop::kLibrary;     \
  };
// Gives the name "Tillwork.InventoryType", joined from two adjacent literals.
TW_INTEROP_ENUM(InventoryType)
TW_INTEROP_ENUM(AttributeType)
TW_INTEROP_ENUM(BonusType)
#undef TW_INTEROP_ENUM

#define TW_INTEROP_RECORD(Type, Kind, ...)                             \
  template <>                                                          \
  struct Schema<interop::Type> {                                       \
    using T = interop::Type;                                           \
    static constexpr auto kind = ClassKind::Kind;                      \
    static constexpr std::string_view name = "Tillwork." #Type;        \
    static constexpr std::string_view library = interop::kLibrary;     \
    static constexpr auto fields = Fields(__VA_ARGS__);                \
  };
#define F(name) Field<&T::name>{#name}
TW_INTEROP_RECORD(Vector3Data, ValueType, F(x), F(y), F(z))
TW_INTEROP_RECORD(QuaternionData, ValueType, F(x), F(y), F(z), F(w))
TW_INTEROP_RECORD(TimedBonusData, Class, F(bonus), F(time), F(value))
TW_INTEROP_RECORD(PlayerCharacterData, Class, F(player_id), F(position), F(gold), F(xp), F(attributes),
                  F(timed_bonus_effects), F(crafted_count), F(kill_count), F(unlocked_ids))
TW_INTEROP_RECORD(InventoryItemData, Class, F(item_id), F(quantity), F(durability), F(uid))
TW_INTEROP_RECORD(InventoryData, Class, F(items), F(type), F(uid), F(size))
TW_INTEROP_RECORD(DroppedItemData, Class, F(uid), F(item_id), F(scene), F(pos), F(quantity), F(durability))
TW_INTEROP_RECORD(BuiltConstructionData, Class, F(uid), F(construction_id), F(scene), F(pos), F(rot), F(durability))
TW_INTEROP_RECORD(SowedPlantData, Class, F(uid), F(plant_id), F(scene), F(pos), F(rot), F(growth_stage))
TW_INTEROP_RECORD(TrainedCharacterData, Class, F(uid), F(character_id), F(scene), F(pos), F(rot))
TW_INTEROP_RECORD(SceneObjectData, Class, F(uid), F(scene), F(pos), F(rot))
TW_INTEROP_RECORD(WorldRegrowthData, Class, F(data_id), F(uid), F(scene), F(pos), F(rot), F(scale), F(time),
                  F(probability))
TW_INTEROP_RECORD(PlayerData, Class, F(filename), F(version), F(last_save), F(world_seed), F(current_scene),
                  F(current_entry_index), F(day), F(day_time), F(play_time), F(new_day), F(master_volume),
                  F(music_volume), F(sfx_volume), F(player_characters), F(inventories), F(unique_ids),
                  F(removed_objects), F(hidden_objects), F(dropped_items), F(built_constructions), F(sowed_plants),
                  F(trained_characters), F(scene_objects), F(world_regrowth))
#undef F
#undef TW_INTEROP_RECORD

}  // namespace tw::engine::nrbf
