#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace publisher_sdk {

class TCData;

/// A consent table as a text of "0" and "1", as long as its largest id: position id (from 1) is "1" when consented.
struct ConsentStringGenerator {
    static std::string CreateBinaryConsentString(const std::map<int32_t, bool>& table);
};

/// The additional-consent string: version "~" then the accepted purposes and vendors, each ascending, joined by ".".
class ACStringGenerator {
public:
    void AddPurpose(int32_t id);
    void AddVendor(int32_t id);
    std::string GenerateACString() const;

    std::string version = "1";

private:
    std::vector<int32_t> _acceptedPurposes;
    std::vector<int32_t> _acceptedVendors;
};

/// The TC string: the record's fields and tables in this system's own bit layout, packed into bytes and encoded as
/// URL-safe Base64 without padding. Every failure gives "" and a logged error.
struct TCStringGenerator {
    static std::string GenerateTCString(const TCData* record);
    /// Base-2 digits padded on the left to `length`; a negative value gives its 32-bit two's complement.
    static std::string ConvertToBinary(int32_t value, int length);
    /// Whole seconds since 1970 of a date text, in 36 or more digits; 36 zeros (and a warning) when it does not parse.
    static std::string ConvertToTimestamp(std::string_view date);
    static std::string ConvertEventStatusToBinary(std::string_view status);
    static std::string GenerateACStringBinary(std::string_view ac);
    static std::string BinaryToBase64UrlSafe(std::string_view bits);
};

}  // namespace publisher_sdk
