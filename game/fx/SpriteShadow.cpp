/*
 * Turns on shadow receiving at start if its object has a mesh renderer.
 */
#include "game/fx/SpriteShadow.h"

#include "engine/render/MeshRenderer.h"

namespace tw {

TW_REGISTER_COMPONENT(SpriteShadow, 0)

void SpriteShadow::OnStart() {
  if (engine::MeshRenderer* r = GetComponent<engine::MeshRenderer>()) r->receive_shadows = true;
}

}  // namespace tw
