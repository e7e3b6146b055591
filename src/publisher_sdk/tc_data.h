/*
 * Holds the data model of the consent flow: which ids and switch types exist, and the record that
 * stores the player's answers. TCData owns everything by value, so copying or comparing it covers
 * the tables and the interest lists too. An answer lives in one of two shapes: a ConsentTable maps
 * a number to a flag, while LegitimateInterests nests a list of interests under a vendor name.
 * ToogleController translates a ToogleType into table entries, and uses the interest lists for
 * switches marked as legitimate interests.
 */
#pragma once

#include "engine/content/fields.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace publisher_sdk {

/// The ids of the consent tables: vendors by their global vendor list id, then purposes, special purposes,
/// features and special features.
struct ConsentIDs {
    // These are plain static variables, not constants: the whole program shares one copy of each,
    // and they can't serve as case labels or template arguments.
    static inline int32_t Adjust = 597, Google = 755, Applovin = 1301, Facebook = 89, Amazon = 793, EngineAds = 3234,
                          IronSource = 2878, DigitalTurbine = 262, Liftoff = 667, Bidmachine = 736, Chartboost = 2898,
                          Pangle = 986, Inmobi = 333, Smaato = 82, Adcolony = 458, Verve = 512, Tappex = 628,
                          StartIO = 1216, Mintegral = 867, Ogury = 31, Moloco = 807, Mobilefuse = 909, BigoAds = 16831;
    // Ids are unique within one group only. The number 1 is StoreAndAccessInformation here, but
    // also EnsureSecurity, MatchAndCombineData and UsePreciseGeolocationData in the groups below,
    // so an id means nothing without its table.
    static inline int32_t StoreAndAccessInformation = 1, UseLimitedDataToSelectAds = 2,
                          CreateProfilesForPersonalizedAds = 3, UseProfilesToSelectPersonalizedAds = 4,
                          CreateProfilesToPersonalizeContent = 5, UseProfilesToSelectPersonalizedContent = 6,
                          MeasureAdvertisingPerformance = 7, MeasureContentPerformance = 8,
                          UnderstandAudiencesThroughStatistics = 9, DevelopAndImproveServices = 10,
                          UseLimitedDataToSelectContent = 11;
    static inline int32_t EnsureSecurity = 1, DeliverAndPresentAdvertisingAndContent = 2,
                          SaveAndCommunicatePrivacyChoices = 3;
    static inline int32_t MatchAndCombineData = 1, LinkDifferentDevices = 2, IdentifyDevicesBasedOnInformation = 3;
    static inline int32_t UsePreciseGeolocationData = 1, ActivelyScanDeviceCharacteristicsForIdentification = 2;
};

/// What a consent switch stands for.
enum class ToogleType : int32_t {
    // The values run without gaps from 0 to 48 and index the name list at the end of the file:
    // Adjust is 3 and finds the fourth name. A new type belongs after BigoAds; one inserted
    // earlier would shift the number of every type behind it.
    Dedault = 0,
    EnableAllPurposes,
    EnableAllPartners,
    Adjust,
    Firebase,
    GameAnalytics,
    Applovin,
    Google,
    Meta,
    Mintegral,
    Amazon,
    EngineAds,
    Ironsource,
    DigitalTurbine,
    Liftoff,
    Bidmachine,
    Chartboost,
    Pangle,
    Inmobi,
    Smaato,
    StartIO,
    Tappex,
    Adcolony,
    Verve,
    Ogury,
    Moloco,
    MobileFuse,
    StoreAndAccessInformation,
    UseLimitedDataToSelectAds,
    CreateProfilesForPersonalizedAds,
    UseProfilesToSelectPersonalizedAds,
    CreateProfilesToPersonalizeContent,
    UseProfilesToSelectPersonalizedContent,
    MeasureAdvertisingPerfomance,
    MeasureContentPerfomance,
    UnderstandAudiencesThroughStatistics,
    DevelopAndImproveServices,
    UseLimitedDataToSelectContent,
    VendorLegitimateInterest,
    PersonalisedAdvertisingAndContent,
    SaveAndCommunicatePrivacyChoices,
    EnsureSecurity,
    DeliverAndPresentAdvertisingAndContent,
    MatchAndCombineData,
    LinkDifferentDevices,
    IdentifyDevicesBasedOnInformation,
    UsePreciseGeolocationData,
    ActivelyScanDeviceCharacteristicsForIdentification,
    BigoAds,
};
// Gives an empty view for a value outside the enum.
std::string_view ToogleTypeName(ToogleType type);

/// One consent table: id to consented. Stored with the ids as decimal keys.
struct ConsentTable {
    /// Ids are 16 bits, as on the vendor list. A stored id beyond is dropped when read: a table's consent string
    /// is as long as its largest id.
    static constexpr int32_t kLargestId = 65535;
    // An id that is missing differs from an id that is false: StoresSomething looks for the
    // presence of an entry in a new record, whatever its flag.
    std::map<int32_t, bool> consents;
    void Describe(engine::Fields& fields);
    // Compares ids as well as flags, so a table with an extra false entry is not equal to one
    // without it.
    bool operator==(const ConsentTable&) const = default;
};

