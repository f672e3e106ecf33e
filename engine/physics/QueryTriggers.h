#pragma once

namespace tw::engine {

// Whether a ray or overlap query sees trigger volumes. Gameplay probes almost always look
// past them, so the policy is explicit at every call.
enum class QueryTriggers { Ignore, Hit };

}  // namespace tw::engine
