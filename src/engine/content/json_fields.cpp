/*
 * Reads described fields from JSON and writes them back through one overloaded call, Value.
 * Reading keeps a stack of levels, each with a JSON node, the field path that led to it and the
 * keys taken so far; structs, lists and maps push a level, hand the reader to the slot's callback
 * and pop again. Writing keeps a similar stack of pointers to the JSON values being filled. A null
 * or empty key means the node on top of the stack itself, so a list or map element can be a plain
 * value. Bad input is thrown as ContentError with its field path, while references to scene
 * objects by path are queued for binding later.
 */
#include "engine/content/json_fields.h"

#include "engine/content/resources.h"
#include "engine/content/types.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

using nlohmann::json;

namespace {

// Shows the JSON type and at most 60 characters of the value, so that a large object cannot flood
// a message: a dump of 80 characters is cut to 57 plus three dots.
std::string Describe(const json& value) {
    std::string text = value.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return std::string(value.type_name()) + " " + text;
}

// Writes to the output only on success, so a malformed text leaves the caller's colour as it was.
bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // The length check allows at most eight digits, which fill these 32 bits exactly, so the sum
    // cannot overflow.
    uint32_t digits = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        int v = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (v < 0) return false;
        digits = digits * 16 + static_cast<uint32_t>(v);
    }
    if (text.size() == 7) {
        out = Color::Hex(digits);
    } else {
        // With eight digits the lowest byte is alpha: "#ff800080" splits into 0xff8000 and 0x80,
        // an alpha of 128/255, about 0.5.
        out = Color::Hex(digits >> 8, static_cast<float>(digits & 0xff) / 255.0f);
    }
    return true;
}

}  // namespace