// The derived tables add no data. They exist so that each kind starts with its own ids, while
// storage, reading and comparison stay in ConsentTable.
struct Purposes : ConsentTable {
    Purposes();
};
struct SpecialPurposes : ConsentTable {
    SpecialPurposes();
};
struct Features : ConsentTable {
    Features();
};
struct SpecialFeatures : ConsentTable {
    SpecialFeatures();
};
// Starts with 22 of the 23 vendor ids above; Adcolony's is not among them.
struct Vendors : ConsentTable {
    Vendors();
};

struct LegitimateInterestModel {
    std::string legitimateInterestName;
    int32_t purposeID = 0;
    bool isConsented = false;
    // Has to be spelled out, because the constructor below would otherwise take away the implicit
    // default one.
    LegitimateInterestModel() = default;
    LegitimateInterestModel(std::string name, int32_t purpose, bool consented)
        : legitimateInterestName(std::move(name)), purposeID(purpose), isConsented(consented) {}
    void Describe(engine::Fields& fields);
    bool operator==(const LegitimateInterestModel&) const = default;
};

// Stays an aggregate, without constructors: the LegitimateInterests constructor creates it from a
// braced vendor name and an empty list.
struct VendorLegitimateInterests {
    std::string vendorName;
    std::vector<LegitimateInterestModel> legitimateInterests;
    void Describe(engine::Fields& fields);
    bool operator==(const VendorLegitimateInterests&) const = default;
};

// A default-constructed object already holds the full vendor list, so code that appends vendors to
// a new one adds to that list and doesn't start from nothing.
struct LegitimateInterests {
    std::vector<VendorLegitimateInterests> consents;
    LegitimateInterests();
    void Describe(engine::Fields& fields);
    bool operator==(const LegitimateInterests&) const = default;
};

/// Everything the consent flow knows: the player's choices per purpose, special purpose, feature, special feature,
/// vendor and legitimate interest, the strings built from them, dates and flags. Saved as JSON after every change.
class TCData {
public:
    static constexpr const char* kSaveName = "Tessik.CMP.TCData";

    void Describe(engine::Fields& fields);
    // The dates and built strings take part, so two records with the same choices but a different
    // LastUpdatedDate are not equal.
    bool operator==(const TCData&) const = default;

    std::string tcString;
    std::string acString;
    int32_t tcfPolicyVersion = 4;
    int32_t cmpId = 421;
    int32_t cmpVersion = 1;
    bool gdprApplies = false;
    std::string eventStatus;
    std::string cmpStatus;
    int32_t listenerId = 0;
    bool isServiceSpecific = false;
    bool useNonStandardTexts = false;
    std::string publisherCC = "IL";
    bool purposeOneTreatment = false;
    bool consentAll = false;  ///< an accept-all button was used, and no switch was turned off since
    std::string CreatedDate;
    std::string LastUpdatedDate;
    Purposes purposes;
    SpecialPurposes specialPurposes;
    Features features;
    SpecialFeatures specialFeatures;
    Vendors vendors;
    LegitimateInterests legitimateInterests;
    bool IsAlreadyAsked = false;
};

}  // namespace publisher_sdk

// The texts must stand in the order of the enumerators, since ToogleTypeName picks them by
// position. A missing or swapped text would give wrong names to other types without a compile
// error there.
LONGARM_ENUM(publisher_sdk::ToogleType, "Dedault", "EnableAllPurposes", "EnableAllPartners", "Adjust", "Firebase",
             "GameAnalytics", "Applovin", "Google", "Meta", "Mintegral", "Amazon", "EngineAds", "Ironsource",
             "DigitalTurbine", "Liftoff", "Bidmachine", "Chartboost", "Pangle", "Inmobi", "Smaato", "StartIO", "Tappex",
             "Adcolony", "Verve", "Ogury", "Moloco", "MobileFuse", "StoreAndAccessInformation",
             "UseLimitedDataToSelectAds", "CreateProfilesForPersonalizedAds", "UseProfilesToSelectPersonalizedAds",
             "CreateProfilesToPersonalizeContent", "UseProfilesToSelectPersonalizedContent",
             "MeasureAdvertisingPerfomance", "MeasureContentPerfomance", "UnderstandAudiencesThroughStatistics",
             "DevelopAndImproveServices", "UseLimitedDataToSelectContent", "VendorLegitimateInterest",
             "PersonalisedAdvertisingAndContent", "SaveAndCommunicatePrivacyChoices", "EnsureSecurity",
             "DeliverAndPresentAdvertisingAndContent", "MatchAndCombineData", "LinkDifferentDevices",
             "IdentifyDevicesBasedOnInformation", "UsePreciseGeolocationData",
             "ActivelyScanDeviceCharacteristicsForIdentification", "BigoAds");
