#pragma once

#include "driver.h"

#include <functional>
#include <string>
#include <vector>

namespace drive {

/// The kinds of `expect KIND ...`: each checks one thing and throws CommandError when it does not hold.
/// `arguments` are the words after KIND.
using Expectation = std::function<void(Driver&, const Driver::Arguments& arguments)>;
void AddExpectation(std::string kind, Expectation expectation);

/// Debug actions of the scripted player alone, which `debug NAME` runs when NAME is neither a debug option nor an
/// action of data::DebugOptions (those the panel shows too); `value` is the optional VALUE word.
using DebugAction = std::function<void(Driver&, const std::string* value, nlohmann::ordered_json& result)>;
void AddDebugAction(std::string name, DebugAction action);

}  // namespace drive
