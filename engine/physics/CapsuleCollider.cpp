/*
 * Hands CapsuleCollider to the component registration macro, outside its header.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/Field.h"

using tw::engine::CapsuleCollider;
TW_REGISTER_COMPONENT(CapsuleCollider, 0)
