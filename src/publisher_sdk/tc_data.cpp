/*
 * Fills a new consent record with its starting entries, all of them not consented, and maps the
 * record to named fields for reading and writing. The table constructors decide which ids exist
 * before a stored record is read, and ToogleController::StoresSomething relies on that same
 * starting set. One Describe serves both directions: TCData::Describe hands its fields on, and the
 * nested tables and lists describe themselves in turn. The id tables need extra work there,
 * because their integer ids are stored as text keys.
 */
#include "publisher_sdk/tc_data.h"

#include <charconv>

namespace publisher_sdk {
namespace {

// Assigns through the map, so an id listed twice leaves a single entry and an entry that was
// already there goes back to false.
void Fill(ConsentTable& table, std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) table.consents[id] = false;
}

}  // namespace

// The cast to size_t turns a negative value into a huge index, so the single comparison turns away
// values below and above the list. The caller gets an empty view for those.
std::string_view ToogleTypeName(ToogleType type) {
    constexpr auto& names = engine::EnumNames<ToogleType>::kNames;
    size_t index = static_cast<size_t>(type);
    return index < std::size(names) ? names[index] : std::string_view{};
}

void ConsentTable::Describe(engine::Fields& fields) {
    // The text map is filled from the table first, as the same Optional call both writes it out
    // and reads into it. After a write the function stops at the IsReading check and leaves the
    // table as it was; after a read the table is rebuilt from the text map.
    std::map<std::string, bool> byText;
    for (const auto& [id, consented] : consents) byText[std::to_string(id)] = consented;
    fields.Optional("consents", byText);
    if (!fields.IsReading()) return;
    consents.clear();
    for (const auto& [text, consented] : byText) {
        int32_t id = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        // The whole key has to be a number: "12x" parses as 12 but stops before the end of the
        // text, so it is dropped. "70000" parses fully and is dropped for being above 65535. One
        // bad key costs its own entry and leaves the rest of the table intact.
        if (error == std::errc() && end == text.data() + text.size() && id <= kLargestId) consents[id] = consented;
    }
}

Purposes::Purposes() {
    Fill(*this, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
}

SpecialPurposes::SpecialPurposes() {
    Fill(*this, {1, 2, 3});
}

Features::Features() {
    Fill(*this, {1, 2, 3});
}

SpecialFeatures::SpecialFeatures() {
    Fill(*this, {1, 2});
}

Vendors::Vendors() {
    using C = ConsentIDs;
    Fill(*this, {C::Adjust,     C::Google,         C::Applovin,   C::Facebook,   C::Amazon,     C::EngineAds,
                 C::IronSource, C::DigitalTurbine, C::Liftoff,    C::Bidmachine, C::Chartboost, C::Pangle,
                 C::Inmobi,     C::Smaato,         C::Verve,      C::Tappex,     C::StartIO,    C::Mintegral,
                 C::Ogury,      C::Moloco,         C::Mobilefuse, C::BigoAds});
}

void LegitimateInterestModel::Describe(engine::Fields& fields) {
    fields.Optional("legitimateInterestName", legitimateInterestName);
    fields.Optional("purposeID", purposeID);
    fields.Optional("isConsented", isConsented);
}

void VendorLegitimateInterests::Describe(engine::Fields& fields) {
    fields.Optional("vendorName", vendorName);
    fields.Optional("legitimateInterests", legitimateInterests);
}

// Builds 20 vendors with 11 interests each, so a new record carries 220 entries, all false.
// Vendors are identified by name here, not by the ids of the Vendors table.
LegitimateInterests::LegitimateInterests() {
    static const char* const kVendors[] = {"Tessik",    "Adjust",     "Firebase",   "Applovin",   "Meta",
                                           "Mintegral", "Amazon",     "EngineAds",  "Ironsource", "DigitalTurbine",
                                           "Liftoff",   "Bidmachine", "Chartboost", "Pangle",     "Inmobi",
                                           "Smaato",    "StartIO",    "Tappex",     "Adcolony",   "Verve"};
    for (const char* vendor : kVendors) {
        VendorLegitimateInterests entry{vendor, {}};
        // The interest names match the texts of the ToogleType names letter by letter,
        // "Perfomance" included, so a correction in one place has to be made in the other as well.
        // The last entry has -1 because it belongs to no numbered purpose.
        entry.legitimateInterests = {{"UseLimitedDataToSelectAds", 2, false},
                                     {"CreateProfilesForPersonalizedAds", 3, false},
                                     {"UseProfilesToSelectPersonalizedAds", 4, false},
                                     {"CreateProfilesToPersonalizeContent", 5, false},
                                     {"UseProfilesToSelectPersonalizedContent", 6, false},
                                     {"MeasureAdvertisingPerfomance", 7, false},
                                     {"MeasureContentPerfomance", 8, false},
                                     {"UnderstandAudiencesThroughStatistics", 9, false},
                                     {"DevelopAndImproveServices", 10, false},
                                     {"UseLimitedDataToSelectContent", 11, false},
                                     {"VendorLegitimateInterest", -1, false}};
        consents.push_back(std::move(entry));
    }
}

void LegitimateInterests::Describe(engine::Fields& fields) {
    fields.Optional("consents", consents);
}

// The key texts are the stored format, with their mixed capitals. A renamed key no longer matches
// records that were written under the old one.
void TCData::Describe(engine::Fields& fields) {
    fields.Optional("tcString", tcString);
    fields.Optional("acString", acString);
    fields.Optional("tcfPolicyVersion", tcfPolicyVersion);
    fields.Optional("cmpId", cmpId);
    fields.Optional("cmpVersion", cmpVersion);
    fields.Optional("gdprApplies", gdprApplies);
    fields.Optional("eventStatus", eventStatus);
    fields.Optional("cmpStatus", cmpStatus);
    fields.Optional("listenerId", listenerId);
    fields.Optional("isServiceSpecific", isServiceSpecific);
    fields.Optional("useNonStandardTexts", useNonStandardTexts);
    fields.Optional("publisherCC", publisherCC);
    fields.Optional("purposeOneTreatment", purposeOneTreatment);
    fields.Optional("consentAll", consentAll);
    fields.Optional("CreatedDate", CreatedDate);
    fields.Optional("LastUpdatedDate", LastUpdatedDate);
    fields.Optional("purposes", purposes);
    fields.Optional("specialPurposes", specialPurposes);
    fields.Optional("features", features);
    fields.Optional("specialFeatures", specialFeatures);
    fields.Optional("vendors", vendors);
    fields.Optional("legitimateInterests", legitimateInterests);
    fields.Optional("IsAlreadyAsked", IsAlreadyAsked);
}

}  // namespace publisher_sdk
