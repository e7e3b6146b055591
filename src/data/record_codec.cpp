/*
 * Converts between described records and JSON or CBOR. A record's describe callback names its
 * fields to an engine::Fields visitor; Writer answers by building a JSON tree and Reader by
 * filling the fields from one, so a single description serves both directions. Both keep a stack
 * whose top is the node the next key refers to, pushed and popped around nested structs, list
 * elements and map entries. CBOR input passes a bounds-checking walk before the JSON library
 * decodes it, and input that does not fit is reported as RecordFormatError. The functions at the
 * end give JSON text for single values and object paths.
 */
#include "data/record_codec.h"

#include "engine/content/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace data {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Counts open lists and maps including the outermost map: a 16th level is accepted, a 17th
// refused.
constexpr int kMaxDepth = 16;
// Containers, keys and values count separately, so a map holding one number is 3 items. An item
// takes at least one byte, so input of up to 1048576 bytes cannot exceed this.
constexpr size_t kMaxItems = 1 << 20;

/// What is written for a number: the reader refuses what is not finite, so an infinity is written as the largest
/// number of its sign and "not a number" as 0.
double Savable(double value) {
    // Must come before the clamp: comparisons with NaN are false, so std::clamp would hand it back
    // unchanged.
    if (std::isnan(value)) return 0;
    return std::clamp(value, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

/// A finite number read into a single-precision place: beyond its range it reads as the range's end.
float Narrowed(double value) {
    // The clamp precedes the cast because converting a double outside float's range is undefined;
    // 1e300 becomes about 3.4e38. Callers test for finiteness first, since NaN would pass through.
    return static_cast<float>(
        std::clamp<double>(value, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()));
}

// A component yields its owner's path, so the result does not tell a component from its scene
// object. Null and objects of other kinds give an empty string.
std::string ObjectPath(engine::Object* object) {
    if (!object) return {};
    if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(object)) return sceneObject->Path();
    if (auto* component = dynamic_cast<engine::Component*>(object)) return component->Owner().Path();
    if (auto* asset = dynamic_cast<engine::Asset*>(object)) return asset->Path();
    return {};
}

// Keeps "no object" apart from "an object without a path": the first is written as null, the
// second as an empty string.
ordered_json ObjectJson(engine::Object* object) {
    std::string path = ObjectPath(object);
    return object ? ordered_json(path) : ordered_json(nullptr);
}

// Writes fields out as JSON members, in the order they are described.
class Writer final : public engine::Fields {
public:
    // Writer holds only pointers into the caller's tree, so the tree must outlive it.
    explicit Writer(ordered_json& out) { _stack.push_back(&out); }

    bool IsReading() const override { return false; }
    void Value(const char* key, bool& value, Need) override { Slot(key) = value; }
    void Value(const char* key, int64_t& value, Need) override { Slot(key) = value; }
    void Value(const char* key, double& value, Need) override { Slot(key) = Savable(value); }
    void Value(const char* key, std::string& value, Need) override { Slot(key) = value; }
    void Value(const char* key, engine::Vec4& value, int components, Need) override {
        ordered_json& slot = Slot(key);
        slot = ordered_json::array();
        // Only the leading components are written, so a two-part vector becomes [x, y]; the reader
        // demands exactly that length.
        for (int i = 0; i < components; ++i) slot.push_back(Savable(value[i]));
    }
    void Value(const char* key, engine::Color& value, Need) override {
        Slot(key) = {
            {"r", Savable(value.r)}, {"g", Savable(value.g)}, {"b", Savable(value.b)}, {"a", Savable(value.a)}};
    }
    // Each key becomes a row of four numbers. Curves, operation calls and references can be
    // written, but Reader refuses them when present, so a record meant to be loaded must not write
    // one.
    void Value(const char* key, engine::Curve& value, Need) override {
        ordered_json& slot = Slot(key);
        slot = ordered_json::array();
        for (const engine::CurveKey& k : value.Keys()) slot.push_back({k.time, k.value, k.inTangent, k.outTangent});
    }
    void Value(const char* key, engine::OperationCall& value, Need) override { Slot(key) = value.name; }
    void Value(const char* key, const RefSlot& slot, Need) override { Slot(key) = ObjectJson(slot.get(slot.ref)); }
    void Value(const char* key, const StructSlot& slot, Need) override {
        ordered_json& node = Slot(key);
        node = ordered_json::object();
        _stack.push_back(&node);
        slot.describe(slot.value, *this);
        _stack.pop_back();
    }
    void Value(const char* key, const ListSlot& slot, Need) override {
        ordered_json& node = Slot(key);
        node = ordered_json::array();
        size_t count = slot.size(slot.list);
        for (size_t i = 0; i < count; ++i) {
            // The null is a placeholder: a value described with an empty key replaces it, while a
            // first named member turns it into an object. Its pointer is popped before the next
            // push_back, which may move the elements.
            node.push_back(nullptr);
            _stack.push_back(&node.back());
            slot.element(slot.list, i, *this);
            _stack.pop_back();
        }
    }
    void Value(const char* key, const MapSlot& slot, Need) override {
        ordered_json& node = Slot(key);
        node = ordered_json::object();
        std::vector<std::string> keys;
        slot.keys(slot.map, keys);
        for (const std::string& name : keys) {
            _stack.push_back(&node[name]);
            slot.element(slot.map, name, *this);
            _stack.pop_back();
        }
    }
    void Value(const char* key, const EnumSlot& slot, Need) override {
        int64_t number = slot.get(slot.value);
        // The number serves as the index into names: with names {A, B}, 1 is written as "B", while
        // -1 or 5 is written as the bare number.
        if (slot.names && number >= 0 && static_cast<size_t>(number) < slot.count)
            Slot(key) = std::string(slot.names[number]);
        else
            Slot(key) = number;
    }

private:
    // An empty or null key means the current node itself, which lets a list element or map entry
    // that is a plain value write itself in place. Use the reference before adding another member
    // to the same node: ordered_json keeps members in a vector, and growth can move them.
    ordered_json& Slot(const char* key) {
        ordered_json& top = *_stack.back();
        if (!key || !*key) return top;
        return top[key];
    }
    std::vector<ordered_json*> _stack;
};

// Fills fields from JSON members by name. What is absent keeps its value; what is present must fit.
class Reader final : public engine::Fields {
public:
    // The empty path marks the root, so member names in messages start without a dot. The document
    // must outlive the reader.
    explicit Reader(const json& in) { _stack.push_back({&in, ""}); }

    bool IsReading() const override { return true; }
    void Value(const char* key, bool& value, Need) override {
        if (const json* node = Find(key)) value = Check(key, *node, node->is_boolean(), "true or false").get<bool>();
    }
    void Value(const char* key, int64_t& value, Need) override {
        const json* node = Find(key);
        if (!node) return;
        // The library holds non-negative whole numbers as unsigned; without this test
        // 9223372036854775808 would turn negative when fetched as int64_t.
        if (node->is_number_unsigned() && node->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
            Fail(key, "a whole number beyond the 64-bit range");
        value = Check(key, *node, node->is_number_integer(), "a whole number").get<int64_t>();
    }
    void Value(const char* key, double& value, Need) override {
        const json* node = Find(key);
        if (!node) return;
        // Whole numbers fit here too, so 5 reads as 5.0.
        double read = Check(key, *node, node->is_number(), "a number").get<double>();
        if (!std::isfinite(read)) Fail(key, "a number that is not finite");
        value = read;
    }
    void Value(const char* key, std::string& value, Need) override {
        if (const json* node = Find(key)) value = Check(key, *node, node->is_string(), "a text").get<std::string>();
    }
    void Value(const char* key, engine::Vec4& value, int components, Need) override {
        const json* node = Find(key);
        if (!node) return;
        Check(key, *node, node->is_array() && node->size() == static_cast<size_t>(components), "a vector");
        // Filled as a local so that a bad component leaves the field as it was. Components past
        // the expected count end up as 0 in the field.
        engine::Vec4 read(0.0f);
        for (int i = 0; i < components; ++i) {
            const json& part = (*node)[static_cast<size_t>(i)];
            if (!part.is_number() || !std::isfinite(part.get<double>())) Fail(key, "a vector of finite numbers");
            read[i] = Narrowed(part.get<double>());
        }
        value = read;
    }
    void Value(const char* key, engine::Color& value, Need) override {
        const json* node = Find(key);
        if (!node) return;
        Check(key, *node, node->is_object(), "a colour");
        // All four channels are required and other members are ignored. The field is assigned only
        // after the last channel has passed.
        engine::Color read;
        float* channels[] = {&read.r, &read.g, &read.b, &read.a};
        const char* names[] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i) {
            auto found = node->find(names[i]);
            if (found == node->end() || !found->is_number() || !std::isfinite(found->get<double>()))
                Fail(key, "a colour with numbers r, g, b and a");
            *channels[i] = Narrowed(found->get<double>());
        }
        value = read;
    }
    // An absent key passes, so a description shared with Writer may name such a field as long as
    // the input lacks it.
    void Value(const char* key, engine::Curve&, Need) override {
        if (Find(key)) Fail(key, "a kind of value that saved records do not hold");
    }
    void Value(const char* key, engine::OperationCall&, Need) override {
        if (Find(key)) Fail(key, "a kind of value that saved records do not hold");
    }
    void Value(const char* key, const RefSlot&, Need) override {
        if (Find(key)) Fail(key, "a kind of value that saved records do not hold");
    }
    void Value(const char* key, const StructSlot& slot, Need) override {
        const json* node = Find(key);
        if (!node) return;
        // The node's type is not checked here, because a struct that describes itself under an
        // empty key may be a list or a map. Find refuses a non-object once a named member is
        // sought in it.
        Push(*node, key);
        slot.describe(slot.value, *this);
        Pop();
    }
    void Value(const char* key, const ListSlot& slot, Need) override {
        const json* node = Find(key);
        if (!node) return;
        Check(key, *node, node->is_array(), "a list");
        // Comes before the elements are read, so that each index handed to element has a place in
        // the list.
        slot.resize(slot.list, node->size());
        for (size_t i = 0; i < node->size(); ++i) {
            // The index becomes part of the path, so trouble in the third element of Items is
            // reported under Items.2.
            Push((*node)[i], std::to_string(i).c_str());
            slot.element(slot.list, i, *this);
            Pop();
        }
    }
    void Value(const char* key, const MapSlot& slot, Need) override {
        const json* node = Find(key);
        if (!node) return;
        Check(key, *node, node->is_object(), "a map");
        // Saved names alone drive the loop; entries the map already holds under other names are
        // not visited.
        for (const auto& [name, element] : node->items()) {
            Push(element, name.c_str());
            slot.element(slot.map, name, *this);
            Pop();
        }
    }
    void Value(const char* key, const EnumSlot& slot, Need) override {
        const json* node = Find(key);
        if (!node) return;
        if (node->is_string() && slot.names) {
            const std::string& name = node->get_ref<const std::string&>();
            // The match is exact and its index becomes the value: with names {A, B}, "B" sets 1.
            for (size_t i = 0; i < slot.count; ++i)
                if (slot.names[i] == name) {
                    slot.set(slot.value, static_cast<int64_t>(i));
                    return;
                }
            Fail(key, "'" + name + "', which is no value of its kind");
        }
        if (node->is_number_integer() && !node->is_number_unsigned()) {
            int64_t number = node->get<int64_t>();
            if (slot.names && (number < 0 || static_cast<size_t>(number) >= slot.count))
                Fail(key, "the value " + std::to_string(number) + ", which is out of range");
            slot.set(slot.value, number);
            return;
        }
        if (node->is_number_unsigned() && slot.names && node->get<uint64_t>() < slot.count) {
            slot.set(slot.value, static_cast<int64_t>(node->get<uint64_t>()));
            return;
        }
        Fail(key, "a name or number of its kind");
    }

private:
    struct Level {
        const json* node;
        std::string path;
    };

    // A record that describes itself as a list or map reads the value at its own place (key "").
    const json* Find(const char* key) const {
        const json& top = *_stack.back().node;
        if (!key || !*key) return &top;
        // Fails with an empty key so that the message names the container of the wrong type, not
        // the member sought inside it.
        if (!top.is_object()) Fail("", std::string(top.type_name()) + " where it should hold a record");
        auto found = top.find(key);
        // Null means absent, and callers then keep the field's value. A member stored as JSON null
        // is found, so the type check of a plain value refuses it.
        return found == top.end() ? nullptr : &*found;
    }
    // Path Items.2 and key Count give Items.2.Count; an empty key gives the path of the current
    // node.
    std::string Member(const char* key) const {
        const std::string& path = _stack.back().path;
        if (!key || !*key) return path;
        return path.empty() ? key : path + "." + key;
    }
    [[noreturn]] void Fail(const char* key, const std::string& what) const {
        throw RecordFormatError("member '" + Member(key) + "' holds " + what);
    }
    const json& Check(const char* key, const json& node, bool fits, const char* expected) const {
        if (!fits) Fail(key, std::string(node.type_name()) + " where it should hold " + expected);
        return node;
    }
    // Member runs before the new level is added, so it extends the parent's path. The level owns
    // its path text, so key may point into a temporary.
    void Push(const json& node, const char* key) { _stack.push_back({&node, Member(key)}); }
    void Pop() { _stack.pop_back(); }

    std::vector<Level> _stack;
};

// Walks CBOR bytes without building anything: definite lengths only, each within the bytes left, nesting and
// item count bounded, exactly one item that is a map. Only what RecordToCbor writes is accepted.
void CheckCbor(std::string_view bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // The position at never passes size, which keeps each later size - at from wrapping.
    size_t size = bytes.size(), at = 0, items = 0;
    auto fail = [](const std::string& what) { throw RecordFormatError("the record's encoding is broken: " + what); };
    auto argument = [&](uint8_t info) -> uint64_t {
        // Values below 24 sit in the head byte itself; 24 to 27 announce 1, 2, 4 or 8 big-endian
        // bytes, so hex 19 01 00 is 256. Other forms, among them the indefinite length 31, get
        // width 0 and are refused.
        if (info < 24) return info;
        int width = info == 24 ? 1 : info == 25 ? 2 : info == 26 ? 4 : info == 27 ? 8 : 0;
        if (width == 0) fail("an unsupported length form");
        if (size - at < static_cast<size_t>(width)) fail("it ends inside a length");
        uint64_t value = 0;
        for (int i = 0; i < width; ++i) value = value << 8 | data[at++];
        return value;
    };
    std::vector<uint64_t> open;  // items still due in each open list or map
    if (size == 0) fail("it is empty");
    bool first = true;
    // The body runs once before open is tested, since it starts empty. For hex A1 61 61 01, a map
    // from "a" to 1, the map opens with 2 items due, the text leaves 1 and the number 0; the map
    // then closes and the loop ends at byte 4 of 4.
    do {
        if (at >= size) fail("it ends early");
        if (++items > kMaxItems) fail("it holds too many items");
        uint8_t head = data[at++];
        uint8_t major = head >> 5, info = head & 31;
        if (first && major != 5) fail("it is not a map of members");
        first = false;
        // Charges the item to its parent before the item can open a list or map of its own, as
        // back() would then be the child.
        if (!open.empty()) --open.back();
        switch (major) {
            case 0:
            case 1: argument(info); break;
            case 3: {
                uint64_t length = argument(info);
                // Compares with the bytes left instead of adding length to at, a sum that a huge
                // length could wrap.
                if (length > size - at) fail("a text runs past the end");
                at += static_cast<size_t>(length);
                break;
            }
            case 4:
            case 5: {
                uint64_t count = argument(info);
                // A map pair is two items. Doubling wraps for counts of 2^63 or more, so the next
                // test looks at count as well as due. Each due item needs at least one byte, which
                // bounds due by the bytes left.
                uint64_t due = major == 5 ? count * 2 : count;
                if (count > size || due > size - at) fail("a list or map is longer than the bytes left");
                if (open.size() >= static_cast<size_t>(kMaxDepth)) fail("it is nested too deeply");
                open.push_back(due);
                break;
            }
            case 7:
                // These are false, true and null; 25 to 27 below are floats of 2, 4 and 8 bytes,
                // whose bytes argument skips.
                if (info == 20 || info == 21 || info == 22) break;
                if (info == 25 || info == 26 || info == 27) {
                    argument(info);
                    break;
                }
                fail("an unsupported simple value");
                break;
            default: fail("an unsupported kind of item");
        }
        while (!open.empty() && open.back() == 0) open.pop_back();
    } while (!open.empty());
    if (at != size) fail("bytes follow the record");
}

}  // namespace

