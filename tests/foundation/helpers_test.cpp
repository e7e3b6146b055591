/*
 * Checks small helpers that need little or no scene: the singleton lookup, number texts, string
 * and path functions, JSON saving, seeded random numbers, weighted tables and a simple event
 * subject. Each test is built from fixed inputs and worked results, and several compare addresses
 * to tell a shared object from an equal one. Tests that touch scenes or engine types create their
 * own app first. The saving test swaps the global file system for a failing one and must put it
 * back before its local object ends.
 */
#include <gtest/gtest.h>

#include "data/data_fixture.h"
#include "engine/app.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "foundation/engine_ext.h"
#include "foundation/random_helpers.h"
#include "foundation/ranged.h"
#include "foundation/saving_system.h"
#include "foundation/singleton.h"
#include "foundation/text.h"
#include "support/failing_files.h"

#include <map>
#include <string>
#include <vector>

namespace consent {
/// A record saved under its type's full name.
struct Record {
    std::string tcString;
    // A missing or blank file loads as a default Record, so it reports version 2 and not 0.
    int version = 2;
    std::vector<int> purposes;
    // The order of these calls is the order of the keys in the saved JSON, which the test compares
    // as an exact string.
    void Describe(engine::Fields& fields) {
        fields.Optional("tcString", tcString);
        fields.Optional("version", version);
        fields.Optional("purposes", purposes);
    }
    bool operator==(const Record&) const = default;
};
}  // namespace consent

