/*
 * Hides the effect at start and subscribes to the wearer's animation trigger. A trigger with the
 * matching name starts a routine that shows the effect for the triggered duration.
 */
#include "game/fx/ItemAnimFX.h"

#include "engine/core/Runtime.h"
#include "game/player/EquipItem.h"
#include "game/player/PlayerCharacter.h"

namespace tw {

// After the equipped model (900), which knows its wearer by then.
TW_REGISTER_COMPONENT(ItemAnimFX, 910)

void ItemAnimFX::OnStart() {
  if (engine::Object* o = fx.Get()) o->SetActive(false);
  item = GetComponent<EquipItem>();
  const EquipItem* equip = item.Get();
  if (PlayerCharacter* wearer = equip ? equip->GetCharacter() : nullptr)
    wearer->onTriggerAnim.Add(this, [this](const std::string& name, float duration) { OnAnim(name, duration); });
}

void ItemAnimFX::OnAnim(const std::string& anim_name, float duration) {
  if (anim_name != anim || !fx) return;
  // Without this, the earlier routine's pending hide would cut the new showing short: triggered
  // for 2 s and again at 1.5 s, the effect would vanish at 2 s instead of 3.5 s.
  showing_.Stop();
  showing_ = StartRoutine(ShowFor(duration));
}

engine::Routine ItemAnimFX::ShowFor(float duration) {
  if (engine::Object* o = fx.Get()) o->SetActive(true);
  co_await engine::WaitSeconds{duration};
  if (engine::Object* o = fx.Get()) o->SetActive(false);
}

}  // namespace tw