json ParseJson(const std::string& text, const std::string& file) {
    try {
        return json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& error) {
        // The library counts bytes from 1 and reports one past the end when the text stops too
        // early, hence the clamp.
        size_t offset = std::min<size_t>(error.byte, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < offset; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw ContentError(file, "", "",
                           "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
    }
}

// ---- Reader ----

JsonReader::JsonReader(const json& node, const ReadPlace& place, bool partial) : _place(place), _partial(partial) {
    // The root level has an empty field path. Levels hold pointers to nodes, so the JSON passed in
    // must outlive the reader and stay unchanged while it is used.
    _levels.push_back({&node, "", {}});
}

// Joins the current level's path and the key with a dot: inside "waves[2]", the key "count" gives
// "waves[2].count". An empty key gives the level's own path.
std::string JsonReader::FieldName(const char* key) const {
    const std::string& prefix = _levels.back().field;
    if (!key || !*key) return prefix;
    return prefix.empty() ? key : prefix + "." + key;
}

void JsonReader::Fail(const char* key, const std::string& message) const {
    throw ContentError(_place.file, _place.object, FieldName(key), message);
}

// Returns null only when the key is absent and that is allowed, and callers then leave their value
// untouched, which is how defaults survive. A JSON null does count as present and comes back as a
// node.
const json* JsonReader::Find(const char* key, Need need) {
    Level& level = _levels.back();
    // This comes before the object check because the current node may be a number, text or list
    // when it is read as a value itself.
    if (!key || !*key) return level.node;
    if (!level.node->is_object()) Fail(nullptr, "expected an object, got " + Describe(*level.node));
    auto found = level.node->find(key);
    if (found == level.node->end()) {
        if (need == Need::Required && !_partial) Fail(key, "missing required field");
        return nullptr;
    }
    // Recorded before the caller checks the type; CheckUnknownKeys later compares the object's
    // keys with this list.
    level.used.emplace_back(key);
    return &*found;
}

// The name is built while the parent is still on top of the stack, so it extends the parent's
// path.
void JsonReader::Push(const json& node, const char* key) {
    _levels.push_back({&node, FieldName(key), {}});
}

void JsonReader::Pop() {
    _levels.pop_back();
}

// Call it after the fields of the current level have been read, since a key not yet asked for
// looks the same as an unknown one. Levels that are not objects have no keys to check and pass.
void JsonReader::CheckUnknownKeys(std::initializer_list<const char*> ignored) {
    const Level& level = _levels.back();
    if (!level.node->is_object()) return;
    for (const auto& [key, value] : level.node->items()) {
        if (std::find(level.used.begin(), level.used.end(), key) != level.used.end()) continue;
        // The capture is written as an initialiser because C++17 lambdas cannot capture a
        // structured binding directly. Comparing a std::string with the pointer compares the text,
        // not addresses.
        if (std::any_of(ignored.begin(), ignored.end(), [&key = key](const char* i) { return key == i; })) continue;
        Fail(key.c_str(), "unknown key");
    }
}

void JsonReader::Value(const char* key, bool& value, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    // Numbers are not converted: 0 and 1 are refused here.
    if (!node->is_boolean()) Fail(key, "expected true or false, got " + Describe(*node));
    value = node->get<bool>();
}

void JsonReader::Value(const char* key, int64_t& value, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    if (node->is_number_integer() || node->is_number_unsigned()) {
        value = node->get<int64_t>();
    } else if (node->is_number_float() && std::isfinite(node->get<double>()) &&
               std::floor(node->get<double>()) == node->get<double>() && std::abs(node->get<double>()) < 9e18) {
        value = static_cast<int64_t>(node->get<double>());
    } else {
        Fail(key, "expected a whole number, got " + Describe(*node));
    }
}

void JsonReader::Value(const char* key, double& value, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    if (!node->is_number()) Fail(key, "expected a number, got " + Describe(*node));
    value = node->get<double>();
}

void JsonReader::Value(const char* key, std::string& value, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    if (!node->is_string()) Fail(key, "expected a text, got " + Describe(*node));
    value = node->get<std::string>();
}

void JsonReader::Value(const char* key, Vec4& value, int components, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    // A single number is spread over the components: 2 with three components sets the first three
    // to 2 and leaves the fourth alone.
    if (node->is_number()) {
        float uniform = node->get<float>();
        for (int i = 0; i < components; ++i) value[i] = uniform;
        return;
    }
    // The count must match exactly; a shorter list is not filled up and a longer one is not cut.
    if (!node->is_array() || node->size() != static_cast<size_t>(components))
        Fail(key, "expected " + std::to_string(components) + " numbers, got " + Describe(*node));
    for (int i = 0; i < components; ++i) {
        const json& element = (*node)[static_cast<size_t>(i)];
        if (!element.is_number()) Fail(key, "expected numbers, got " + Describe(*node));
        value[i] = element.get<float>();
    }
}

void JsonReader::Value(const char* key, Color& value, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    if (node->is_string()) {
        if (!ParseHexColor(node->get<std::string>(), value))
            Fail(key, "expected a colour as \"#rrggbb\" or \"#rrggbbaa\", got " + Describe(*node));
        return;
    }
    // Three numbers mean an opaque colour, with alpha set to 1. The numbers are stored as written,
    // without scaling or a range check.
    if (node->is_array() && (node->size() == 3 || node->size() == 4) &&
        std::all_of(node->begin(), node->end(), [](const json& e) { return e.is_number(); })) {
        value = {(*node)[0].get<float>(), (*node)[1].get<float>(), (*node)[2].get<float>(),
                 node->size() == 4 ? (*node)[3].get<float>() : 1.0f};
        return;
    }
    Fail(key, "expected a colour, got " + Describe(*node));
}

void JsonReader::Value(const char* key, Curve& value, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    // An object describes a whole curve by a preset and its two end points, while a list gives the
    // keys one by one.
    if (node->is_object()) {
        std::string preset = node->value("preset", "");
        auto point = [&](const char* name) {
            auto found = node->find(name);
            if (found == node->end() || !found->is_array() || found->size() != 2)
                Fail(key, std::string("curve needs \"") + name + "\": [time, value]");
            return Vec2((*found)[0].get<float>(), (*found)[1].get<float>());
        };
        // Both points are fetched before the preset name is looked at, so a missing point is
        // reported ahead of a wrong preset.
        Vec2 from = point("from"), to = point("to");
        if (preset == "linear")
            value = Curve::Linear(from.x, from.y, to.x, to.y);
        else if (preset == "easeInOut")
            value = Curve::EaseInOut(from.x, from.y, to.x, to.y);
        else
            Fail(key, "curve preset must be \"linear\" or \"easeInOut\"");
        return;
    }
    if (!node->is_array()) Fail(key, "expected a curve, got " + Describe(*node));
    std::vector<CurveKey> keys;
    for (const json& k : *node) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
            !std::all_of(k.begin(), k.end(), [](const json& e) { return e.is_number(); }))
            Fail(key, "a curve key is [time, value] or [time, value, in, out], not " + Describe(k));
        // A key of two numbers gets zero tangents: [0.5, 2] becomes time 0.5, value 2, in 0, out
        // 0.
        keys.push_back({k[0].get<float>(), k[1].get<float>(), k.size() == 4 ? k[2].get<float>() : 0.0f,
                        k.size() == 4 ? k[3].get<float>() : 0.0f});
    }
    value = Curve(std::move(keys));
}

