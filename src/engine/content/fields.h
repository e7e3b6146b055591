/*
 * Lets a type list its fields once, through Describe, and have that list serve for both reading
 * and writing. Required and Optional lead to Visit, which picks a branch by the field's C++ type
 * at compile time and calls one of a small set of virtual Value overloads. Types those overloads
 * can't name, such as references, lists, maps and enumerations, travel as slots: an untyped
 * pointer with functions that know the real type. List, map and struct slots call back into Fields
 * for their contents, so nesting works by recursion.
 */
#pragma once

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

namespace engine {

class Asset;
class Component;
class SceneObject;

/// Names of an enumeration's values, in order, for content: `template <> struct EnumNames<EWorldType> {...}` or
/// LONGARM_ENUM(EWorldType, "RirirDazuzod", "Alphabet"). Enumerations without names are read as numbers.
template <class E>
struct EnumNames;

// Leaves out the final semicolon, which the user writes. Use it at namespace scope, before the
// enumeration is first passed to Visit.
#define LONGARM_ENUM(Type, ...)                                     \
    template <>                                                     \
    struct engine::EnumNames<Type> {                                \
        static constexpr std::string_view kNames[] = {__VA_ARGS__}; \
    }

// EnumNames is declared without a body, so for an enumeration with no names the lookup of kNames
// fails quietly and this false version is chosen.
template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::kNames)>> : std::true_type {};

/// A named operation with an argument that content binds to an event, such as a button's click.
struct OperationCall {
    std::string name;
    // monostate stands for a call without an argument.
    std::variant<std::monostate, bool, double, std::string> argument;
    bool IsSet() const { return !name.empty(); }
    /// Runs the operation; does nothing when unset.
    void Invoke() const;
};

/// The one list of a type's fields. Components and assets describe themselves to it once; loading, cloning and
/// checking are each a kind of Fields.
///
/// A key of "" stands for the value at the current place itself (an element of a list).
class Fields {
public:
    enum class Need : uint8_t { Optional, Required };

    virtual ~Fields() = default;

    template <class T>
    void Required(const char* key, T& value) {
        Visit(key, value, Need::Required);
    }
    template <class T>
    void Optional(const char* key, T& value) {
        Visit(key, value, Need::Optional);
    }

    /// True for the kinds that fill fields in (loading), false for the kinds that read them out.
    virtual bool IsReading() const = 0;

    // What a field holds, with its type erased; the kinds of Fields implement these.
    struct RefSlot {
        // Points at the Ref itself, not at its target. When binding is put off until later, the
        // field must stay at this address; growing a vector of Refs in between would leave it
        // dangling.
        void* ref;
        Object* (*get)(const void* ref);
        // Does not check the type, so ask `accepts` first, as BindRefs does.
        void (*set)(void* ref, Object* object);
        // False for null as well as for an object of another type.
        bool (*accepts)(Object* object);
        const char* typeName;
        enum class Kind : uint8_t { SceneObject, Component, Asset } kind;
    };
    struct StructSlot {
        void* value;
        void (*describe)(void* value, Fields& fields);
    };
    // `element` does no bounds check, so a reader has to call `resize` before it visits elements.
    // Each element is visited under the key "".
    struct ListSlot {
        void* list;
        size_t (*size)(const void* list);
        void (*resize)(void* list, size_t size);
        void (*element)(void* list, size_t index, Fields& fields);
    };
    struct MapSlot {
        void* map;
        // Appends to `out` in the map's own order, without clearing it.
        void (*keys)(const void* map, std::vector<std::string>& out);
        // Creates the entry if the key is missing, which is how a reader adds to the map.
        void (*element)(void* map, const std::string& key, Fields& fields);
    };
    struct EnumSlot {
        void* value;
        int64_t (*get)(const void* value);
        void (*set)(void* value, int64_t number);
        // Null, with a count of 0, when the enumeration has no names.
        const std::string_view* names;
        size_t count;
    };

