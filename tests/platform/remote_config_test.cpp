/*
 * Exercises the remote configuration that reads its values from a JSON file in the data folder.
 * Values pass through stages: defaults are set, a fetch reads the file, and Activate puts the
 * fetched values in force, over the defaults. Answers come through callbacks on later frames, so
 * tests run the App until a callback has been seen. The remaining tests cover caching, cancelling,
 * a stalled disk, the dependency check and the conversion of values, with warnings collected by
 * the fixture's log sink.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/core/log.h"
#include "platform/main_thread.h"
#include "platform/remote_config.h"
#include "platform/worker.h"
#include "support/failing_files.h"
#include "support/frames.h"
#include "support/temporary_data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>

namespace {

using platform::DependencyStatus;
using platform::FetchResult;
using platform::FetchStatus;
using platform::RemoteValue;

class RemoteConfiguration : public testing::Test {
protected:
    RemoteConfiguration() { engine::Log::AddSink(this, &RemoteConfiguration::OnLog); }
    // The sink writes into a member, so it has to go before the members are destroyed. A
    // destructor's body runs first, which also keeps messages logged while the App shuts down out
    // of a dead list.
    ~RemoteConfiguration() override { engine::Log::RemoveSink(this, &RemoteConfiguration::OnLog); }

    // Being static, it can serve as a plain callback; the fixture comes back through the user
    // pointer given to AddSink.
    static void OnLog(void* user, engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) static_cast<RemoteConfiguration*>(user)->warnings.emplace_back(text);
    }

    /// Fetches, waits for the outcome and activates.
    std::pair<FetchResult, std::string> FetchAndActivate(double cacheSeconds = 0) {
        std::optional<std::pair<FetchResult, std::string>> outcome;
        config.Fetch(cacheSeconds, [&](FetchResult result, const std::string& error) { outcome = {result, error}; });
        EXPECT_FALSE(outcome) << "answered inside the call";
        // EXPECT is used because ASSERT cannot return from a function with a result. If no answer
        // comes, the pair returned at the end is Cancelled with an empty text.
        EXPECT_TRUE(testing_support::RunFramesUntil(app, [&] { return outcome.has_value(); }));
        bool activated = false;
        // Activation is run after a failed fetch too, so callers can check that a failure leaves
        // the values in force alone. The flag records that the answer came, whatever it was.
        config.Activate([&](bool) { activated = true; });
        testing_support::RunFramesUntil(app, [&] { return activated; });
        return outcome.value_or(std::pair{FetchResult::Cancelled, std::string()});
    }

    // The order matters: the App takes the clock's address, and the configuration is looked up
    // once the App exists. Destruction runs the other way, so folder and clock outlast the App.
    testing_support::TemporaryDataFolder data;
    engine::ManualClock clock;
    engine::App app{engine::AppOptions{1, &clock}};
    platform::RemoteConfig& config = platform::RemoteConfig::Current();
    std::vector<std::string> warnings;
};

TEST_F(RemoteConfiguration, FetchedValuesWinOverMergedDefaultsOnceActivated) {
    std::optional<DependencyStatus> available;
    config.CheckDependencies([&](DependencyStatus status) { available = status; });
    ASSERT_TRUE(testing_support::RunFramesUntil(app, [&] { return available.has_value(); }));
    EXPECT_EQ(*available, DependencyStatus::Available);
    EXPECT_TRUE(config.IsReady());

    config.SetDefaults({{"int_grace_time", int64_t{0}}, {"test_name", std::string("value")}, {"is_baseline", true}});
    // A second call adds to the defaults and does not replace them: is_baseline from the first
    // call is still found at the end.
    config.SetDefaults({{"show_int_every_x_level", int64_t{2}}, {"meta_enabled", false}});
    data.Write(platform::LocalRemoteConfig::kFileName,
               R"({"int_grace_time": 30, "meta_enabled": true, "test_value": "3.50", "ratio": 0.25, "extra": [1]})");
    std::optional<FetchResult> fetched;
    config.Fetch(0, [&](FetchResult result, const std::string&) { fetched = result; });
    ASSERT_TRUE(testing_support::RunFramesUntil(app, [&] { return fetched.has_value(); }));
    EXPECT_EQ(*fetched, FetchResult::Done);
    // The file says 30, but the default of 0 stays in force until activation.
    EXPECT_EQ(config.Value("int_grace_time").AsInt64(), 0) << "fetched values wait for Activate";

    EXPECT_EQ(FetchAndActivate().first, FetchResult::Done);
    EXPECT_EQ(config.Info().lastStatus, FetchStatus::Success);
    EXPECT_EQ(config.Info().fetchTime, clock.UtcNow());
    EXPECT_EQ(config.Value("int_grace_time").AsDouble(), 30.0);
    EXPECT_EQ(config.Value("int_grace_time").GetSource(), RemoteValue::Source::Remote);
    EXPECT_TRUE(config.Value("meta_enabled").AsBool());
    EXPECT_EQ(config.Value("show_int_every_x_level").AsInt64(), 2);
    EXPECT_EQ(config.Value("show_int_every_x_level").GetSource(), RemoteValue::Source::Default);
    EXPECT_EQ(config.Value("test_name").AsString(), "value");
    EXPECT_TRUE(config.Value("is_baseline").AsBool());
    // A JSON string is kept character by character, so the trailing zero survives, while the array
    // under "extra" comes back as its JSON text.
    EXPECT_EQ(config.Value("test_value").AsString(), "3.50");
    EXPECT_EQ(config.Value("ratio").AsDouble(), 0.25);
    EXPECT_EQ(config.Value("extra").AsString(), "[1]");
    // A key with neither a fetched value nor a default gives an empty value marked Static, and
    // asking for it logs no warning.
    EXPECT_EQ(config.Value("unknown").GetSource(), RemoteValue::Source::Static);
    EXPECT_EQ(config.Value("unknown").AsString(), "");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RemoteConfiguration, NoFileMeansDefaultsAndAMalformedOneKeepsWhatIsInForce) {
    config.SetDefaults({{"banner_refresh_time", int64_t{15}}});
    EXPECT_EQ(FetchAndActivate().first, FetchResult::Done) << "no file: nothing overrides the defaults";
    EXPECT_EQ(config.Value("banner_refresh_time").AsInt64(), 15);

    data.Write(platform::LocalRemoteConfig::kFileName, R"({"banner_refresh_time": 45})");
    FetchAndActivate();
    EXPECT_EQ(config.Value("banner_refresh_time").AsInt64(), 45);

    // The first text is cut off in the middle; the second is valid JSON but an array, not an
    // object of keys. Both must fail and leave 45 in force.
    for (const char* broken : {R"({"banner_refresh_time": )", "[1, 2]"}) {
        warnings.clear();
        data.Write(platform::LocalRemoteConfig::kFileName, broken);
        // The second attempt meets the same fault and must add no warning. The list is cleared for
        // each broken text, so the second text has to bring a warning of its own.
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto [status, error] = FetchAndActivate();
            EXPECT_EQ(status, FetchResult::Failed) << broken;
            EXPECT_NE(error.find(platform::LocalRemoteConfig::kFileName), std::string::npos) << error;
        }
        EXPECT_EQ(config.Info().lastStatus, FetchStatus::Failure);
        EXPECT_EQ(config.Info().failure, platform::FetchFailure::Error);
        EXPECT_EQ(config.Value("banner_refresh_time").AsInt64(), 45) << broken;
        EXPECT_EQ(warnings.size(), 1u) << broken << ": one warning for the same fault";
    }
}

TEST_F(RemoteConfiguration, AFreshFetchKeepsTheCachedValues) {
    data.Write(platform::LocalRemoteConfig::kFileName, R"({"cooldown_between_INTs": 20})");
    FetchAndActivate();
    data.Write(platform::LocalRemoteConfig::kFileName, R"({"cooldown_between_INTs": 40})");
    // Sixty seconds in nanoseconds. The values are then 60 s old, well within the 3600 s allowed,
    // so the next fetch keeps them; with an allowance of 0 the file is read again.
    clock.Advance(60'000'000'000);
    FetchAndActivate(3600);
    EXPECT_EQ(config.Value("cooldown_between_INTs").AsInt64(), 20) << "fetched a minute ago, cached for an hour";
    FetchAndActivate(0);
    EXPECT_EQ(config.Value("cooldown_between_INTs").AsInt64(), 40);
}

TEST_F(RemoteConfiguration, ACancelledFetchAnswersOnceLaterAndLeavesTheStateAsItWas) {
    data.Write(platform::LocalRemoteConfig::kFileName, R"({"int_grace_time": 30})");
    std::vector<FetchResult> first, second;
    platform::FetchId one = config.Fetch(0, [&](FetchResult result, const std::string&) { first.push_back(result); });
    // Both fetches are under way together, so this shows that cancelling one caller does not take
    // the answer from the other.
    config.Fetch(0, [&](FetchResult result, const std::string&) { second.push_back(result); });
    config.CancelFetch(one);
    EXPECT_TRUE(first.empty()) << "answered inside the call";
    ASSERT_TRUE(testing_support::RunFramesUntil(app, [&] { return !first.empty() && !second.empty(); }));
    // Both answers are in by now; the extra frames would reveal one delivered twice.
    testing_support::RunFramesFor(app, 0.1);
    EXPECT_EQ(first, std::vector{FetchResult::Cancelled});
    EXPECT_EQ(second, std::vector{FetchResult::Done}) << "the other caller still gets the values";
    config.CancelFetch(one);  // ended already: nothing

    // Cancelling the only caller drops the read: nothing fetched, the state as before the call.
    data.Write(platform::LocalRemoteConfig::kFileName, R"({"int_grace_time": 45})");
    std::vector<FetchResult> third;
    // Cancelled before any frame runs. The status must still be the Success of the earlier fetch,
    // not Pending.
    config.CancelFetch(config.Fetch(0, [&](FetchResult result, const std::string&) { third.push_back(result); }));
    EXPECT_EQ(config.Info().lastStatus, FetchStatus::Success);
    testing_support::RunFramesFor(app, 0.1);
    EXPECT_EQ(third, std::vector{FetchResult::Cancelled});
    // Activates what was fetched last, which is still the 30 of the first half, because the file
    // holding 45 was dropped with its fetch.
    config.Activate();
    testing_support::RunFramesFor(app, 0.05);
    EXPECT_EQ(config.Value("int_grace_time").AsInt64(), 30);
}

TEST_F(RemoteConfiguration, AFetchStalledOnTheDiskIsCancelledAfterItsTimeOut) {
    // Frames have to keep running here while the worker is held up in its read.
    platform::MainThread::SetLockstep(false);
    testing_support::StalledReads disk(platform::LocalRemoteConfig::kFileName);
    // The stalling disk has to be current before the fetch starts, so that the read of this file
    // hangs.
    platform::FileSystem::SetCurrent(&disk);
    data.Write(platform::LocalRemoteConfig::kFileName, R"({"int_grace_time": 30})");
    std::vector<FetchResult> results;
    config.Fetch(0, [&](FetchResult result, const std::string&) { results.push_back(result); });
    ASSERT_TRUE(testing_support::RunFramesUntil(app, [&] { return disk.Stalled() == 1; }));
    // 29 s of frames stay within the time-out; 61 more bring the total to 1801 frames, about 30.02
    // s, which is past it. The manual clock never moves here, so it is the frames' time that
    // counts.
    for (int frame = 0; frame < 60 * 29; ++frame) app.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(results.empty()) << "still within the time-out";
    EXPECT_EQ(config.Info().lastStatus, FetchStatus::Pending);
    for (int frame = 0; frame < 61; ++frame) app.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(results, std::vector{FetchResult::Cancelled});
    EXPECT_EQ(warnings.size(), 1u);

    // The read that comes in late is dropped; the next fetch reads again.
    disk.Release();
    // Waits until the released read has really finished, so the frames after it would deliver its
    // result if it were not dropped.
    platform::Worker::WaitIdle();
    testing_support::RunFramesFor(app, 0.1);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(config.Info().lastStatus, FetchStatus::Pending) << "no fetch has ended";
    // The stalling disk is a local object, so it must not stay current after the test, and the
    // next fetch needs a read that completes.
    platform::FileSystem::SetCurrent(nullptr);
    EXPECT_EQ(FetchAndActivate().first, FetchResult::Done);
    EXPECT_EQ(config.Value("int_grace_time").AsInt64(), 30);
}

TEST_F(RemoteConfiguration, TheDependencyCheckNamesWhatIsWrongWithTheDataFolder) {
    struct Case {
        const char* what;
        std::filesystem::path folder;
        DependencyStatus status;
    };
    std::filesystem::path file = data.Path() / "plain_file";
    data.Write("plain_file", "x");
    std::filesystem::path locked = data.Path() / "locked";
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0);
    std::vector<Case> cases = {{"missing", data.Path() / "nowhere", DependencyStatus::UnavailableMissing},
                               {"a file", file, DependencyStatus::UnavailableInvalid}};
    // The root user can read a folder whatever its permission bits say, so this case is added only
    // for other users.
    if (::geteuid() != 0) cases.push_back({"unreadable", locked, DependencyStatus::UnavailablePermission});
    for (const Case& c : cases) {
        platform::DataFolder::Set(c.folder);
        // A new configuration is installed after the folder is changed, so it starts out on the
        // folder of this case. Install replaces the object behind the fixture's config, hence the
        // separate reference.
        platform::RemoteConfig::Install(std::make_unique<platform::LocalRemoteConfig>());
        platform::RemoteConfig& fresh = platform::RemoteConfig::Current();
        std::optional<DependencyStatus> status;
        fresh.CheckDependencies([&](DependencyStatus found) { status = found; });
        ASSERT_TRUE(testing_support::RunFramesUntil(app, [&] { return status.has_value(); })) << c.what;
        EXPECT_EQ(*status, c.status) << c.what;
        EXPECT_FALSE(fresh.IsReady()) << c.what;
    }
    ::chmod(locked.c_str(), 0700);
    // The fixture's own folder is put back for the teardown. The locked folder has its access back
    // by now, so the clean-up can enter and remove it.
    platform::DataFolder::Set(data.Path());
}

TEST(RemoteValues, ConvertLikeTheService) {
    struct Case {
        const char* text;
        int64_t whole;
        double number;
        bool flag;
    };
    // Whole numbers are cut towards zero, so "-2.9" gives -2, and "007" is read as decimal. Text
    // that is no number gives 0, and so does "1e400", which is too large for a double. A flag is
    // true for "1", "TRUE" and "on", with spaces around it allowed, but not for just any non-zero
    // number: "007" is false.
    for (const Case& c : {Case{"007", 7, 7.0, false}, Case{"3.50", 3, 3.5, false}, Case{"-2.9", -2, -2.9, false},
                          Case{" 1 ", 1, 1.0, true}, Case{"TRUE", 0, 0.0, true}, Case{"on", 0, 0.0, true},
                          Case{"grace", 0, 0.0, false}, Case{"", 0, 0.0, false}, Case{"1e400", 0, 0.0, false}}) {
        RemoteValue value(c.text, RemoteValue::Source::Remote);
        EXPECT_EQ(value.AsInt64(), c.whole) << c.text;
        EXPECT_EQ(value.AsDouble(), c.number) << c.text;
        EXPECT_EQ(value.AsBool(), c.flag) << c.text;
    }
}

}  // namespace
