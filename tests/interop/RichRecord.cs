// The record both sides build, value for value: the C++ twin is tests/interop/RichRecord.cpp.
// Maps get removals before later insertions, so a new entry takes the removed one's place and
// the iteration order differs from the insertion order.
using System;

namespace Tillwork
{
    public static class RichRecord
    {
        public static PlayerData Make()
        {
            var d = new PlayerData("slot1");
            d.version = "0.1.0";
            d.last_save = new DateTime(2025, 3, 14, 15, 9, 26, DateTimeKind.Local).AddTicks(5358979);
            d.world_seed = 424242;
            d.current_scene = "Farm";
            d.current_entry_index = -1;
            d.day = 17;
            d.day_time = 13.75f;
            d.play_time = 98765.4f;
            d.new_day = false;
            d.master_volume = 0.8f;
            d.music_volume = 0.35f;
            d.sfx_volume = 1f;

            var p0 = new PlayerCharacterData(0);
            p0.position = new Vector3Data(12.5f, 0.25f, -3.75f);
            p0.gold = 1250;
            p0.xp = 340;
            p0.attributes[AttributeType.Health] = 80f;
            p0.attributes[AttributeType.Energy] = 55.5f;
            p0.attributes[AttributeType.Happiness] = 70f;
            p0.attributes[AttributeType.Hunger] = 30.25f;
            p0.attributes.Remove(AttributeType.Happiness);
            p0.attributes[AttributeType.Thirst] = 0f;
            p0.timed_bonus_effects[BonusType.SpeedBoost] = Bonus(BonusType.SpeedBoost, 2.5f, 0.2f);
            p0.timed_bonus_effects[BonusType.ColdResist] = Bonus(BonusType.ColdResist, 8f, 1f);
            p0.crafted_count["axe"] = 1;
            p0.crafted_count["hoe"] = 2;
            p0.crafted_count["fence"] = 12;
            p0.kill_count["wolf"] = 3;
            p0.unlocked_ids["axe"] = true;
            p0.unlocked_ids["bread"] = false;
            p0.unlocked_ids["hoe"] = true;
            var p1 = new PlayerCharacterData(1);
            p1.position = new Vector3Data(-1f, 2f, 3f);
            d.player_characters[0] = p0;
            d.player_characters[1] = p1;

            var inv = new InventoryData(InventoryType.Inventory, "player_0");
            inv.size = 20;
            inv.items[0] = new InventoryItemData("wood", 12, 0f, "Q7xk2LmN0pRs");
            inv.items[1] = new InventoryItemData("stone", 5, 0f, "A1b2C3d4E5f6");
            inv.items[2] = new InventoryItemData("wood", 3, 0f, "Zz9Yy8Xx7Ww6");
            inv.items[3] = new InventoryItemData("carrot", 4, 46.5f, "Mm3Nn4Oo5Pp6");
            inv.items[4] = new InventoryItemData("bag", 1, 0f, "bagUu1Vv2Ww3");
            inv.items.Remove(1);
            inv.items.Remove(3);
            inv.items[7] = new InventoryItemData("carrot", 2, 12f, null);
            inv.items[9] = new InventoryItemData("seed_carrot", 10, 0f, "Kk5Ll6Mm7Nn8");
            var equip = new InventoryData(InventoryType.Equipment, "player_equip_0");
            equip.items[(int)EquipSlot.Hand] = new InventoryItemData("axe", 1, 37f, "Hh1Ii2Jj3Kk4");
            equip.items[(int)EquipSlot.Head] = new InventoryItemData("straw_hat", 1, 120.5f, "Gg5Ff6Ee7Dd8");
            var chest = new InventoryData(InventoryType.Storage, "Chest00Farm01");
            chest.size = 30;
            var bag = new InventoryData(InventoryType.Bag, "bagUu1Vv2Ww3");
            bag.size = 6;
            bag.items[0] = new InventoryItemData("wood", 1, 0f, "Bb1Cc2Dd3Ee4");
            d.inventories[inv.uid] = inv;
            d.inventories[equip.uid] = equip;
            d.inventories[chest.uid] = chest;
            d.inventories[bag.uid] = bag;

            d.unique_ids["Plot04abcdEF_water"] = 1;
            d.unique_ids["Plot04abcdEF_fruit"] = 0;
            d.unique_ids["Tree01xyzUVW_hp"] = 40;
            d.unique_ids["Fire02qrsTUV_fire"] = 3;
            d.unique_ids.Remove("Plot04abcdEF_fruit");
            d.unique_ids["Plot04abcdEF_grow_time"] = 52;
            d.removed_objects["Rock07aaBBcc"] = 1;
            d.hidden_objects["Gate02ddEEff"] = 1;
            d.hidden_objects["Gate03ggHHii"] = 0;

            Drop(d, "Drop01aaaaaa", "wood", "Farm", new Vector3Data(1f, 0f, 2f), 3, 0f);
            Drop(d, "Drop02bbbbbb", "carrot", "Farm", new Vector3Data(-4.5f, 0.5f, 7f), 1, 22.5f);
            Drop(d, "Drop03cccccc", "wood", "Forest", new Vector3Data(10f, 0f, -10f), 1, 0f);
            Drop(d, "Drop04dddddd", null, null, new Vector3Data(0f, 0f, 0f), 0, 0f);
            d.dropped_items.Remove("Drop02bbbbbb");
            Drop(d, "Drop05eeeeee", "stone", "Farm", new Vector3Data(3f, 0.125f, -1f), 2, 0f);

            var half = new QuaternionData(0f, 0.70710677f, 0f, 0.70710677f);
            var none = new QuaternionData(0f, 0f, 0f, 1f);
            d.built_constructions["Fence01ffff"] = new BuiltConstructionData {
                uid = "Fence01ffff", construction_id = "fence", scene = "Farm", pos = new Vector3Data(5f, 0f, 5f), rot = half, durability = 100f };
            d.built_constructions["Chest00Farm01"] = new BuiltConstructionData {
                uid = "Chest00Farm01", construction_id = "chest", scene = "Farm", pos = new Vector3Data(6f, 0f, 5f), rot = none, durability = 0f };
            d.sowed_plants["Plant01gggg"] = new SowedPlantData {
                uid = "Plant01gggg", plant_id = "carrot", scene = "Farm", pos = new Vector3Data(2f, 0f, 8f), rot = none, growth_stage = 2 };
            d.sowed_plants["Plant02hhhh"] = new SowedPlantData {
                uid = "Plant02hhhh", plant_id = "wheat", scene = "Farm", pos = new Vector3Data(3f, 0f, 8f), rot = half, growth_stage = 0 };
            d.trained_characters["Cow01iiiiii"] = new TrainedCharacterData {
                uid = "Cow01iiiiii", character_id = "cow", scene = "Farm", pos = new Vector3Data(-8f, 0f, 4f), rot = half };
            d.world_regrowth["Tree09jjjjjj"] = new WorldRegrowthData {
                data_id = "tree_oak", uid = "Tree09jjjjjj", scene = "Forest", pos = new Vector3Data(20f, 1f, -5f), rot = none,
                scale = 1.25f, time = 36f, probability = 0.75f };
            return d;
        }

