#pragma once

// Reading and writing fields as JSON. Internal to the content module: only its .cpp files include this.

#include "engine/content/fields.h"

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

/// A reference found while reading, bound once the whole tree stands.
struct PendingRef {
    Fields::RefSlot slot;
    std::string path;
    SceneObject* context;  ///< paths are relative to this object; null: from the top of the scene
    std::string file, object, field;
};

/// Where a reader is, for messages and for references.
struct ReadPlace {
    std::string file;
    std::string object;
    SceneObject* context = nullptr;
    std::vector<PendingRef>* refs = nullptr;
    /// Objects of a tree being cloned, by the index path the writer gave them.
    const std::unordered_map<std::string, SceneObject*>* clonedObjects = nullptr;
};

/// Fills fields from a JSON object. Unknown keys, wrong types and missing required fields throw ContentError.
/// A partial reader (overrides) sets only the keys present.
class JsonReader final : public Fields {
public:
    JsonReader(const nlohmann::json& node, const ReadPlace& place, bool partial = false);

    bool IsReading() const override { return true; }
    /// Throws for any key of the current object that no field took, apart from `ignored`.
    void CheckUnknownKeys(std::initializer_list<const char*> ignored = {});

    void Value(const char* key, bool& value, Need need) override;
    void Value(const char* key, int64_t& value, Need need) override;
    void Value(const char* key, double& value, Need need) override;
    void Value(const char* key, std::string& value, Need need) override;
    void Value(const char* key, Vec4& value, int components, Need need) override;
    void Value(const char* key, Color& value, Need need) override;
    void Value(const char* key, Curve& value, Need need) override;
    void Value(const char* key, OperationCall& value, Need need) override;
    void Value(const char* key, const RefSlot& slot, Need need) override;
    void Value(const char* key, const StructSlot& slot, Need need) override;
    void Value(const char* key, const ListSlot& slot, Need need) override;
    void Value(const char* key, const MapSlot& slot, Need need) override;
    void Value(const char* key, const EnumSlot& slot, Need need) override;

private:
    struct Level {
        const nlohmann::json* node;
        std::string field;  ///< field path so far, for messages
        std::vector<std::string> used;
    };
    const nlohmann::json* Find(const char* key, Need need);
    [[noreturn]] void Fail(const char* key, const std::string& message) const;
    std::string FieldName(const char* key) const;
    void Push(const nlohmann::json& node, const char* key);
    void Pop();

    ReadPlace _place;
    bool _partial;
    std::vector<Level> _levels;
};

/// Writes fields to JSON, for cloning: references into the cloned tree become index paths, others object ids.
class JsonWriter final : public Fields {
public:
    JsonWriter(nlohmann::json& out, const std::unordered_map<const Object*, std::string>* treeIndex);

    bool IsReading() const override { return false; }
    void Value(const char* key, bool& value, Need need) override;
    void Value(const char* key, int64_t& value, Need need) override;
    void Value(const char* key, double& value, Need need) override;
    void Value(const char* key, std::string& value, Need need) override;
    void Value(const char* key, Vec4& value, int components, Need need) override;
    void Value(const char* key, Color& value, Need need) override;
    void Value(const char* key, Curve& value, Need need) override;
    void Value(const char* key, OperationCall& value, Need need) override;
    void Value(const char* key, const RefSlot& slot, Need need) override;
    void Value(const char* key, const StructSlot& slot, Need need) override;
    void Value(const char* key, const ListSlot& slot, Need need) override;
    void Value(const char* key, const MapSlot& slot, Need need) override;
    void Value(const char* key, const EnumSlot& slot, Need need) override;

private:
    nlohmann::json& Slot(const char* key);
    std::vector<nlohmann::json*> _stack;
    const std::unordered_map<const Object*, std::string>* _treeIndex;
};

/// Parses a content file; a syntax error throws ContentError with line and column.
nlohmann::json ParseJson(const std::string& text, const std::string& file);

}  // namespace engine