namespace {

using foundation::BaseTypeExt;
using foundation::StringCache;

struct Radio final : foundation::Singleton<Radio> {};

TEST(Singleton, FindsTheFirstLiveOneAndSearchesAgainWhenItIsGone) {
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Game");
    EXPECT_EQ(Radio::Instance(), nullptr);
    Radio& first = engine::SceneObject::Create("First", scene).AddComponent<Radio>();
    Radio& second = engine::SceneObject::Create("Second", scene).AddComponent<Radio>();
    EXPECT_EQ(Radio::Instance(), &first);
    EXPECT_EQ(Radio::Instance(), &first) << "the first one found is kept";
    // Destruction is completed by the frame that follows, so the test runs one before it asks
    // whether the object still exists.
    engine::Destroy(&first.Owner());
    app.RunFrame(0.016f);
    // ObjectExists only looks at the remembered instance. It says false although the second Radio
    // is alive, and the next Instance call searches and finds that one.
    EXPECT_FALSE(Radio::ObjectExists()) << "without searching";
    EXPECT_EQ(Radio::Instance(), &second);
}

TEST(EngineExt, SmallHelpersOnEngineTypes) {
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Game");
    engine::SceneObject& enemy = engine::SceneObject::Create("Enemy", scene);
    Radio& radio = enemy.AddComponent<Radio>();
    engine::SceneObject& bone = engine::SceneObject::Create("Bone", enemy);
    EXPECT_EQ(foundation::ReferencingUtility::GetPhysRef<Radio>(bone), &radio) << "found on a parent";
    EXPECT_EQ(foundation::EngineExt::ComponentName(radio), "Radio:: (Enemy) ");
    // The y value 1.234 becomes 123, its whole hundredths.
    EXPECT_EQ(foundation::EngineExt::ToSortHash({0, 1.234f, 0}), 123);
    EXPECT_EQ(foundation::EngineExt::MaskToLayer(1u << 8), 8);
    EXPECT_TRUE(foundation::EngineExt::Contains(0x100, 8));
    // Two hex digits make a channel: ff is 255 and gives 1, 80 is 128 and gives 128/255, and alpha
    // is filled in as 1. Text of another length and digits that are not hexadecimal both throw.
    EXPECT_EQ(foundation::EngineExt::HexToColor("ff8000"), (engine::Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_THROW(foundation::EngineExt::HexToColor("ff80"), std::invalid_argument);
    EXPECT_THROW(foundation::EngineExt::HexToColor("ff80zz"), std::invalid_argument);
    // The direction need not have unit length. The dot product of (3, 5) and (2, 0) is 6, divided
    // by the squared length 4 gives 1.5, and 1.5 times (2, 0) is (3, 0).
    EXPECT_EQ(foundation::EngineExt::FindNearestPointOnRay({0, 0}, {2, 0}, {3, 5}), engine::Vec2(3, 0));
    // A zero direction would mean a division by zero in that formula, so the ray's origin is
    // expected back.
    EXPECT_EQ(foundation::EngineExt::FindNearestPointOnRay({1, 1}, {0, 0}, {3, 5}), engine::Vec2(1, 1));
    std::string id = foundation::EngineExt::GenerateUniqueId(enemy);
    EXPECT_EQ(id.size(), std::string("Enemy_").size() + 36);
    // A UUID is 36 characters long and carries its version digit at index 14, after groups of 8
    // and 4 digits and two hyphens. The offset 6 skips the prefix Enemy_.
    EXPECT_EQ(id[6 + 14], '4');
}

TEST(StringCache, NumbersAreMadeOnceAndSharedUntilPurged) {
    engine::App app;
    const std::string& five = StringCache::CachedString(5);
    // Comparing addresses, not texts, proves that the int and int64_t overloads return the same
    // stored string.
    EXPECT_EQ(&five, &StringCache::CachedString(int64_t{5})) << "both forms share one cache";
    struct Case {
        int64_t value;
        const char* plain;
        const char* dot;
        const char* twoDigits;
        const char* thousands;
    };
    // The values sit on the edges of the formats: 9 and 10 around the two-digit padding, -3 which
    // gets no padding, and -1000 where the separator must not be confused by the sign.
    for (Case c : {Case{0, "0", "0.", "00", "0"}, Case{9, "9", "9.", "09", "9"}, Case{10, "10", "10.", "10", "10"},
                   Case{-3, "-3", "-3.", "-3", "-3"}, Case{1234567, "1234567", "1234567.", "1234567", "1,234,567"},
                   Case{-1000, "-1000", "-1000.", "-1000", "-1,000"}}) {
        EXPECT_EQ(StringCache::CachedString(c.value), c.plain);
        EXPECT_EQ(StringCache::CachedDotString(c.value), c.dot);
        EXPECT_EQ(StringCache::CachedDoubleDigits(c.value), c.twoDigits) << c.value;
        EXPECT_EQ(StringCache::CachedThousandsString(c.value), c.thousands);
    }
    const std::string* thousands = &StringCache::CachedThousandsString(1234567);
    StringCache::PurgeCache();
    EXPECT_EQ(&StringCache::CachedThousandsString(1234567), thousands) << "thousands texts outlive a purge";
    EXPECT_EQ(StringCache::CachedStringAnalytics(true), "1");
}

TEST(TextHelpers, SplitsPathsAndWholeWords) {
    // The buffer starts with an old entry to show that a split replaces its contents and does not
    // append to them.
    std::vector<std::string> pieces{"left over"};
    foundation::StringExtensions::BufferSplit("a,,b", ',', pieces);
    // Two separators always make three pieces here, so neighbouring and trailing separators yield
    // empty pieces and are not skipped.
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "", "b"}));
    foundation::StringExtensions::BufferSplit("a,b,", ',', pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", ""}));
    foundation::StringExtensions::BufferSplit("", ',', pieces);
    EXPECT_EQ(pieces, std::vector<std::string>{""});

    // The last part, the file, is dropped in both forms. The flag decides whether the named folder
    // is left out too, giving c instead of b/c, and a folder that is not in the path gives no
    // value.
    EXPECT_EQ(BaseTypeExt::GetRightPartOfPath("a/b/c/file", "b", false), "b/c");
    EXPECT_EQ(BaseTypeExt::GetRightPartOfPath("a/b/c/file", "b", true), "c");
    EXPECT_EQ(BaseTypeExt::GetRightPartOfPath("a/b/c/file", "x", true), std::nullopt);

    struct Case {
        const char* text;
        const char* word;
        const char* out;
    };
    // A word counts only when it stands alone, so coins stays, and text between sprite tags is
    // left untouched. The words x+1 and a.b hold characters special to regular expressions and
    // must match literally, which is why axb survives.
    for (Case c : {Case{"coins coin coins", "coin", "coins 5 coins"},
                   Case{"a <sprite>coin</sprite> coin", "coin", "a <sprite>coin</sprite> 5"},
                   Case{"x+1 x+1y x+1", "x+1", "5 x+1y 5"}, Case{"a.b axb a.b", "a.b", "5 axb 5"}}) {
        EXPECT_EQ(BaseTypeExt::ReplaceWholeWord(c.text, c.word, "5"), c.out) << c.text;
    }
    EXPECT_EQ(BaseTypeExt::ReplaceWholeWord("Coin coin", "coin", "5", true), "5 5");

    std::vector<int*> refs;
    int a = 1, b = 2;
    // Nulls and a repeated pointer are mixed on purpose: the first call drops the two nulls, then
    // the second turns the later &a into a null slot while the first &a keeps its place.
    refs = {&a, nullptr, nullptr, &b, &a};
    EXPECT_TRUE(BaseTypeExt::RemoveNullEntries(refs));
    EXPECT_EQ(refs, (std::vector<int*>{&a, &b, &a}));
    BaseTypeExt::RemoveDuplicates(refs, false, true);
    EXPECT_EQ(refs, (std::vector<int*>{&a, &b, nullptr})) << "an empty slot for editing";

    int32_t low = 0, high = 0;
    uint64_t packed = BaseTypeExt::PackWith(-1, 1);
    // The low half is the bit pattern of -1, ffffffff, and the high half is 1. If -1 were
    // sign-extended while packing, it would overwrite the high half.
    EXPECT_EQ(packed, 0x1'ffff'ffffull);
    BaseTypeExt::Unpack(packed, low, high);
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, 1);
    // Rounding goes down and not towards zero: -15 becomes -20, where plain integer division would
    // give -10.
    EXPECT_EQ(BaseTypeExt::FloorToTen(-15), -20);
    EXPECT_EQ(BaseTypeExt::FloorToTen(19), 10);
    // Digits are cut off, not rounded, or 2.789 would give 2.8.
    EXPECT_FLOAT_EQ(BaseTypeExt::Truncate(2.789f, 1), 2.7f);
}