    // Visit widens smaller types first: whole numbers arrive as int64_t and floats as double, so
    // an implementation needs no overload for each size.
    virtual void Value(const char* key, bool& value, Need need) = 0;
    virtual void Value(const char* key, int64_t& value, Need need) = 0;
    virtual void Value(const char* key, double& value, Need need) = 0;
    virtual void Value(const char* key, std::string& value, Need need) = 0;
    // `components` is 2, 3 or 4 and says how many parts of the vector belong to the field; Visit
    // fills the rest with 0 and drops them afterwards.
    virtual void Value(const char* key, Vec4& value, int components, Need need) = 0;
    virtual void Value(const char* key, Color& value, Need need) = 0;
    virtual void Value(const char* key, Curve& value, Need need) = 0;
    virtual void Value(const char* key, OperationCall& value, Need need) = 0;
    virtual void Value(const char* key, const RefSlot& slot, Need need) = 0;
    virtual void Value(const char* key, const StructSlot& slot, Need need) = 0;
    virtual void Value(const char* key, const ListSlot& slot, Need need) = 0;
    virtual void Value(const char* key, const MapSlot& slot, Need need) = 0;
    virtual void Value(const char* key, const EnumSlot& slot, Need need) = 0;

    // Public because list and map slots call it from plain functions to handle their elements.
    template <class T>
    void Visit(const char* key, T& value, Need need);
};

namespace fields_detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Element = T;
};
// True for a type with a Describe member that takes a Fields&, which is all a plain struct needs
// to be used as a field.
template <class T, class = void>
struct IsDescribed : std::false_type {};
template <class T>
struct IsDescribed<T, std::void_t<decltype(std::declval<T&>().Describe(std::declval<Fields&>()))>> : std::true_type {};

// What is neither a SceneObject nor an Asset counts as a component, including an interface that
// doesn't derive from Object. T must be a complete type here, as is_base_of needs its definition.
template <class T>
constexpr Fields::RefSlot::Kind RefKind() {
    if constexpr (std::is_base_of_v<SceneObject, T>)
        return Fields::RefSlot::Kind::SceneObject;
    else if constexpr (std::is_base_of_v<Asset, T>)
        return Fields::RefSlot::Kind::Asset;
    else
        return Fields::RefSlot::Kind::Component;
}

template <class T>
const char* ReadableName() {
    return typeid(T).name();
}

}  // namespace fields_detail

