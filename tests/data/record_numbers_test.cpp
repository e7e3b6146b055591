#include <gtest/gtest.h>

#include "data/profile_file.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace {

using nlohmann::json;

std::string FileWith(const json& members) {
    std::vector<uint8_t> body = json::to_cbor(members);
    return data::ProfileFile::Wrap(std::string(body.begin(), body.end()));
}

// A profile that the game saves must read back, whatever its single-precision numbers hold: otherwise the next
// start sets the whole profile aside.
TEST(RecordNumbers, EverySavedNumberReadsBackWithinItsRange) {
    constexpr float kLargest = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        double read;  ///< in the file
        float held;   ///< or in the live record, when `read` is not a number
        float expected;
    } cases[] = {
        {"a file's number beyond float", 1e300, 0, kLargest},
        {"a file's negative number beyond float", -1e39, 0, -kLargest},
        {"a file's ordinary number", 37.5, 0, 37.5f},
        {"an infinity in the live record", NAN, INFINITY, kLargest},
        {"a negative infinity in the live record", NAN, -INFINITY, -kLargest},
        {"not a number in the live record", NAN, NAN, 0},
    };
    for (const Case& c : cases) {
        data::PlayerData record;
        if (std::isnan(c.read)) {
            record.IslandsProgression = {{5, 2, c.held, 1}};
        } else {
            record = data::ProfileFile::Decode(FileWith({{"IslandsProgression", {{{"buildProgress", c.read}}}}}));
        }
        data::PlayerData reread;
        ASSERT_NO_THROW(reread = data::ProfileFile::Decode(data::ProfileFile::Encode(record))) << c.what;
        ASSERT_EQ(reread.IslandsProgression.size(), 1u) << c.what;
        EXPECT_EQ(reread.IslandsProgression[0].buildProgress, c.expected) << c.what;
    }
}

}  // namespace