void JsonReader::Value(const char* key, OperationCall& value, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    // Three forms are accepted: null clears the call, a text is just the operation's name, and an
    // object gives "op" with an optional "arg".
    if (node->is_null()) {
        value = {};
        return;
    }
    const json* name = node;
    const json* argument = nullptr;
    if (node->is_object()) {
        auto op = node->find("op");
        if (op == node->end()) Fail(key, "an operation needs \"op\"");
        name = &*op;
        auto arg = node->find("arg");
        if (arg != node->end()) argument = &*arg;
        // No level is pushed for this object, so CheckUnknownKeys would not see its keys and they
        // are checked here.
        for (const auto& [k, v] : node->items())
            if (k != "op" && k != "arg") Fail(key, "unknown key '" + k + "' in an operation");
    }
    if (!name->is_string()) Fail(key, "expected an operation name, got " + Describe(*name));
    std::string opName = name->get<std::string>();
    // The name must be registered by the time the content is read, so operations have to be added
    // before any content that uses them.
    if (!Operations::Has(opName)) Fail(key, "no operation named '" + opName + "'");
    value.name = opName;
    // Resets the argument first, so that one held from before does not survive when "arg" is
    // absent or null.
    value.argument = std::monostate{};
    if (argument) {
        // Every number is stored as a double, so a handler given "arg": 3 receives 3.0 and not an
        // integer.
        if (argument->is_boolean())
            value.argument = argument->get<bool>();
        else if (argument->is_number())
            value.argument = argument->get<double>();
        else if (argument->is_string())
            value.argument = argument->get<std::string>();
        else if (!argument->is_null())
            Fail(key, "an operation's argument is a number, text or true/false");
    }
}

void JsonReader::Value(const char* key, const RefSlot& slot, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    // An explicit null clears the reference, unlike a missing key, which leaves it as it was.
    if (node->is_null()) {
        slot.set(slot.ref, nullptr);
        return;
    }
    if (!node->is_string()) Fail(key, "expected a reference as a path, got " + Describe(*node));
    std::string path = node->get<std::string>();
    if (slot.kind == RefSlot::Kind::Asset) {
        Asset* asset = nullptr;
        try {
            // Assets are loaded at once, which can bring in further assets while this one is being
            // read. A failure is thrown again under this field, so the message names both the
            // place that asked and the cause.
            asset = &Resources::LoadAsset(path);
        } catch (const ContentError& error) {
            Fail(key, std::string("asset '") + path + "' failed: " + error.what());
        }
        if (!slot.accepts(asset)) Fail(key, "asset '" + path + "' is of the wrong type");
        slot.set(slot.ref, asset);
        return;
    }
    if (!path.empty() && path[0] == '#') {
        // An object outside a cloned tree, by id.
        unsigned slotNumber = 0, generation = 0;
        // Reads the form the writer produces: "#12:3" is slot 12, generation 3. Both numbers must
        // be found.
        if (std::sscanf(path.c_str(), "#%u:%u", &slotNumber, &generation) != 2)
            Fail(key, "bad object id '" + path + "'");
        Object* object = ObjectTable::Find({slotNumber, generation});
        // An object that is gone or not accepted by the slot becomes null rather than an error,
        // unlike an asset of the wrong type.
        slot.set(slot.ref, object && slot.accepts(object) ? object : nullptr);
        return;
    }
    // Without a list to queue into, the reference could not be bound later. Resources::LoadAsset
    // passes none, so asset files cannot point at scene objects.
    if (!_place.refs) Fail(key, "references to scene objects are not allowed here");
    // The target may not exist yet, so only the path is kept. File, object and field name are
    // copied along, so the place can still be named after the reader is gone.
    _place.refs->push_back({slot, path, _place.context, _place.file, _place.object, FieldName(key)});
}