class Saving : public testing_support::DataFixture {};

TEST_F(Saving, ARecordRoundTripsUnderItsTypesNameAndABadFileFails) {
    using Store = foundation::SavingSystem<consent::Record>;
    EXPECT_EQ(Store::FileName(), "consent.Record");
    EXPECT_EQ(Store::LoadJsonData(), consent::Record{});
    consent::Record record{"CPxyz", 3, {1, 4}};
    ASSERT_TRUE(Store::SaveJsonData(record));
    EXPECT_EQ(ReadFile(Store::SavePath()), R"({"tcString":"CPxyz","version":3,"purposes":[1,4]})");
    EXPECT_EQ(Store::LoadJsonData(), record);

    // A file of blanks counts as no data and loads the defaults, while JSON that breaks off in the
    // middle is an error the caller has to handle.
    WriteFile(Store::SavePath(), "   ");
    EXPECT_EQ(Store::LoadJsonData(), consent::Record{});
    WriteFile(Store::SavePath(), R"({"tcString":"CP)");
    EXPECT_THROW(Store::LoadJsonData(), data::RecordFormatError);

    ASSERT_TRUE(Store::SaveJsonData(record));
    testing_support::FailingFileSystem failing(3);
    platform::FileSystem::SetCurrent(&failing);
    consent::Record other{"other", 1, {}};
    // This check must not be a fatal one: leaving the test here would skip the reset below and
    // keep a pointer to a destroyed local file system.
    EXPECT_FALSE(Store::SaveJsonData(other));
    platform::FileSystem::SetCurrent(nullptr);
    EXPECT_EQ(Store::LoadJsonData(), record) << "a failed save leaves the old copy";
}

TEST(Randoms, SeededSequencesRepeatAndTablesPickByWeight) {
    // The sign of the seed is ignored, so -42 runs through the same sequence as 42.
    foundation::CRandom a(42), b(42), negative(-42);
    for (int i = 0; i < 5; ++i) {
        int32_t next = a.Next();
        EXPECT_EQ(next, b.Next());
        EXPECT_EQ(next, negative.Next());
    }
    a.SetSeed(42);
    b.SetSeed(42);
    EXPECT_EQ(a.NextDouble(), b.NextDouble());
    // The upper bound is exclusive, as the loop below checks, except that equal bounds return that
    // one value.
    EXPECT_EQ(a.Range(5, 5), 5);
    for (int i = 0; i < 200; ++i) ASSERT_LT(a.Range(0, 10), 10);

    engine::App app;
    foundation::ProbabilityTable<std::string> table;
    EXPECT_EQ(table.RollRandom(), "");
    table.Add(1, "a");
    table.Add(3, "b");
    table.Add(6, "c");
    EXPECT_THROW(table.Add(1, "a"), std::invalid_argument);
    foundation::ProbabilityTable<std::string> copy;
    table.CopyTo(copy);
    // The weights 1, 3 and 6 add up to 10. Had the running totals 1, 4 and 10 been copied as
    // weights, the sum would be 15.
    EXPECT_FLOAT_EQ(copy.SumWeight(), 10) << "a copy takes the weights, not the running totals";
    table.RemoveElement("b");
    EXPECT_FLOAT_EQ(table.SumWeight(), 7) << "a removal takes its own weight";
    std::map<std::string, int> drawn;
    // With weights 1 and 6 left, 7000 draws should give about 1000 and 6000. The standard
    // deviation is about 29, so a tolerance of 150 is some five deviations and chance failures are
    // very rare.
    for (int i = 0; i < 7000; ++i) ++drawn[table.RollRandom()];
    EXPECT_EQ(drawn.count("b"), 0u);
    EXPECT_NEAR(drawn["a"], 1000, 150);
    EXPECT_NEAR(drawn["c"], 6000, 150);

    foundation::RangedFloat one(1, 1);
    EXPECT_EQ(one.Roll(), 1);
    foundation::Subject<int, std::string> subject;
    std::vector<std::string> heard;
    subject.Fire(1, "nobody hears");
    subject.Subscribe(&heard, [&](foundation::Data<int, std::string> d) { heard.push_back("first " + d.X2); });
    // The address of drawn serves only as a second subscriber key; the handlers are then called in
    // the order they subscribed.
    subject.Subscribe(&drawn, [&](foundation::Data<int, std::string> d) { heard.push_back("second " + d.X2); });
    subject.Fire(2, "x");
    EXPECT_EQ(heard, (std::vector<std::string>{"first x", "second x"}));
}

}  // namespace
