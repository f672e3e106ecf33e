/*
 * Hands BoxCollider to the component registration macro, outside its header.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/Field.h"

using tw::engine::BoxCollider;
TW_REGISTER_COMPONENT(BoxCollider, 0)
