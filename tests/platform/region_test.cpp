/*
 * Checks that country codes become English names, and that the current region falls back to the
 * United States when its code names no country.
 */
#include <gtest/gtest.h>

#include "platform/region.h"
#include "platform/settings.h"

namespace {

TEST(Region, CodesGiveTheEnglishNamesTheConsentCheckCompares) {
    struct Case {
        const char* code;
        const char* name;
    };
    for (const Case& c :
         {Case{"DE", "Germany"}, Case{"cz", "Czechia"}, Case{" GB\n", "United Kingdom"}, Case{"CH", "Switzerland"},
          Case{"US", "United States"}, Case{"AD", "Andorra"}, Case{"ZW", "Zimbabwe"}}) {
        std::optional<platform::RegionInfo> region = platform::Region::FromCode(c.code);
        ASSERT_TRUE(region) << c.code;
        EXPECT_EQ(region->englishName, c.name) << c.code;
        EXPECT_EQ(region->code.size(), 2u);
    }
    // These are refused for a wrong length, for characters that are not letters, or, as with ZZ,
    // for naming no country.
    for (const char* unknown : {"", "D", "DEU", "ZZ", "<html>", "1A"})
        EXPECT_FALSE(platform::Region::FromCode(unknown)) << unknown;
}

TEST(Region, TheDevicesRegionFallsBackToTheUnitedStates) {
    platform::Settings::Set("region", "fr");
    EXPECT_EQ(platform::Region::Current().englishName, "France");
    platform::Settings::Set("region", "ZZ");
    EXPECT_EQ(platform::Region::Current().englishName, "United States") << "a code that names no country";
    // There is no fixture to clean up, so the global setting is reset by hand.
    platform::Settings::Reset();
}

}  // namespace
