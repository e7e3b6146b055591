/*
 * Builds the list that main.cpp hands to the debug panel, options first and then actions. Entries
 * hold names and callbacks instead of values, so each read, write or run goes back to
 * data::DebugOptions at the moment the panel asks.
 */
#include "app/debug_panel_entries.h"

#include "data/debug_options.h"

namespace app {

std::vector<platform::DebugEntry> DebugPanelEntries() {
    using Kind = data::DebugOptions::Option::Kind;
    std::vector<platform::DebugEntry> entries;
    for (const data::DebugOptions::Option& option : data::DebugOptions::Options()) {
        platform::DebugEntry entry;
        entry.category = option.category;
        entry.label = option.displayName.empty() ? option.name : option.displayName;
        // The two Kind enums are matched name by name, so their order may differ. There is no
        // default case: a new option kind needs its own line here.
        switch (option.kind) {
            case Kind::Bool: entry.kind = platform::DebugEntry::Kind::Bool; break;
            case Kind::Int: entry.kind = platform::DebugEntry::Kind::Int; break;
            case Kind::UInt: entry.kind = platform::DebugEntry::Kind::UInt; break;
            case Kind::Float: entry.kind = platform::DebugEntry::Kind::Float; break;
            case Kind::Text: entry.kind = platform::DebugEntry::Kind::Text; break;
        }
        entry.min = option.min;
        entry.max = option.max;
        // The lambdas run long after this loop has ended, so they capture their own copy of the
        // name.
        std::string name(option.name);
        entry.get = [name] { return data::DebugOptions::Current().Get(name); };
        entry.set = [name](std::string_view value) { return data::DebugOptions::Current().Set(name, value); };
        entries.push_back(std::move(entry));
    }
    for (const data::DebugOptions::Action& action : data::DebugOptions::Actions()) {
        platform::DebugEntry entry;
        entry.category = action.category;
        entry.label = action.label.empty() ? action.name : action.label;
        entry.kind = platform::DebugEntry::Kind::Action;
        std::string name = action.name;
        // An action has no value: no get is set and the text passed in is ignored.
        entry.set = [name](std::string_view) {
            if (const data::DebugOptions::Action* found = data::DebugOptions::FindAction(name)) found->run(nullptr);
            return true;
        };
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace app
