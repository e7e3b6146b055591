/*
 * Turns consent tables and record fields into the texts that are stored and published. Tables
 * become runs of "0" and "1", accepted ids become the additional-consent string, and
 * GenerateTCString joins fields, tables and that string into one bit text before encoding it. The
 * bits are built as characters throughout and become bytes only in BinaryToBase64UrlSafe. The
 * additional-consent string must therefore already be in the record when the TC string is made.
 */
#include "publisher_sdk/consent_strings.h"

#include "engine/core/log.h"
#include "publisher_sdk/sdk_clock.h"
#include "publisher_sdk/tc_data.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace publisher_sdk {
namespace {

// Takes the ids by value so that it can sort them without touching the generator's own list. Ids
// 7, 2 and 10 give "2.7.10", and an empty list gives an empty text.
std::string Join(std::vector<int32_t> ids) {
    std::sort(ids.begin(), ids.end());
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += '.';
        text += std::to_string(ids[i]);
    }
    return text;
}

// Empty parts are kept, so the result has at least one part: "1~" gives "1" and "".
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

/// Base-2 digits of `bits`, most significant first, padded on the left with "0" to `length`.
std::string BinaryDigits(uint64_t bits, size_t length) {
    // Digits come out lowest first and are turned round below; 64 places fit any uint64_t. The do
    // loop runs at least once, so 0 still yields one digit.
    char reversed[64];
    size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + (bits & 1u));
        bits >>= 1;
    } while (bits != 0);
    // The length is a minimum and nothing is cut off: 5 with length 8 gives "00000101", while 300
    // with length 8 gives the nine digits "100101100".
    std::string digits(std::max(length, count), '0');
    for (size_t i = 0; i < count; ++i) digits[digits.size() - 1 - i] = reversed[i];
    return digits;
}

std::string Bit(bool value) {
    return value ? "1" : "0";
}

}  // namespace

// Ids that are missing below the largest one read as refused. Ids 1 and 3 consented and 4 refused
// give "1010". Ids of 0 or less add no position, and an empty table gives an empty text.
std::string ConsentStringGenerator::CreateBinaryConsentString(const std::map<int32_t, bool>& table) {
    int32_t length = 0;
    for (const auto& [id, consented] : table) length = std::max(length, id);
    std::string bits(static_cast<size_t>(length), '0');
    for (const auto& [id, consented] : table)
        if (consented && id > 0) bits[static_cast<size_t>(id - 1)] = '1';
    return bits;
}

// A repeated id is ignored, so the joined text holds it once.
void ACStringGenerator::AddPurpose(int32_t id) {
    if (std::find(_acceptedPurposes.begin(), _acceptedPurposes.end(), id) == _acceptedPurposes.end())
        _acceptedPurposes.push_back(id);
}

void ACStringGenerator::AddVendor(int32_t id) {
    if (std::find(_acceptedVendors.begin(), _acceptedVendors.end(), id) == _acceptedVendors.end())
        _acceptedVendors.push_back(id);
}

// Purposes 2 and 1 with vendor 7 give "1~1.2.7". Without vendors the joining dot would end the
// text, so it is removed: "1~1.2".
std::string ACStringGenerator::GenerateACString() const {
    std::string result = version + "~" + Join(_acceptedPurposes) + "." + Join(_acceptedVendors);
    if (!result.empty() && result.back() == '.') result.pop_back();
    return result;
}

std::string TCStringGenerator::ConvertToBinary(int32_t value, int length) {
    // Going through uint32_t keeps a negative value at 32 digits; widened directly to 64 bits it
    // would give 64.
    return BinaryDigits(static_cast<uint32_t>(value), static_cast<size_t>(std::max(length, 0)));
}

std::string TCStringGenerator::ConvertToTimestamp(std::string_view date) {
    std::optional<engine::Date> parsed = SdkClock::Parse(date);
    if (!parsed) {
        engine::Log::Warning("Invalid date format: {}", date);
        return std::string(36, '0');
    }
    return BinaryDigits(static_cast<uint64_t>(static_cast<int64_t>(parsed->ToUnixSeconds())), 36);
}