void JsonReader::Value(const char* key, const StructSlot& slot, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    if (!node->is_object()) Fail(key, "expected an object, got " + Describe(*node));
    Push(*node, key);
    // The callback calls Value on this same reader, which now looks into the nested object. The
    // key check has to come before Pop, as it inspects the top level.
    slot.describe(slot.value, *this);
    CheckUnknownKeys();
    Pop();
}

void JsonReader::Value(const char* key, const ListSlot& slot, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    if (!node->is_array()) Fail(key, "expected a list, got " + Describe(*node));
    // Sized before the loop, so that each element exists when its callback is given the index.
    slot.resize(slot.list, node->size());
    std::string base = FieldName(key);
    for (size_t i = 0; i < node->size(); ++i) {
        // Pushed by hand because Push would join with a dot. The second entry of "waves" is named
        // "waves[1]", and a list inside it read with an empty key continues as "waves[1][0]".
        _levels.push_back({&(*node)[i], base + "[" + std::to_string(i) + "]", {}});
        slot.element(slot.list, i, *this);
        Pop();
    }
}

void JsonReader::Value(const char* key, const MapSlot& slot, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    if (!node->is_object()) Fail(key, "expected an object of named entries, got " + Describe(*node));
    std::string base = FieldName(key);
    // Entries are handed over by name, one at a time. The map is not cleared here, so what becomes
    // of entries the JSON does not mention is up to the slot.
    for (const auto& [name, element] : node->items()) {
        _levels.push_back({&element, base + "." + name, {}});
        slot.element(slot.map, name, *this);
        Pop();
    }
}

void JsonReader::Value(const char* key, const EnumSlot& slot, Need need) {
    const json* node = Find(key, need);
    if (!node) return;
    if (node->is_string() && slot.names) {
        std::string name = node->get<std::string>();
        // The position in the name table is the value: with names "a", "b", "c", the text "b" sets
        // 1.
        for (size_t i = 0; i < slot.count; ++i)
            if (slot.names[i] == name) {
                slot.set(slot.value, static_cast<int64_t>(i));
                return;
            }
        std::string options;
        for (size_t i = 0; i < slot.count; ++i) options += (i ? ", " : "") + std::string(slot.names[i]);
        Fail(key, "'" + name + "' is none of: " + options);
    }
    if (node->is_number_integer()) {
        int64_t number = node->get<int64_t>();
        // Numbers are accepted too, but must fall within the name table when there is one. Without
        // names any integer goes through.
        if (slot.names && (number < 0 || static_cast<size_t>(number) >= slot.count))
            Fail(key, "value " + std::to_string(number) + " is out of range");
        slot.set(slot.value, number);
        return;
    }
    Fail(key, "expected a name, got " + Describe(*node));
}

// ---- Writer ----

JsonWriter::JsonWriter(json& out, const std::unordered_map<const Object*, std::string>* treeIndex)
    : _treeIndex(treeIndex) {
    // Replaces whatever the output held. Its address stays on the stack, so it must outlive the
    // writer.
    out = json::object();
    _stack.push_back(&out);
}

// Asking for a key creates it. On a null value, such as a fresh list element, the first key also
// turns that value into an object.
json& JsonWriter::Slot(const char* key) {
    json& top = *_stack.back();
    if (!key || !*key) return top;
    return top[key];
}

