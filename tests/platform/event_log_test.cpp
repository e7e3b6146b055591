#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/app.h"
#include "engine/core/application.h"
#include "platform/analytics.h"
#include "platform/event_log.h"
#include "platform/preferences.h"
#include "support/temporary_data_folder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using nlohmann::ordered_json;

class Events : public testing::Test {
protected:
    Events() { platform::Preferences::Reset(); }
    ~Events() override { platform::Preferences::Reset(); }

    std::vector<ordered_json> FileLines() {
        std::vector<ordered_json> lines;
        std::string text = data.Read(platform::EventLog::kFileName);
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(ordered_json::parse(text.substr(start, end - start)));
        return lines;
    }

    testing_support::TemporaryDataFolder data;
    engine::ManualClock clock;
    std::unique_ptr<engine::App> app = std::make_unique<engine::App>(engine::AppOptions{1, &clock});
};

TEST_F(Events, EachServiceAppendsItsKindWithParametersInOrder) {
    platform::AnalyticsBackend::Current().LogEvent("win_level_007", {{"zeta", int64_t{3}}, {"alpha", 0.5}});
    platform::AttributionEvent event{"abc123token"};
    event.AddCallbackParameter("test_name", "grace");
    event.AddCallbackParameter("fetch_status", "success");
    event.AddPartnerParameter("user_id", "u1");
    platform::Attribution::Current().TrackEvent(event);
    platform::AdRevenueRecord revenue{"placeholder_mediation", 0.012, "USD", "Placeholder", "int-unit", "Unknown"};
    revenue.AddCallbackParameter("ad_type", "Interstitial");
    platform::Attribution::Current().TrackAdRevenue(revenue);
    platform::GameStats::Current().Progression(platform::ProgressionStatus::Complete, "level0007");
    platform::SocialEvents::Current().LogAppEvent("Interstitial", 0.012);
    EXPECT_EQ(data.Read(platform::EventLog::kFileName), "<none>") << "written later, not at every event";

    engine::Application::SetFocus(false);
    std::vector<ordered_json> lines = FileLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["kind"], "analytics");
    EXPECT_EQ(lines[0]["name"], "win_level_007");
    EXPECT_EQ(lines[0]["params"].dump(), R"({"zeta":3,"alpha":0.5})");
    EXPECT_EQ(lines[0]["time"], 1767225600.0) << "the game's clock";
    EXPECT_EQ(lines[1]["kind"], "attribution");
    EXPECT_EQ(lines[1]["callback"].dump(), R"({"test_name":"grace","fetch_status":"success"})");
    EXPECT_EQ(lines[1]["partner"].dump(), R"({"user_id":"u1"})");
    EXPECT_EQ(lines[2]["kind"], "ad_revenue");
    EXPECT_EQ(lines[2]["params"]["revenue"], 0.012);
    EXPECT_EQ(lines[2]["params"]["ad_unit"], "int-unit");
    EXPECT_EQ(lines[2]["callback"]["ad_type"], "Interstitial");
    EXPECT_EQ(lines[3]["kind"], "progression");
    EXPECT_EQ(lines[3]["params"]["status"], "complete");
    EXPECT_EQ(lines[4]["kind"], "social");
    EXPECT_EQ(lines[4]["params"]["value"], 0.012);

    // The next game appends to the same file.
    app.reset();
    app = std::make_unique<engine::App>(engine::AppOptions{1, &clock});
    platform::AnalyticsBackend::Current().LogEvent("second_game");
    app.reset();
    lines = FileLines();
    ASSERT_EQ(lines.size(), 6u) << "the end of a game writes what is left";
    EXPECT_EQ(lines[5]["name"], "second_game");
}

TEST_F(Events, KeysTokensAndEmailAddressesStayOutOfTheFile) {
    platform::Attribution::Current().Start("app-token-SECRET1");
    platform::AttributionEvent event{"event-token-SECRET2"};
    event.AddCallbackParameter("TC_String", "CPx");
    platform::Attribution::Current().TrackEvent(event);
    platform::AnalyticsBackend::Current().LogEvent("login", {{"sdk_key", std::string("SECRET3")},
                                                             {"user_email", std::string("SECRET4")},
                                                             {"entered", std::string("someone.SECRET5@example.org")},
                                                             {"level", int64_t{4}},
                                                             {"note", std::string("@home, not an address")}});
    platform::EventLog::Flush();
    std::string text = data.Read(platform::EventLog::kFileName);
    EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
    EXPECT_NE(text.find(platform::EventLog::Fingerprint("event-token-SECRET2")), std::string::npos);
    EXPECT_NE(text.find(R"("level":4)"), std::string::npos);
    EXPECT_NE(text.find("@home, not an address"), std::string::npos);
    EXPECT_FALSE(platform::Attribution::Current().InstallationId().empty());
}

