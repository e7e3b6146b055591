/*
 * Serves configuration values from a local JSON file through the steps of a remote service: fetch,
 * activate, read. A fetch reads the file on a worker and hands the result back to the calling
 * thread, where it is only stored; Activate puts it in force, and Value looks there first and then
 * in the defaults. Callers of Fetch wait in one list and share a single read at a time. Each read
 * has a number, and raising it makes a cancelled or timed-out read's late result count for
 * nothing.
 */
#include "platform/remote_config.h"

#include "engine/app.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/core/time.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "platform/main_thread.h"
#include "platform/worker.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace platform {
namespace {

engine::Date Now() {
    return engine::App::UtcNow();
}

std::string Trimmed(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

// Defaults are kept as text like fetched values, so both go through the same conversions in
// RemoteValue.
std::string ToText(const RemoteDefault& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "true" : "false";
            else
                return nlohmann::json(v).dump();
        },
        value);
}

std::unique_ptr<RemoteConfig>& Installed() {
    static std::unique_ptr<RemoteConfig> installed;
    return installed;
}

const bool registered = engine::OnAppReset([] { Installed().reset(); });

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    }
    return "Unknown";
}

// Whole numbers are parsed exactly first; a double would lose digits above 2^53. Other text goes
// through AsDouble and is cut towards zero: "3.7" gives 3, "1e3" gives 1000, and text that is no
// number gives 0.
int64_t RemoteValue::AsInt64() const {
    std::string text = Trimmed(_text);
    int64_t whole = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), whole);
    if (error == std::errc() && end == text.data() + text.size()) return whole;
    double number = AsDouble();
    if (!std::isfinite(number)) return 0;
    // The limit lies just below 2^63, about 9.22e18, so the cast further down cannot overflow.
    // "99999999999999999999" does not fit the exact parse and ends here.
    if (number >= 9.2e18) return INT64_MAX;
    if (number <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(number);
}

double RemoteValue::AsDouble() const {
    std::string text = Trimmed(_text);
    if (text.empty()) return 0;
    char* end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    // The whole text has to be a number: "12px" gives 0, not 12.
    return end == text.c_str() + text.size() && std::isfinite(number) ? number : 0;
}

bool RemoteValue::AsBool() const {
    std::string text = Trimmed(_text);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Everything else is false, also "2" and an empty text; "Yes" with blanks around it is true.
    return text == "true" || text == "1" || text == "yes" || text == "y" || text == "on";
}

RemoteConfig& RemoteConfig::Current() {
    (void)registered;
    if (!Installed()) Installed() = std::make_unique<LocalRemoteConfig>();
    return *Installed();
}

void RemoteConfig::Install(std::unique_ptr<RemoteConfig> service) {
    Installed() = std::move(service);
}

LocalRemoteConfig::LocalRemoteConfig() = default;

DependencyStatus LocalRemoteConfig::CheckFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (folder.empty() || !std::filesystem::exists(status)) return DependencyStatus::UnavailableMissing;
    if (!std::filesystem::is_directory(status)) return DependencyStatus::UnavailableInvalid;
    // Listing a folder needs the read right, and reaching the files in it the execute right.
    if (::access(folder.c_str(), R_OK | X_OK) != 0) return DependencyStatus::UnavailablePermission;
    return DependencyStatus::Available;
}

void LocalRemoteConfig::CheckDependencies(std::function<void(DependencyStatus status)> done) {
    MainThread::Sender sender = MainThread::Here();
    // The worker gets the shared state and a copy of the path instead of this object, which may be
    // gone before the check ends.
    Worker::Run([shared = _shared, sender, folder = DataFolder::Path(), done = std::move(done)]() mutable {
        DependencyStatus status = CheckFolder(folder);
        if (status == DependencyStatus::Available) shared->ready = true;
        sender.Post([done = std::move(done), status] {
            if (done) done(status);
        });
    });
}

