#pragma once
// Base of every content asset (items, plants, actions, settings...): designer data loaded from
// one JSON file, shared and read-only during play.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace tw::engine {

class FieldBase;
struct AssetType;

class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;  // the file name without extension: how other data refers to this asset
  std::string file;  // where it was loaded from
  const AssetType* asset_type = nullptr;
};

struct AssetType {
  std::string name;  // the "kind" written in the file
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Asset>()> create;  // empty for abstract kinds
  std::function<void*(Asset*)> self;               // the asset as its registered class
  std::vector<std::shared_ptr<const FieldBase>> fields;
};

class AssetRegistry {
 public:
  static AssetType& Add(std::string name, std::type_index type);
  static const AssetType* Find(const std::string& name);
  static const AssetType* Find(std::type_index type);
  static std::vector<const AssetType*> All();
};

}  // namespace tw::engine
