#pragma once

#include "platform/debug_panel.h"

#include <vector>

namespace app {

/// The debug panel's lines: every debug option and action, reading and writing through data::DebugOptions, so the
/// panel and the scripted player's `debug` share one list.
std::vector<platform::DebugEntry> DebugPanelEntries();

}  // namespace app
