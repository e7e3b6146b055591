/*
 * Keeps three tables, for components, assets and operations, that let content choose code by name.
 * Each is a static inside a function, made on first use, so it is ready even for registrations
 * that run before main. An OperationCall carries only a name and an argument, and its handler is
 * looked up when it is invoked. The error text for content problems is put together here too.
 */
#include "engine/content/types.h"

#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"

#include <map>

namespace engine {
namespace {

struct ComponentEntry {
    ComponentTypes::Factory factory;
    // Created components point at this string, which works because map entries keep their address.
    std::string name;
};

// Registrations outlive every App: they are made once at start-up, like the program's code.
std::map<std::string, ComponentEntry, std::less<>>& ComponentTable() {
    static std::map<std::string, ComponentEntry, std::less<>> table;
    return table;
}

std::map<std::string, AssetTypes::Factory, std::less<>>& AssetTable() {
    static std::map<std::string, AssetTypes::Factory, std::less<>> table;
    return table;
}

std::map<std::string, Operations::Handler, std::less<>>& OperationTable() {
    static std::map<std::string, Operations::Handler, std::less<>> table;
    return table;
}

}  // namespace

// Gives each created component the registered name, for messages and cloning.
struct ComponentNaming {
    static void Name(Component& component, const std::string* name) { component._typeName = name; }
};

void ComponentTypes::Add(std::string name, Factory factory) {
    auto& table = ComponentTable();
    auto [entry, added] = table.try_emplace(name, ComponentEntry{factory, name});
    // Registering a name again swaps only the factory; the stored name stays in place for
    // components that point at it.
    if (!added) entry->second.factory = factory;
}

std::unique_ptr<Component> ComponentTypes::Create(std::string_view name) {
    auto& table = ComponentTable();
    auto found = table.find(name);
    // An unknown name gives null, and reporting it is left to the caller.
    if (found == table.end()) return nullptr;
    std::unique_ptr<Component> component = found->second.factory();
    ComponentNaming::Name(*component, &found->second.name);
    return component;
}

bool ComponentTypes::Has(std::string_view name) {
    return ComponentTable().count(name) > 0;
}

std::vector<std::string> ComponentTypes::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : ComponentTable()) names.push_back(name);
    return names;
}

void AssetTypes::Add(std::string name, Factory factory) {
    // A later registration under the same name replaces the earlier one.
    AssetTable()[std::move(name)] = factory;
}

std::unique_ptr<Asset> AssetTypes::Create(std::string_view name) {
    auto found = AssetTable().find(name);
    return found == AssetTable().end() ? nullptr : found->second();
}

bool AssetTypes::Has(std::string_view name) {
    return AssetTable().count(name) > 0;
}

void Operations::Add(std::string name, Handler handler) {
    OperationTable()[std::move(name)] = std::move(handler);
}

bool Operations::Has(std::string_view name) {
    return OperationTable().count(name) > 0;
}

void Operations::Invoke(std::string_view name, const Argument& argument) {
    auto found = OperationTable().find(name);
    // Logged and skipped rather than thrown; JsonReader has already refused unknown names in
    // content.
    if (found == OperationTable().end()) {
        Log::Error("No operation named '{}'", name);
        return;
    }
    found->second(argument);
}

void OperationCall::Invoke() const {
    if (IsSet()) Operations::Invoke(name, argument);
}

// By default an asset has no fields, so its JSON file may hold nothing but "type".
void Asset::Describe(Fields&) {}

// Empty parts are left out. With all given, the text reads like: a.json: object 'Door': field
// 'speed': missing required field.
ContentError::ContentError(const std::string& file, const std::string& object, const std::string& field,
                           const std::string& message)
    : std::runtime_error(file + (object.empty() ? "" : ": object '" + object + "'") +
                         (field.empty() ? "" : ": field '" + field + "'") + ": " + message),
      _file(file),
      _object(object),
      _field(field) {}

}  // namespace engine
