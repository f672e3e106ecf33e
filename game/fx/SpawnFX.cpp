/*
 * Schedules its object's destruction at start, with `lifetime` as the delay.
 */
#include "game/fx/SpawnFX.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace tw {

TW_REGISTER_COMPONENT(SpawnFX, 0)

void SpawnFX::OnStart() { runtime().Destroy(object(), lifetime); }

}  // namespace tw
