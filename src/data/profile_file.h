#pragma once

#include "data/player_data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace data {

/// The bytes of a profile file: a 16-byte header (magic "LGPF", format version, body length and CRC-32 of the
/// body, each 32 bits little-endian) and a CBOR body holding the record's members by name.
class ProfileFile final {
public:
    static constexpr uint32_t kFormatVersion = 1;
    /// Larger files are refused before they are read.
    static constexpr size_t kMaxBytes = 1 << 20;

    static std::string Encode(PlayerData& record);
    /// Reads a record as an older file leaves it: the defaults of members it lacks, then the clean-up after the
    /// read. Throws RecordFormatError saying what is wrong with the bytes.
    static PlayerData Decode(std::string_view bytes);
    /// Puts a header on a CBOR body.
    static std::string Wrap(std::string_view body);
};

}  // namespace data
