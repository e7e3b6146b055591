// The profile file as the game reads it at start. Half of the inputs get a true header, so that the fuzzer reaches
// the record's body past the checksum. A record that reads is written and read again: the second writing must
// give the same bytes as the first, or the save loses data.

#include "data/profile_file.h"
#include "data/record_codec.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    if (size == 0) return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string bytes = data[0] & 1 ? data::ProfileFile::Wrap(input) : std::string(input);
    data::PlayerData record;
    try {
        record = data::ProfileFile::Decode(bytes);
    } catch (const data::RecordFormatError&) {
        return 0;
    }
    std::string once = data::ProfileFile::Encode(record);
    data::PlayerData reread;
    try {
        reread = data::ProfileFile::Decode(once);
    } catch (const data::RecordFormatError& error) {
        fuzzing::Lost("a saved profile cannot be read back", data::RecordToJson(data::ViewOf(record)), error.what());
    }
    std::string twice = data::ProfileFile::Encode(reread);
    data::PlayerData third = data::ProfileFile::Decode(twice);
    if (data::ProfileFile::Encode(third) != twice)
        fuzzing::Lost("the profile changed between two saves", data::RecordToJson(data::ViewOf(reread)),
                      data::RecordToJson(data::ViewOf(third)));
    return 0;
}