bool LocalRemoteConfig::IsReady() const {
    return _shared->ready;
}

void LocalRemoteConfig::SetDefaults(const RemoteDefaults& defaults, std::function<void()> done) {
    // Merges into the defaults already set: a repeated key is replaced, the others stay.
    for (const auto& [key, value] : defaults) _defaults[key] = ToText(value);
    MainThread::Post([done = std::move(done)] {
        if (done) done();
    });
}

FetchId LocalRemoteConfig::Fetch(double cacheSeconds, Done done) {
    FetchId id = ++_lastId;
    // With cacheSeconds 3600 and a success 600 s ago, the stored values answer without a read.
    // With 0 a fetch in the same instant still reads, since the comparison is strict.
    if (_hasFetched && !_fetching && Now().SecondsSince(_info.fetchTime) < cacheSeconds) {
        // Put in the list even though no read is needed, so that CancelFetch can still find it
        // before the callback runs.
        _waiting.push_back({id, std::move(done), false});
        std::weak_ptr<bool> alive = _alive;
        MainThread::Post([this, alive, id] {
            if (alive.expired()) return;
            if (Done cached = TakeWaiting(id)) cached(FetchResult::Done, {});
        });
        return id;
    }
    _waiting.push_back({id, std::move(done), true});
    // A fetch during a running read joins it and gets its result.
    if (!_fetching) Read();
    return id;
}

void LocalRemoteConfig::Read() {
    _fetching = true;
    // Kept so that AbandonRead can undo the Pending status.
    _statusBefore = _info.lastStatus;
    _info.lastStatus = FetchStatus::Pending;
    _readStarted = engine::Time::UnscaledNow();
    uint64_t read = ++_read;
    std::filesystem::path file = DataFolder::Path() / kFileName;
    MainThread::Sender sender = MainThread::Here();
    std::weak_ptr<bool> alive = _alive;
    // The worker itself leaves the members alone; the posted callback touches the object only
    // after checking that it still exists.
    Worker::Run([this, alive, sender, file, read] {
        std::optional<Values> values;
        std::string error;
        std::optional<std::string> text = FileSystem::Current().Read(file);
        if (!text) {
            values.emplace();  // nothing on the server side: the defaults stand
        } else {
            try {
                values = ReadValues(*text);
            } catch (const std::exception& exception) {
                values.reset();
                error = file.string() + ": " + exception.what();
            }
        }
        sender.Post([this, alive, read, values = std::move(values), error = std::move(error)]() mutable {
            if (!alive.expired()) Fetched(read, std::move(values), std::move(error));
        });
    });
    WatchTimeout(read);
}

// Checks the clock by posting itself again until the read ends, is replaced or runs out of time.
void LocalRemoteConfig::WatchTimeout(uint64_t read) {
    std::weak_ptr<bool> alive = _alive;
    MainThread::Post([this, alive, read] {
        if (alive.expired() || read != _read || !_fetching) return;
        if (engine::Time::UnscaledNow() - _readStarted < kFetchTimeoutSeconds) return WatchTimeout(read);
        engine::Log::Warning("{}: the fetch did not end within {} s and is cancelled",
                             (DataFolder::Path() / kFileName).string(), kFetchTimeoutSeconds);
        // The waiters are taken and the read is given up before any callback runs, so a callback
        // that calls Fetch starts a new read instead of joining the dead one.
        std::vector<Waiting> waiting = TakeReadWaiters();
        AbandonRead();
        for (Waiting& each : waiting)
            if (each.done) each.done(FetchResult::Cancelled, {});
    });
}

void LocalRemoteConfig::AbandonRead() {
    _fetching = false;
    // The worker is not stopped; with read 3 given up the number is 4, and Fetched drops the
    // result of 3.
    ++_read;
    _info.lastStatus = _statusBefore;
}

