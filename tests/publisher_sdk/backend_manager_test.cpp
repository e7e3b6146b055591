/*
 * Starts the SDK under two failures, a remote configuration read that hangs past the fetch timeout
 * and a data folder that cannot be created, and checks how the backend manager reports each. The
 * fixture registers itself as a log sink, so messages land in two lists that the tests search for
 * exact lines or fragments. Sent error events are read separately, from the event log.
 */
#include "publisher_sdk/backend_manager.h"
#include "engine/core/log.h"
#include "platform/data_folder.h"
#include "platform/event_log.h"
#include "platform/file_system.h"
#include "platform/remote_config.h"
#include "platform/worker.h"
#include "publisher_sdk/sdk_fixture.h"
#include "support/failing_files.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using publisher_sdk::BackendManager;

class Backend : public testing_support::SdkWorld {
protected:
    Backend() {
        engine::Log::SetConsole(false);
        engine::Log::AddSink(this, &Backend::OnLog);
    }
    // The sink holds a raw pointer to this object. The destructor body runs before the lists are
    // destroyed, so it has to be removed here, while they still exist.
    ~Backend() override {
        engine::Log::RemoveSink(this, &Backend::OnLog);
        engine::Log::SetConsole(true);
    }
    static void OnLog(void* user, engine::LogLevel level, std::string_view text) {
        auto* self = static_cast<Backend*>(user);
        self->lines.emplace_back(text);
        if (level >= engine::LogLevel::Error) self->errors.emplace_back(text);
    }
    bool Logged(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    /// The remote-configuration error events sent, by their fetch status, in order.
    static std::vector<std::string> ErrorEvents() {
        std::vector<std::string> sent;
        // Walking the log outside and the statuses inside keeps the result in log order; a status
        // counts only on a line that is also an error event.
        for (const std::string& line : platform::EventLog::Lines())
            for (const char* status : {"fetch_canceled", "Latest Fetch call still pending.", "fetch_faulted"})
                if (line.find("\"event_type\":\"error\"") != std::string::npos &&
                    line.find(std::string("\"fetch_status\":\"") + status) != std::string::npos)
                    sent.emplace_back(status);
        return sent;
    }

    std::vector<std::string> lines, errors;
};

TEST_F(Backend, AFetchCancelledOnAStalledDiskIsReportedTwiceAndLeavesTheDefaults) {
    platform::MainThread::SetLockstep(false);
    testing_support::StalledReads disk(platform::LocalRemoteConfig::kFileName);
    platform::FileSystem::SetCurrent(&disk);
    int received = 0;
    BackendManager::OnRemoteConfigValuesReceived.push_back([&] { ++received; });
    StartSdk();
    EXPECT_TRUE(BackendManager::IsInitialized());
    EXPECT_TRUE(Logged("Fetching data..."));
    EXPECT_FALSE(Logged("Fetch canceled."));

    // The whole timeout passes while the read is still held. Only then is it released, and the
    // worker must go idle before the file system is put back, because `disk` is a local object
    // that a pending read would still need.
    Seconds(platform::RemoteConfig::kFetchTimeoutSeconds);
    disk.Release();
    platform::Worker::WaitIdle();
    platform::FileSystem::SetCurrent(nullptr);
    Seconds(0.5);
    EXPECT_TRUE(Logged("Fetch canceled."));
    EXPECT_TRUE(Logged("Latest Fetch call still pending."));
    EXPECT_FALSE(Logged("Fetch completed successfully!"));
    EXPECT_EQ(ErrorEvents(), (std::vector<std::string>{"fetch_canceled", "Latest Fetch call still pending."}));
    EXPECT_EQ(received, 0) << "nothing was activated";
    EXPECT_EQ(publisher_sdk::RemoteConfigValues::int_grace_time, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Backend, UnavailableDependenciesAreLoggedWithTheirStatusAndTheBackendNeverStarts) {
    // A file where the data folder should be: nothing can make a folder there.
    folder.Write("not_a_folder", "x");
    platform::DataFolder::Set(folder.Path() / "not_a_folder");
    StartSdk();
    Seconds(2);
    EXPECT_FALSE(BackendManager::IsInitialized());
    EXPECT_FALSE(Logged("Fetching data..."));
    bool named = std::any_of(errors.begin(), errors.end(), [](const std::string& error) {
        return error.find("dependencies are unavailable: UnavailableInvalid") != std::string::npos;
    });
    EXPECT_TRUE(named) << (errors.empty() ? std::string("no error") : errors.front());
    // The data folder is a process-wide setting, so it is pointed back at the fixture's folder.
    platform::DataFolder::Set(folder.Path());
}

}  // namespace
