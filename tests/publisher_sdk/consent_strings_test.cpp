/*
 * Pins the exact text that consent choices turn into: the additional consent list, the strings of
 * ones and zeros, their base64 form and the final TC string. It then sends a record through JSON
 * and a date through the SDK clock and back. Expected values are written out by hand, so a change
 * of bit order, padding or width shows here.
 */
#include <gtest/gtest.h>

#include "data/record_codec.h"
#include "publisher_sdk/consent_strings.h"
#include "publisher_sdk/sdk_clock.h"
#include "publisher_sdk/tc_data.h"

#include <map>
#include <string>
#include <vector>

namespace {

using publisher_sdk::ACStringGenerator;
using publisher_sdk::ConsentStringGenerator;
using publisher_sdk::TCData;
using publisher_sdk::TCStringGenerator;

TEST(ConsentStrings, AdditionalConsentListsWhatWasAcceptedAscending) {
    struct Case {
        std::vector<int32_t> purposes, vendors;
        std::string expected;
    };
    // Purposes {3, 2, 3} come out sorted and without the repeat, then the vendors follow, giving
    // 2.3.755. With no purposes the dot before the vendors is still written, hence "1~.89".
    for (const Case& c : {Case{{3, 2, 3}, {755}, "1~2.3.755"}, Case{{2, 3}, {}, "1~2.3"}, Case{{}, {}, "1~"},
                          Case{{}, {89}, "1~.89"}}) {
        ACStringGenerator generator;
        for (int32_t id : c.purposes) generator.AddPurpose(id);
        for (int32_t id : c.vendors) generator.AddVendor(id);
        EXPECT_EQ(generator.GenerateACString(), c.expected);
    }
}

TEST(ConsentStrings, BinaryFormsOfTablesNumbersAndBytes) {
    std::map<int32_t, bool> purposes = TCData{}.purposes.consents;
    purposes[2] = purposes[3] = true;
    // The leftmost digit is id 1, so ids 2 and 3 set the second and third of eleven digits.
    EXPECT_EQ(ConsentStringGenerator::CreateBinaryConsentString(purposes), "01100000000");
    EXPECT_EQ(ConsentStringGenerator::CreateBinaryConsentString({}), "");
    // The length follows the largest id in the table, not the number of vendors in it.
    EXPECT_EQ(ConsentStringGenerator::CreateBinaryConsentString(TCData{}.vendors.consents).size(), 16831u);
    EXPECT_EQ(TCStringGenerator::ConvertToBinary(421, 12), "000110100101");
    EXPECT_EQ(TCStringGenerator::ConvertToBinary(300, 8), "100101100") << "a value too wide keeps every digit";
    EXPECT_EQ(TCStringGenerator::ConvertToBinary(-1, 8), std::string(32, '1'));
    EXPECT_EQ(TCStringGenerator::GenerateACStringBinary("1~"), "00000001");
    EXPECT_EQ(TCStringGenerator::GenerateACStringBinary(""), "00000000");
    // Nine bits are filled with zeros on the right to two bytes, 10000000 10000000, which read in
    // sixes as 100000, 001000 and 0000 plus two zeros: g, I, A. No trailing "=" is written.
    EXPECT_EQ(TCStringGenerator::BinaryToBase64UrlSafe("100000001"), "gIA");
    EXPECT_EQ(TCStringGenerator::BinaryToBase64UrlSafe("0000001x"), "");
    EXPECT_EQ(TCStringGenerator::ConvertToTimestamp("not a date"), std::string(36, '0'));
    // 65 seconds after the epoch is 1000001 in binary, padded on the left to 36 digits.
    EXPECT_EQ(TCStringGenerator::ConvertToTimestamp("01/01/1970 00:01:05"), "000000000000000000000000000001000001");
}

TEST(ConsentStrings, TheTCStringIsStableAndFailsOnlyOnBadStatusText) {
    TCData record;
    record.CreatedDate = record.LastUpdatedDate = "03/14/2026 09:26:53";
    std::string first = TCStringGenerator::GenerateTCString(&record);
    EXPECT_EQ(first, TCStringGenerator::GenerateTCString(&record));
    // Policy 4, module 421, version 1, not applied: 000100 000110100101 000001 0, then the dates.
    std::string bits = "0001000001101001010000010";
    // Four base64 characters hold 24 bits. The 25th bit shares the fifth character with the first
    // date bits, so it is left out.
    EXPECT_EQ(first.substr(0, 4), TCStringGenerator::BinaryToBase64UrlSafe(bits.substr(0, 24)));
    record.consentAll = true;
    EXPECT_NE(TCStringGenerator::GenerateTCString(&record), first);
    record.cmpStatus = "ok";
    EXPECT_EQ(TCStringGenerator::GenerateTCString(&record), "");
    EXPECT_EQ(TCStringGenerator::GenerateTCString(nullptr), "");
}

TEST(ConsentStrings, TheRecordAndItsDatesSurviveTheirTextForms) {
    TCData record;
    record.vendors.consents[755] = true;
    record.legitimateInterests.consents[3].legitimateInterests[4].isConsented = true;
    record.LastUpdatedDate = "12/31/2026 23:59:59";
    TCData copy;
    data::RecordFromJson(data::RecordToJson(data::ViewOf(record)), data::ViewOf(copy));
    EXPECT_EQ(copy, record);
    EXPECT_EQ(copy.legitimateInterests.consents.size(), 20u);
    std::optional<engine::Date> date = publisher_sdk::SdkClock::Parse(record.LastUpdatedDate);
    ASSERT_TRUE(date);
    EXPECT_EQ(publisher_sdk::SdkClock::Text(*date), record.LastUpdatedDate);
    // The month comes first: read as day and month, this text would be a valid date.
    EXPECT_FALSE(publisher_sdk::SdkClock::Parse("13/01/2026 00:00:00"));
}

}  // namespace
