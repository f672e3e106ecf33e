/*
 * Counts the items a spot has ready, adds to the count as game hours pass, and hands them out one
 * at a time. OnStart takes over a saved count before the models are first shown; OnFrame then
 * makes items and keeps the models in step with nb_item. Both changes, up and down, are followed
 * by SaveAmount, so new code that moves nb_item needs that call too. Taking is delayed: Take
 * starts the animation, and the item moves when the timed action ends.
 */
#include "game/world/ItemProvider.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/core/PlayerData.h"
#include "game/core/TheAudio.h"
#include "game/core/UniqueID.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAnim.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Selectable.h"
#include "game/world/StationClock.h"

namespace tw {

// After the uids (-40), whose key it reads at start.
TW_REGISTER_COMPONENT(ItemProvider, 0)

std::string ItemProvider::GetAmountUID() const {
  const UniqueID* uid = unique_id.Get();
  return uid && uid->HasUID() ? uid->unique_id + kAmountSuffix : std::string();
}

glm::vec3 ItemProvider::GetPosition() const { return transform().GetPosition(); }

void ItemProvider::SaveAmount() {
  if (PlayerData* pdata = PlayerData::Get()) pdata->SetCustomValue(GetAmountUID(), nb_item);
}

void ItemProvider::RemoveItem() {
  if (nb_item <= 0) return;
  --nb_item;
  SaveAmount();
}

void ItemProvider::GainItem(PlayerCharacter* player) {
  PlayerCharacterInventory* items = player ? player->Inventory() : nullptr;
  if (items && item) items->GainItem(item, 1, GetPosition());
}

void ItemProvider::PlayTakeSound() {
  if (TheAudio* audio = TheAudio::Get(); audio && take_sound) audio->PlaySFX(kTakeChannel, take_sound.ptr, kTakeVolume, true);
}

void ItemProvider::Take(PlayerCharacter* player) {
  if (!player || !HasItem()) return;
  const PlayerCharacterAnim* anim = player->Animation();
  player->TriggerAnim(anim ? anim->take_anim : std::string(), GetPosition());
  // The callback runs half a second later, so it holds a Ref and asks whether the provider still
  // exists; nothing is reserved meanwhile.
  engine::Ref<ItemProvider> self(this);
  player->TriggerAction(kTakeDuration, [self, player] {
    ItemProvider* provider = self.Get();
    // Another hand may have emptied it in the meantime.
    if (!provider || !provider->HasItem()) return;
    provider->RemoveItem();
    provider->GainItem(player);
    provider->PlayTakeSound();
  });
}

void ItemProvider::ShowModels() {
  // shown_ starts at -1, so the first call sets the models even for a count of 0.
  if (shown_ == nb_item) return;
  shown_ = nb_item;
  for (size_t i = 0; i < item_models.size(); ++i)
    if (engine::Object* model = item_models[i].Get()) model->SetActive(static_cast<int>(i) < nb_item);
}

void ItemProvider::OnCreate() {
  select = GetComponent<Selectable>();
  unique_id = GetComponent<UniqueID>();
}

void ItemProvider::OnStart() {
  const PlayerData* pdata = PlayerData::Get();
  const std::string key = GetAmountUID();
  if (pdata && pdata->HasCustomValue(key)) nb_item = pdata->GetCustomValue(key);
  if (Selectable* s = select.Get(); s && take_by_default)
    s->onUse.Add(this, [this](PlayerCharacter* player) { Take(player); });
  ShowModels();
}

void ItemProvider::OnFrame() {
  if (station_clock::Paused()) return;
  item_progress += station_clock::HoursThisFrame();
  // A frame makes one item at most and drops the hours past the limit: at 2.0 hours per item, a
  // progress of 2.3 gives one item and restarts from 0.
  if (item_progress > item_spawn_time) {
    item_progress = 0.0f;
    nb_item = std::min(nb_item + 1, item_max);
    SaveAmount();
  }
  ShowModels();
}

}  // namespace tw
