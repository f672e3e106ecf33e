// The large save of the save benchmark, as tests/interop/LargeRecord.cpp builds it.
using System;

namespace Tillwork
{
    public static class LargeRecord
    {
        static readonly string[] Items = {
            "wood", "stone", "carrot", "wheat", "seed_carrot", "seed_wheat", "axe", "hoe", "bread", "fish",
            "bottle", "water", "apple", "berry", "rope", "cloth", "iron", "gold", "egg", "milk" };
        static readonly string[] Scenes = { "Farm", "Forest", "Beach" };

        static string Uid(string prefix, int i) { return prefix + i.ToString("D8"); }

        public static PlayerData Make()
        {
            var d = new PlayerData("large");
            d.version = "0.1.0";
            d.last_save = new DateTime(2025, 6, 1, 12, 0, 0, DateTimeKind.Local);
            d.current_scene = "Farm";
            d.day = 120;
            d.day_time = 9.5f;
            d.play_time = 400000f;
            var p = new PlayerCharacterData(0);
            p.attributes[AttributeType.Health] = 90f;
            p.attributes[AttributeType.Energy] = 40f;
            d.player_characters[0] = p;
            for (int i = 0; i < 1000; i++)
            {
                var inv = new InventoryData(InventoryType.Storage, Uid("Chest", i));
                inv.size = 20;
                for (int s = 0; s < 20; s++)
                    inv.items[s] = new InventoryItemData(Items[(i + s) % 20], s + 1, s * 0.5f, Uid("Stack", i * 20 + s));
                d.inventories[inv.uid] = inv;
            }
            for (int i = 0; i < 50000; i++) d.unique_ids[Uid("Obj", i) + "_hp"] = i % 100;
            for (int i = 0; i < 100000; i++)
            {
                string uid = Uid("Drop", i);
                d.dropped_items[uid] = new DroppedItemData {
                    uid = uid, item_id = Items[i % 20], scene = Scenes[i % 3], pos = new Vector3Data(i * 0.1f, 0f, -i * 0.1f),
                    quantity = 1 + i % 5, durability = i % 7 };
            }
            for (int i = 0; i < 5000; i++)
            {
                string uid = Uid("Plant", i);
                d.sowed_plants[uid] = new SowedPlantData {
                    uid = uid, plant_id = Items[i % 4], scene = Scenes[i % 3], pos = new Vector3Data(i, 0f, 1f),
                    rot = new QuaternionData(0f, 0f, 0f, 1f), growth_stage = i % 4 };
            }
            return d;
        }
    }
}
