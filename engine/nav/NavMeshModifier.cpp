/*
 * Registers NavMeshModifier as a component, under its own name.
 */
#include "engine/nav/NavMeshModifier.h"

#include "engine/assets/Field.h"

using tw::engine::NavMeshModifier;
TW_REGISTER_COMPONENT(NavMeshModifier, 0)