        // What a save from an older game may hold: maps and strings missing.
        public static PlayerData Sparse()
        {
            var d = new PlayerData(null);
            d.current_scene = null;
            d.last_save = new DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind.Local);
            var p = new PlayerCharacterData(3);
            p.attributes = null;
            p.timed_bonus_effects = null;
            p.crafted_count = null;
            p.kill_count = null;
            p.unlocked_ids = null;
            d.player_characters[3] = p;
            var inv = new InventoryData(InventoryType.None, null);
            inv.items = null;
            d.inventories["x"] = inv;
            d.unique_ids = null;
            d.removed_objects = null;
            d.hidden_objects = null;
            d.dropped_items = null;
            d.built_constructions = null;
            d.sowed_plants = null;
            d.trained_characters = null;
            d.scene_objects = null;
            d.world_regrowth = null;
            return d;
        }

        static TimedBonusData Bonus(BonusType type, float time, float value)
        {
            return new TimedBonusData { bonus = type, time = time, value = value };
        }

        static void Drop(PlayerData d, string uid, string item, string scene, Vector3Data pos, int quantity, float durability)
        {
            d.dropped_items[uid] = new DroppedItemData {
                uid = uid, item_id = item, scene = scene, pos = pos, quantity = quantity, durability = durability };
        }
    }
}
