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

/// Debug actions that `debug NAME` runs when NAME is no debug option; `value` is the optional VALUE word.
using DebugAction = std::function<void(Driver&, const std::string* value, nlohmann::ordered_json& result)>;
void AddDebugAction(std::string name, DebugAction action);

}  // namespace drive
