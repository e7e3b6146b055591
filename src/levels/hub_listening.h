#pragma once

namespace levels {

/// Drops every handler that `owner` has on any hub event.
void StopHearingHub(const void* owner);

}  // namespace levels