std::vector<LocalRemoteConfig::Waiting> LocalRemoteConfig::TakeReadWaiters() {
    std::vector<Waiting> onRead, others;
    // Callers served from the stored values stay in the list; their own posted callbacks answer
    // them.
    for (Waiting& each : _waiting) (each.onRead ? onRead : others).push_back(std::move(each));
    _waiting = std::move(others);
    return onRead;
}

// Null means that the id is not waiting: already answered, cancelled or never given out. A caller
// who passed no callback gets an empty one, so the two cases stay apart.
LocalRemoteConfig::Done LocalRemoteConfig::TakeWaiting(FetchId id) {
    auto found = std::find_if(_waiting.begin(), _waiting.end(), [id](const Waiting& each) { return each.id == id; });
    if (found == _waiting.end()) return nullptr;
    Done done = std::move(found->done);
    bool onRead = found->onRead;
    _waiting.erase(found);
    // A read goes on as long as one other caller still waits for it.
    if (onRead && _fetching &&
        std::none_of(_waiting.begin(), _waiting.end(), [](const Waiting& each) { return each.onRead; }))
        AbandonRead();  // nobody waits for the read any more
    return done ? done : Done([](FetchResult, const std::string&) {});
}

void LocalRemoteConfig::CancelFetch(FetchId id) {
    Done done = TakeWaiting(id);
    if (!done) return;
    MainThread::Post([done = std::move(done)] { done(FetchResult::Cancelled, {}); });
}

LocalRemoteConfig::Values LocalRemoteConfig::ReadValues(std::string_view text) {
    nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object()) throw std::runtime_error("not an object of keys and values");
    Values values;
    for (const auto& [key, value] : document.items()) {
        // A null leaves the key out, so its default applies.
        if (value.is_null()) continue;
        // Strings are stored without quotes; numbers, lists and objects as their JSON text, so
        // 12.5 becomes "12.5".
        values[key] = value.is_string()    ? value.get<std::string>()
                      : value.is_boolean() ? std::string(value.get<bool>() ? "true" : "false")
                                           : value.dump();
    }
    return values;
}

void LocalRemoteConfig::Fetched(uint64_t read, std::optional<Values> values, std::string error) {
    if (read != _read || !_fetching) return;  // cancelled meanwhile
    _fetching = false;
    FetchStatus status = values ? FetchStatus::Success : FetchStatus::Failure;
    _info.lastStatus = status;
    if (values) {
        // Replaces the earlier set as a whole; keys missing from the file are gone after the next
        // Activate. A missing file counts as a success with no values.
        _fetched = std::move(*values);
        _hasFetched = true;
        _info.fetchTime = Now();
    } else {
        // The fetched values and fetchTime stay, so cache ages still count from the last success.
        _info.failure = FetchFailure::Error;
        // Failures in a row with the same text are logged once.
        if (error != _lastWarning) engine::Log::Warning("{}; the configuration in force is kept", error);
        _lastWarning = error;
    }
    // The values were moved out above, but the optional still counts as set, so it still tells
    // success from failure. The list is a local one, so callbacks may call Fetch.
    for (Waiting& each : TakeReadWaiters())
        if (each.done) each.done(values ? FetchResult::Done : FetchResult::Failed, error);
}

void LocalRemoteConfig::Activate(std::function<void(bool changed)> done) {
    // Compared before the copy; a second Activate without a new fetch reports false.
    bool changed = _hasFetched && _active != _fetched;
    if (_hasFetched) _active = _fetched;
    MainThread::Post([done = std::move(done), changed] {
        if (done) done(changed);
    });
}

RemoteValue LocalRemoteConfig::Value(std::string_view key) const {
    if (auto found = _active.find(key); found != _active.end()) return {found->second, RemoteValue::Source::Remote};
    if (auto found = _defaults.find(key); found != _defaults.end())
        return {found->second, RemoteValue::Source::Default};
    // A key in neither map gives a default-made RemoteValue.
    return {};
}

}  // namespace platform
