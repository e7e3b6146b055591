#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Asset;
class Component;

/// Component types by the name content uses for them. One line registers a type:
/// `types.Add<Beacon>("Beacon");`
class ComponentTypes final {
public:
    using Factory = std::unique_ptr<Component> (*)();

    template <class T>
    static void Add(std::string name) {
        Add(std::move(name), []() -> std::unique_ptr<Component> { return std::make_unique<T>(); });
    }
    static void Add(std::string name, Factory factory);
    /// A new component of that type, or null for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

/// Configuration asset types by the name their files give in "type".
class AssetTypes final {
public:
    using Factory = std::unique_ptr<Asset> (*)();

    template <class T>
    static void Add(std::string name) {
        Add(std::move(name), []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); });
    }
    static void Add(std::string name, Factory factory);
    static std::unique_ptr<Asset> Create(std::string_view name);
    static bool Has(std::string_view name);
};

/// Operations that content binds to events by name, each taking one optional argument.
class Operations final {
public:
    using Argument = std::variant<std::monostate, bool, double, std::string>;
    using Handler = std::function<void(const Argument&)>;

    static void Add(std::string name, Handler handler);
    static bool Has(std::string_view name);
    /// Runs it; an unknown name logs an error.
    static void Invoke(std::string_view name, const Argument& argument);
};

}  // namespace engine
