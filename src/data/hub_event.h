#pragma once

#include "data/record_codec.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace data {

/// Hears every raise of every hub event, with the payload as JSON texts: for tools that print the game's traffic.
class HubObserver {
public:
    virtual ~HubObserver() = default;
    virtual void OnHubEvent(const std::string& name, const std::vector<std::string>& arguments) = 0;
};

/// What every hub event has besides its handlers: a name and a place in the one list of hub events.
class HubEventBase {
public:
    HubEventBase(const HubEventBase&) = delete;
    HubEventBase& operator=(const HubEventBase&) = delete;

    /// "LevelStarted" for a general event, "Profile.SoftCurrencyChanged" for one of a group.
    const std::string& Name() const { return _name; }

    /// Every hub event, in the order the hub declares them.
    static const std::vector<HubEventBase*>& All();
    static HubEventBase* Find(std::string_view name);
    /// Lets `observer` hear every raise of every hub event from now on, also in later Apps: it is the first handler
    /// of each event after every reset.
    static void AddObserver(HubObserver& observer);
    static void RemoveObserver(HubObserver& observer);
    /// Drops every handler of every hub event but the observers'; each new App starts with empty events.
    static void ResetAll();
    /// Drops every handler that `owner` has on any hub event: what a component does when it stops hearing the hub.
    static void RemoveAllOf(const void* owner);

protected:
    HubEventBase(std::string_view group, std::string_view name);
    ~HubEventBase() = default;

    virtual void Observe(HubObserver& observer) = 0;
    virtual void StopObserving(HubObserver& observer) = 0;
    virtual void ClearHandlers() = 0;

private:
    std::string _name;
};

/// The JSON text of one payload value: numbers, texts, enumerations by name, vectors as lists, objects by path and
/// records by their fields.
template <class T>
std::string HubJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return JsonText(value);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (engine::HasEnumNames<T>::value) {
            constexpr auto& names = engine::EnumNames<T>::kNames;
            auto number = static_cast<int64_t>(value);
            if (number >= 0 && static_cast<size_t>(number) < std::size(names)) return JsonText(names[number]);
            return JsonText(number);
        } else {
            return JsonText(static_cast<int64_t>(value));
        }
    } else if constexpr (std::is_integral_v<T>) {
        return JsonText(static_cast<int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return JsonText(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        return JsonText(std::string_view(value));
    } else if constexpr (std::is_same_v<T, engine::Vec3>) {
        return "[" + JsonText(static_cast<double>(value.x)) + "," + JsonText(static_cast<double>(value.y)) + "," +
               JsonText(static_cast<double>(value.z)) + "]";
    } else if constexpr (engine::fields_detail::IsRef<T>::value) {
        return JsonTextOfObject(value.Id());
    } else {
        T copy = value;
        return RecordToJson(ViewOf(copy));
    }
}

/// A hub event: an engine::Event with a name, listed once in the hub's catalogue so that tools find all of them.
template <class... Args>
class HubEvent final : public engine::Event<Args...>, public HubEventBase {
public:
    HubEvent(std::string_view group, std::string_view name) : HubEventBase(group, name) {}

private:
    void Observe(HubObserver& observer) override {
        this->Listen(&observer, [this, &observer](Args... arguments) {
            observer.OnHubEvent(Name(), std::vector<std::string>{HubJson(arguments)...});
        });
    }
    void StopObserving(HubObserver& observer) override { this->RemoveAll(&observer); }
    void ClearHandlers() override { this->Clear(); }
};

}  // namespace data

/// Declares one hub event inside the hub's catalogue; the group is the enclosing struct's kGroup.
#define LONGARM_HUB_EVENT(Name, ...)                   \
    static inline ::data::HubEvent<__VA_ARGS__> Name { \
        kGroup, #Name                                  \
    }