// Text that is not a number from start to end counts as 0 and gives eight zeros.
std::string TCStringGenerator::ConvertEventStatusToBinary(std::string_view status) {
    int32_t number = 0;
    auto [end, error] = std::from_chars(status.data(), status.data() + status.size(), number);
    if (error != std::errc() || end != status.data() + status.size()) number = 0;
    return ConvertToBinary(number, 8);
}

// Splits at "~" and then at ".", giving each number at least eight digits: "1~2.5" becomes
// 00000001, 00000010 and 00000101 in a row. A piece that is no number is skipped with a warning.
std::string TCStringGenerator::GenerateACStringBinary(std::string_view ac) {
    if (ac.empty()) return std::string(8, '0');
    std::string bits;
    for (std::string_view part : Split(ac, '~'))
        for (std::string_view piece : Split(part, '.')) {
            int32_t number = 0;
            auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
            if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) {
                engine::Log::Warning("Invalid AC String number: {}", piece);
                continue;
            }
            bits += ConvertToBinary(number, 8);
        }
    return bits;
}

std::string TCStringGenerator::BinaryToBase64UrlSafe(std::string_view bits) {
    if (bits.empty()) {
        engine::Log::Error("Binary string is null or empty.");
        return {};
    }
    std::vector<uint8_t> bytes;
    for (size_t at = 0; at < bits.size(); at += 8) {
        std::string group(bits.substr(at, 8));
        // The last group is filled with zeros on the right, so "101" becomes "10100000", the byte
        // 160.
        group.append(8 - group.size(), '0');
        uint8_t byte = 0;
        for (char c : group) {
            if (c != '0' && c != '1') {
                engine::Log::Error("Error converting binary string to bytes: '{}' is not a base-2 number", group);
                return {};
            }
            byte = static_cast<uint8_t>((byte << 1) | (c - '0'));
        }
        bytes.push_back(byte);
    }
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        // One leftover byte gives two characters, two give three, and no padding sign is added.
        // The single byte 65 becomes "QQ".
        size_t characters = i + 2 < bytes.size() ? 4 : i + 1 < bytes.size() ? 3 : 2;
        for (size_t k = 0; k < characters; ++k) text += kAlphabet[(chunk >> (18 - 6 * k)) & 63u];
    }
    return text;
}

std::string TCStringGenerator::GenerateTCString(const TCData* record) {
    if (!record) {
        engine::Log::Error("TCData is null. Cannot generate TC String.");
        return {};
    }
    try {
        const TCData& r = *record;
        std::string bits;
        // The order of these appends is the layout. No table is preceded by its length, so moving
        // a line or changing the size of a table shifts the bits that follow.
        bits += ConvertToBinary(r.tcfPolicyVersion, 6);
        bits += ConvertToBinary(r.cmpId, 12);
        bits += ConvertToBinary(r.cmpVersion, 6);
        bits += Bit(r.gdprApplies);
        bits += ConvertToTimestamp(r.CreatedDate);
        bits += ConvertToTimestamp(r.LastUpdatedDate);
        bits += ConsentStringGenerator::CreateBinaryConsentString(r.purposes.consents);
        bits += ConsentStringGenerator::CreateBinaryConsentString(r.specialPurposes.consents);
        bits += ConsentStringGenerator::CreateBinaryConsentString(r.vendors.consents);
        bits += ConsentStringGenerator::CreateBinaryConsentString(r.specialFeatures.consents);
        bits += ConsentStringGenerator::CreateBinaryConsentString(r.features.consents);
        bits += ConvertEventStatusToBinary(r.eventStatus);
        bits += r.cmpStatus.empty() ? "00" : r.cmpStatus;
        bits += ConvertToBinary(r.listenerId, 16);
        bits += Bit(r.isServiceSpecific);
        bits += Bit(r.useNonStandardTexts);
        bits += Bit(r.purposeOneTreatment);
        bits += Bit(r.consentAll);
        bits += GenerateACStringBinary(r.acString);
        return BinaryToBase64UrlSafe(bits);
    } catch (const std::exception& error) {
        engine::Log::Error("Error generating TC String: {}", error.what());
        return {};
    }
}

}  // namespace publisher_sdk
