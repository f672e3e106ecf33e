/*
 * Registers the sphere collider with the component registry at namespace scope.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/Field.h"

using tw::engine::SphereCollider;
TW_REGISTER_COMPONENT(SphereCollider, 0)