// The order of the branches matters: bool is also an integral type, so it has to be caught before
// the whole numbers. Values handled through a wider local are written back only when reading, so
// writing leaves the field untouched.
template <class T>
void Fields::Visit(const char* key, T& value, Need need) {
    using namespace fields_detail;
    if constexpr (std::is_same_v<T, bool>) {
        Value(key, value, need);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (HasEnumNames<T>::value) {
            constexpr auto& names = EnumNames<T>::kNames;
            // Lambdas without captures convert to plain function pointers, so the slot carries the
            // type's knowledge without allocating. The slot itself lives only for the duration of
            // the Value call.
            EnumSlot slot{&value, [](const void* v) { return static_cast<int64_t>(*static_cast<const T*>(v)); },
                          [](void* v, int64_t n) { *static_cast<T*>(v) = static_cast<T>(n); }, names, std::size(names)};
            Value(key, slot, need);
        } else {
            EnumSlot slot{&value, [](const void* v) { return static_cast<int64_t>(*static_cast<const T*>(v)); },
                          [](void* v, int64_t n) { *static_cast<T*>(v) = static_cast<T>(n); }, nullptr, 0};
            Value(key, slot, need);
        }
    } else if constexpr (std::is_integral_v<T>) {
        // Starts from the current value, so a reader that leaves it alone changes nothing.
        int64_t wide = static_cast<int64_t>(value);
        Value(key, wide, need);
        if (IsReading()) {
            // Signed fields stop at their limits: 40000 read into an int16_t becomes 32767, and
            // -40000 becomes -32768.
            if (wide < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (std::is_signed_v<T> && wide > static_cast<int64_t>(std::numeric_limits<T>::max())))
                wide = std::clamp<int64_t>(wide, static_cast<int64_t>(std::numeric_limits<T>::min()),
                                           static_cast<int64_t>(std::numeric_limits<T>::max()));
            value = static_cast<T>(wide);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        // Converting a double outside float's range is undefined behaviour, hence the clamp: 1e39
        // becomes about 3.4e38. NaN passes through unchanged.
        double wide = value;
        Value(key, wide, need);
        // A number beyond the type's range reads as the range's end, as whole numbers do.
        if (IsReading())
            value = static_cast<T>(
                std::clamp<double>(wide, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        Value(key, value, need);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        Vec4 wide(value, 0, 0);
        Value(key, wide, 2, need);
        if (IsReading()) value = Vec2(wide);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        Vec4 wide(value, 0);
        Value(key, wide, 3, need);
        if (IsReading()) value = Vec3(wide);
    } else if constexpr (std::is_same_v<T, Vec4>) {
        Value(key, value, 4, need);
    } else if constexpr (std::is_same_v<T, Quat>) {
        // Rotations are written as Euler angles in degrees.
        Vec4 wide(ToEuler(value), 0);
        // Several sets of angles describe one rotation, so the angles written out may differ from
        // those read in. When reading, the quaternion is rebuilt from the angles even if they did
        // not change.
        Value(key, wide, 3, need);
        if (IsReading()) value = Euler(Vec3(wide));
    } else if constexpr (std::is_same_v<T, Color> || std::is_same_v<T, Curve> || std::is_same_v<T, OperationCall>) {
        Value(key, value, need);
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        // A target that derives from Object converts directly. Others, such as interfaces, need
        // dynamic_cast to cross to Object and back, which requires them to be polymorphic. Null
        // stays null in both directions.
        RefSlot slot{&value,
                     [](const void* r) -> Object* {
                         Target* target = static_cast<const T*>(r)->TryGet();
                         if constexpr (std::is_base_of_v<Object, Target>)
                             return target;
                         else
                             return dynamic_cast<Object*>(target);
                     },
                     [](void* r, Object* o) {
                         if constexpr (std::is_base_of_v<Object, Target>)
                             *static_cast<T*>(r) = T(static_cast<Target*>(o));
                         else
                             *static_cast<T*>(r) = T(dynamic_cast<Target*>(o));
                     },
                     [](Object* o) { return dynamic_cast<Target*>(o) != nullptr; },
                     ReadableName<Target>(),
                     RefKind<Target>()};
        Value(key, slot, need);
    } else if constexpr (IsVector<T>::value) {
        using Element = typename IsVector<T>::Element;
        ListSlot slot{&value, [](const void* l) { return static_cast<const T*>(l)->size(); },
                      [](void* l, size_t n) { static_cast<T*>(l)->resize(n); },
                      [](void* l, size_t i, Fields& f) {
                          // std::vector<bool> packs its bits and can't give out a bool&, so the
                          // element goes through a copy that is stored back when reading.
                          if constexpr (std::is_same_v<Element, bool>) {
                              bool element = (*static_cast<T*>(l))[i];
                              f.Visit("", element, Need::Required);
                              if (f.IsReading()) (*static_cast<T*>(l))[i] = element;
                          } else {
                              f.Visit("", (*static_cast<T*>(l))[i], Need::Required);
                          }
                      }};
        Value(key, slot, need);
    } else if constexpr (IsStringMap<T>::value) {
        // Elements are reached by key through operator[], so visiting a missing key inserts a
        // default value before it is filled.
        MapSlot slot{
            &value,
            [](const void* m, std::vector<std::string>& out) {
                for (const auto& [k, v] : *static_cast<const T*>(m)) out.push_back(k);
            },
            [](void* m, const std::string& k, Fields& f) { f.Visit("", (*static_cast<T*>(m))[k], Need::Required); }};
        Value(key, slot, need);
    } else if constexpr (IsDescribed<T>::value) {
        // Describe takes the struct as non-const even when it is only being written out, because
        // one function serves both directions.
        StructSlot slot{&value, [](void* v, Fields& f) { static_cast<T*>(v)->Describe(f); }};
        Value(key, slot, need);
    } else {
        // The condition depends on T, so it fails only when an unsupported type reaches this
        // branch; a plain `false` could reject the template before it is ever used.
        static_assert(sizeof(T) == 0, "this type cannot be a field: give it Describe(Fields&)");
    }
}

/// A content file that is wrong, named by file, object and field.
class ContentError : public std::runtime_error {
public:
    // `object` and `field` may be empty when the error concerns the file as a whole, as when a
    // scene is not a JSON object.
    ContentError(const std::string& file, const std::string& object, const std::string& field,
                 const std::string& message);
    const std::string& File() const { return _file; }
    const std::string& ObjectPath() const { return _object; }
    const std::string& Field() const { return _field; }

private:
    std::string _file, _object, _field;
};

}  // namespace engine
