#pragma once

#include "engine/content/fields.h"
#include "engine/core/object.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace data {

/// A record that lists its fields with Describe(engine::Fields&), seen without its type.
struct RecordView {
    void* record;
    void (*describe)(void* record, engine::Fields& fields);
};

template <class T>
RecordView ViewOf(T& record) {
    return {&record, [](void* r, engine::Fields& fields) { static_cast<T*>(r)->Describe(fields); }};
}

/// Bytes that are not a record of the expected kind; the message names the member and what was wrong.
class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The record's members by name as JSON text, in the order the record lists them. Enumerations are written by
/// name, references to objects as their paths.
std::string RecordToJson(RecordView record);
/// The same members as CBOR.
std::string RecordToCbor(RecordView record);

/// Fills `record` from CBOR written by RecordToCbor. Members that the bytes lack keep their values; a member that
/// the bytes hold must have the type the record gives it, and unknown members are ignored. Returns the names of
/// the members found at the top. Hostile bytes throw RecordFormatError and nothing worse: sizes, nesting depth
/// and types are checked before anything is built, so memory stays within a small multiple of the input's size.
std::vector<std::string> RecordFromCbor(std::string_view bytes, RecordView record);

/// Fills `record` from JSON text as RecordToJson writes it, by the same rules as RecordFromCbor. Throws
/// RecordFormatError for text that is not JSON or does not fit the record.
void RecordFromJson(std::string_view text, RecordView record);

/// JSON texts of single values, for tools that print them.
std::string JsonText(bool value);
std::string JsonText(int64_t value);
std::string JsonText(double value);
std::string JsonText(std::string_view value);
/// The path of a live scene object, of a component's object or of an asset; null when it is gone.
std::string JsonTextOfObject(engine::ObjectId id);
/// The same path as plain text; empty when it is gone.
std::string ObjectPathOf(engine::ObjectId id);

}  // namespace data