TEST_F(Events, PastTheLimitTheOldestHalfGoes) {
    platform::EventLog::SetLimit(4000);
    for (int i = 0; i < 400; ++i) platform::AnalyticsBackend::Current().LogEvent(fmt::format("event_{:03}", i));
    platform::EventLog::Flush();
    std::string text = data.Read(platform::EventLog::kFileName);
    EXPECT_LE(text.size(), 4000u);
    EXPECT_GE(text.size(), 2000u - 100u);
    std::vector<ordered_json> lines = FileLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["name"], "event_399");
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_LT(lines[i - 1]["name"].get<std::string>(), lines[i]["name"].get<std::string>()) << "in order";
}

// The game writes the log a few seconds after each change, in the middle of play: once it has written, the writes
// after it reuse what the first one made room for.
TEST_F(Events, AWriteAfterTheFirstAllocatesNothing) {
    platform::AnalyticsBackend::Current().LogEvent("level_start");
    ASSERT_TRUE(platform::EventLog::Flush());
    platform::AnalyticsBackend::Current().LogEvent("level_progress", {{"stop", int64_t{2}}});
    {
        heap::AllocationCounter allocations;
        ASSERT_TRUE(platform::EventLog::Flush());
        EXPECT_EQ(allocations.Count(), 0u);
    }
    std::vector<ordered_json> lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["name"], "level_progress");
}

}  // namespace

// The lines are written by hand; a general JSON writer is the reference for what they must read as, byte for byte.
TEST_F(Events, LinesAreTheJsonOfTheirEventsByteForByte) {
    struct Case {
        const char* what;
        platform::EventParameters parameters;
        ordered_json expected;
    };
    const std::vector<Case> cases = {
        {"escapes", {{"quote", std::string("say \"hi\"\\ \n\t\r\b\f \x01 \x1f \x7f")}}, {}},
        {"utf-8", {{"text", std::string("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82")}}, {}},
        {"broken utf-8",
         {{"lead", std::string("a\xFF"
                               "b")},
          {"cut", std::string("c\xE2\x82")},
          {"bad second", std::string("\xE0\x80\x80x")},
          {"surrogate", std::string("\xED\xA0\x80")},
          {"interrupted", std::string("\xC3"
                                      "A")}},
         {}},
        {"numbers",
         {{"whole", 1.0},
          {"half", 0.5},
          {"tiny", 0.00001},
          {"small", 0.0005},
          {"large", 123456789.125},
          {"negative", int64_t{-42}},
          {"big", int64_t{9007199254740993}}},
         {}},
        {"not finite", {{"nan", std::nan("")}, {"infinity", HUGE_VAL}}, {}},
        {"bools", {{"yes", true}, {"no", false}}, {}},
        {"repeated key", {{"a", int64_t{1}}, {"b", int64_t{2}}, {"a", int64_t{3}}}, {}},
        {"secrets", {{"api_key", std::string("k")}, {"Mail", std::string("m")}, {"who", std::string("a@b.co")}}, {}},
    };
    for (const Case& test : cases) {
        ordered_json reference = ordered_json::object();
        for (const platform::EventParameter& parameter : test.parameters) {
            if (platform::EventLog::IsSecretKey(parameter.key)) {
                reference[parameter.key] = "<redacted>";
                continue;
            }
            std::visit(
                [&](const auto& value) {
                    using V = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<V, std::string>)
                        reference[parameter.key] =
                            platform::EventLog::LooksLikeEmail(value) ? std::string("<redacted>") : value;
                    else
                        reference[parameter.key] = value;
                },
                parameter.value);
        }
        platform::AnalyticsBackend::Current().LogEvent(test.what, test.parameters);
        const std::string line = platform::EventLog::Lines().back();
        const std::string expected = R"({"time":1767225600.0,"kind":"analytics","name":")" + std::string(test.what) +
                                     R"(","params":)" +
                                     reference.dump(-1, ' ', false, ordered_json::error_handler_t::replace) + "}";
        EXPECT_EQ(line, expected) << test.what;
    }
}

TEST_F(Events, AnEventOfTheSameShapeAsTheLastAllocatesNothing) {
    // Grown to the limit first: until then the log's text may still need more room.
    platform::EventLog::SetLimit(8000);
    platform::AdRevenueRecord revenue{"placeholder_mediation", 0.0005, "USD", "Placeholder", "banner-unit-default",
                                      "MY_BANNER_PLACEMENT"};
    revenue.AddCallbackParameter("waterfall_name", "placeholder");
    const platform::EventParameters impression{{"ad_unit_name", std::string("banner-unit-default")}, {"value", 0.0005}};
    auto paidImpression = [&] {
        platform::AnalyticsBackend::Current().LogEvent("ad_impression", impression);
        platform::Attribution::Current().TrackAdRevenue(revenue);
        platform::SocialEvents::Current().LogAppEvent("Banner", 0.0005);
        platform::GameStats::Current().Progression(platform::ProgressionStatus::Start, "level0007");
    };
    for (int i = 0; i < 40; ++i) paidImpression();
    heap::AllocationCounter allocations;
    for (int i = 0; i < 40; ++i) paidImpression();
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_LE(platform::EventLog::Lines().size(), 8000u / 60) << "the oldest lines went";
}
