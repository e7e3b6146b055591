/*
 * Wraps a player's record in a checked binary envelope and unwraps it again. Encoding turns the
 * record into CBOR and puts the header in front; decoding tests size, magic, version, length and
 * checksum in that order, and only then hands the body to the record codec. Both directions must
 * agree on the header offsets 0, 4, 8 and 12.
 */
#include "data/profile_file.h"

#include "data/record_codec.h"

#include <zlib.h>

#include <algorithm>

namespace data {
namespace {

constexpr char kMagic[4] = {'L', 'G', 'P', 'F'};
constexpr size_t kHeaderBytes = 16;

void PutU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

uint32_t GetU32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    // Starts at the highest byte, so 01 02 00 00 gives 0x201 = 513. The cast to uint8_t keeps a
    // byte of 0x80 or more from being sign-extended.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

uint32_t Crc(std::string_view body) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
}

}  // namespace

std::string ProfileFile::Wrap(std::string_view body) {
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, kFormatVersion);
    PutU32(out, static_cast<uint32_t>(body.size()));
    PutU32(out, Crc(body));
    out.append(body);
    return out;
}

std::string ProfileFile::Encode(PlayerData& record) {
    return Wrap(RecordToCbor(ViewOf(record)));
}

PlayerData ProfileFile::Decode(std::string_view bytes) {
    if (bytes.size() > kMaxBytes) throw RecordFormatError("the file is too large to be a profile");
    if (bytes.size() < kHeaderBytes || !std::equal(kMagic, kMagic + 4, bytes.begin()))
        throw RecordFormatError("the file is not a profile");
    uint32_t version = GetU32(bytes, 4);
    if (version == 0 || version > kFormatVersion)
        throw RecordFormatError("the file's format " + std::to_string(version) + " is not one this game reads");
    std::string_view body = bytes.substr(kHeaderBytes);
    if (GetU32(bytes, 8) != body.size()) throw RecordFormatError("the file is cut short or overlong");
    if (GetU32(bytes, 12) != Crc(body)) throw RecordFormatError("the file's checksum does not match");

    PlayerData record;
    // Must run before the read, because the reader leaves absent members untouched and they keep
    // these defaults.
    record.SetDefaultNewFieldsValue();
    std::vector<std::string> members = RecordFromCbor(body, ViewOf(record));
    // The filled record cannot show whether this member was stored or is a default, so the names
    // found in the body decide.
    bool hadPurchased = std::find(members.begin(), members.end(), "PurchasedLocations") != members.end();
    record.OnDataDeserialized(hadPurchased);
    return record;
}

}  // namespace data
