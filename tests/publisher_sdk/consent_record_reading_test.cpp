#include <gtest/gtest.h>

#include "data/record_codec.h"
#include "publisher_sdk/consent_strings.h"
#include "publisher_sdk/tc_data.h"

namespace {

using publisher_sdk::TCData;

// The consent strings are as long as a table's largest id, so a stored record must not name ids past the vendor
// list's range: one such id would make strings of gigabytes.
TEST(ConsentRecordReading, IdsBeyondTheVendorListAreDroppedAndTheRestIsKept) {
    TCData record;
    data::RecordFromJson(R"({"vendors": {"consents": {"755": true, "65535": true, "2000000000": true}},
                             "purposes": {"consents": {"2": true, "65536": true, "-4": true}}})",
                         data::ViewOf(record));
    EXPECT_EQ(record.vendors.consents.rbegin()->first, 65535);
    EXPECT_TRUE(record.vendors.consents.at(755));
    EXPECT_EQ(record.purposes.consents.rbegin()->first, 11);
    EXPECT_TRUE(record.purposes.consents.at(2));
    EXPECT_EQ(publisher_sdk::ConsentStringGenerator::CreateBinaryConsentString(record.vendors.consents).size(), 65535u);
}

}  // namespace
