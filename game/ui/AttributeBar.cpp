/*
 * Copies one attribute of the HUD's player into the progress bar on the same object, every frame,
 * rounding both numbers to whole ones.
 */
#include "game/ui/AttributeBar.h"

#include "engine/core/Object.h"
#include "game/core/RoundHalfEven.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/ProgressBar.h"

namespace tw {

TW_REGISTER_COMPONENT(AttributeBar, 0)

void AttributeBar::OnCreate() {
  parent_ui = object().GetComponentInParent<PlayerUI>();
  bar = GetComponent<ProgressBar>();
}

void AttributeBar::OnFrame() {
  const PlayerUI* ui = parent_ui.Get();
  const PlayerCharacter* player = ui ? ui->GetPlayer() : nullptr;
  const PlayerCharacterAttribute* attrs = player ? player->Attributes() : nullptr;
  ProgressBar* progress = bar.Get();
  // With no HUD, player, attributes or bar, nothing is written and the bar keeps its last numbers.
  if (!attrs || !progress) return;
  // The maximum is read each frame too, so a change to it shows without any event.
  progress->SetMax(RoundToInt(attrs->GetAttributeMax(attribute)));
  progress->SetValue(RoundToInt(attrs->GetAttributeValue(attribute)));
}

}  // namespace tw