void JsonWriter::Value(const char* key, bool& value, Need) {
    Slot(key) = value;
}
void JsonWriter::Value(const char* key, int64_t& value, Need) {
    Slot(key) = value;
}
void JsonWriter::Value(const char* key, double& value, Need) {
    Slot(key) = value;
}
void JsonWriter::Value(const char* key, std::string& value, Need) {
    Slot(key) = value;
}

void JsonWriter::Value(const char* key, Vec4& value, int components, Need) {
    json array = json::array();
    for (int i = 0; i < components; ++i) array.push_back(value[i]);
    Slot(key) = std::move(array);
}

void JsonWriter::Value(const char* key, Color& value, Need) {
    // All four components are written as plain numbers, which the reader accepts as a list, so
    // nothing is rounded to hex digits.
    Slot(key) = {value.r, value.g, value.b, value.a};
}

void JsonWriter::Value(const char* key, Curve& value, Need) {
    json array = json::array();
    // Each key is written with both tangents, so a curve read from a preset comes back as a list
    // of keys.
    for (const CurveKey& k : value.Keys()) array.push_back({k.time, k.value, k.inTangent, k.outTangent});
    Slot(key) = std::move(array);
}

void JsonWriter::Value(const char* key, OperationCall& value, Need) {
    if (!value.IsSet()) {
        Slot(key) = nullptr;
        return;
    }
    json call = {{"op", value.name}};
    std::visit(
        [&call](const auto& argument) {
            using A = std::decay_t<decltype(argument)>;
            // With no argument "arg" is left out, and the reader then resets the argument to
            // empty.
            if constexpr (!std::is_same_v<A, std::monostate>) call["arg"] = argument;
        },
        value.argument);
    Slot(key) = std::move(call);
}

void JsonWriter::Value(const char* key, const RefSlot& slot, Need) {
    Object* object = slot.get(slot.ref);
    if (!object) {
        Slot(key) = nullptr;
        return;
    }
    // Tested before the tree index: an asset is written by its path, so a copy refers to the same
    // shared asset.
    if (auto* asset = dynamic_cast<Asset*>(object)) {
        Slot(key) = asset->Path();
        return;
    }
    // An object inside the tree is written by its index path, so a copy can point at its own
    // counterpart. Without an index, or for an object outside it, the id below is used.
    if (_treeIndex) {
        auto found = _treeIndex->find(object);
        if (found != _treeIndex->end()) {
            Slot(key) = found->second;
            return;
        }
    }
    ObjectId id = object->Id();
    Slot(key) = "#" + std::to_string(id.slot) + ":" + std::to_string(id.generation);
}

void JsonWriter::Value(const char* key, const StructSlot& slot, Need) {
    json& target = Slot(key);
    target = json::object();
    _stack.push_back(&target);
    slot.describe(slot.value, *this);
    _stack.pop_back();
}

void JsonWriter::Value(const char* key, const ListSlot& slot, Need) {
    json& target = Slot(key);
    target = json::array();
    size_t size = slot.size(slot.list);
    for (size_t i = 0; i < size; ++i) {
        // The null holds the place until the callback fills it. Growing the array may move its
        // elements, so the pointer is taken after push_back and dropped before the next one.
        target.push_back(nullptr);
        _stack.push_back(&target.back());
        slot.element(slot.list, i, *this);
        _stack.pop_back();
    }
}

void JsonWriter::Value(const char* key, const MapSlot& slot, Need) {
    json& target = Slot(key);
    target = json::object();
    std::vector<std::string> keys;
    slot.keys(slot.map, keys);
    for (const std::string& name : keys) {
        _stack.push_back(&target[name]);
        slot.element(slot.map, name, *this);
        _stack.pop_back();
    }
}

void JsonWriter::Value(const char* key, const EnumSlot& slot, Need) {
    int64_t number = slot.get(slot.value);
    // Written by name when the value has one, otherwise as the bare number.
    if (slot.names && number >= 0 && static_cast<size_t>(number) < slot.count)
        Slot(key) = std::string(slot.names[number]);
    else
        Slot(key) = number;
}

}  // namespace engine