std::string RecordToJson(RecordView record) {
    ordered_json out = ordered_json::object();
    Writer writer(out);
    record.describe(record.record, writer);
    // Gives compact text on one line. The replace handler substitutes invalid UTF-8, where the
    // default handler would throw.
    return out.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string RecordToCbor(RecordView record) {
    ordered_json out = ordered_json::object();
    Writer writer(out);
    record.describe(record.record, writer);
    std::vector<uint8_t> bytes = ordered_json::to_cbor(out);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::string> RecordFromCbor(std::string_view bytes, RecordView record) {
    // Comes first so that the library, which decodes nested items by recursion, sees only input
    // within the depth and item bounds.
    CheckCbor(bytes);
    json document;
    try {
        document = json::from_cbor(bytes.begin(), bytes.end());
    } catch (const json::exception& error) {
        // Turns the library's exception into the one type callers get for broken input.
        throw RecordFormatError(std::string("the record's encoding is broken: ") + error.what());
    }
    std::vector<std::string> members;
    // Collects outermost names only, sorted because json keeps its objects sorted. Names the
    // record does not describe are listed too, though Reader never looks them up.
    for (const auto& [name, value] : document.items()) members.push_back(name);
    Reader reader(document);
    // A throw partway leaves earlier members already changed, so a caller that must keep its old
    // values should read into a fresh record.
    record.describe(record.record, reader);
    return members;
}

void RecordFromJson(std::string_view text, RecordView record) {
    // The false argument makes a syntax error come back as a discarded value instead of an
    // exception, hence the test that follows.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) throw RecordFormatError("the text is not JSON");
    if (!document.is_object()) throw RecordFormatError("the text is not an object of members");
    Reader reader(document);
    record.describe(record.record, reader);
}

std::string JsonText(bool value) {
    return value ? "true" : "false";
}
std::string JsonText(int64_t value) {
    return std::to_string(value);
}
std::string JsonText(double value) {
    // The digits read back to the same double, so 0.1 stays 0.1. Infinity and NaN come out as null
    // here, unlike in records, where Savable replaces them.
    return json(value).dump();
}
std::string JsonText(std::string_view value) {
    // The library adds the quotes and escapes, so a"b becomes "a\"b".
    return json(std::string(value)).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string ObjectPathOf(engine::ObjectId id) {
    engine::Object* object = engine::ObjectTable::Find(id);
    // An object that is being destroyed counts as gone. An empty result can also mean a live
    // object of a kind without a path.
    return object && !object->IsDestroying() ? ObjectPath(object) : std::string();
}

std::string JsonTextOfObject(engine::ObjectId id) {
    engine::Object* object = engine::ObjectTable::Find(id);
    if (!object || object->IsDestroying()) return "null";
    // A live object of a kind without a path gives a pair of quotes here, not null.
    return JsonText(ObjectPath(object));
}

}  // namespace data
