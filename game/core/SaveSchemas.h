#pragma once
// How the game's save records are named in a save file. The records list their own fields
// (VisitFields), so each needs only its class name and kind here. tests/interop/game proves the
// mapping against Mono's files.
#include <string_view>

#include "engine/nrbf/Codec.h"
#include "game/core/PlayerData.h"

namespace tw {

// The C# assembly the classes live in, as Mono's compiler names an assembly "Tillwork".
inline constexpr std::string_view kSaveLibrary = "Tillwork, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace tw

namespace tw::engine::nrbf {

#define TW_SAVE_SCHEMA(Type, Kind)                                \
  template <>                                                     \
  struct Schema<tw::Type> {                                       \
    static constexpr auto kind = ClassKind::Kind;                 \
    static constexpr std::string_view name = "Tillwork." #Type;   \
    static constexpr std::string_view library = tw::kSaveLibrary; \
  };
TW_SAVE_SCHEMA(PlayerData, Class)
TW_SAVE_SCHEMA(PlayerCharacterData, Class)
TW_SAVE_SCHEMA(TimedBonusData, Class)
TW_SAVE_SCHEMA(InventoryData, Class)
TW_SAVE_SCHEMA(InventoryItemData, Class)
TW_SAVE_SCHEMA(DroppedItemData, Class)
TW_SAVE_SCHEMA(BuiltConstructionData, Class)
TW_SAVE_SCHEMA(SowedPlantData, Class)
TW_SAVE_SCHEMA(TrainedCharacterData, Class)
TW_SAVE_SCHEMA(SceneObjectData, Class)
TW_SAVE_SCHEMA(WorldRegrowthData, Class)
TW_SAVE_SCHEMA(Vector3Data, ValueType)
TW_SAVE_SCHEMA(QuaternionData, ValueType)
TW_SAVE_SCHEMA(InventoryType, Enum)
TW_SAVE_SCHEMA(AttributeType, Enum)
TW_SAVE_SCHEMA(BonusType, Enum)
#undef TW_SAVE_SCHEMA

}  // namespace tw::engine::nrbf
