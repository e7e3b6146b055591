#pragma once

#include "engine/core/time.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// A configuration value as the service holds it, text, with the service's conversions.
class RemoteValue {
public:
    enum class Source { Static, Default, Remote };  ///< nowhere (an unknown key), the game's defaults, the fetch

    RemoteValue() = default;
    RemoteValue(std::string text, Source source) : _text(std::move(text)), _source(source) {}

    const std::string& AsString() const { return _text; }
    /// A whole number; a number with a fraction is cut toward zero; 0 for anything else.
    int64_t AsInt64() const;
    /// 0 when the text is not a number.
    double AsDouble() const;
    /// "true", "1", "yes", "y" and "on", in any case, are true; anything else is false.
    bool AsBool() const;
    Source GetSource() const { return _source; }

private:
    std::string _text;
    Source _source = Source::Static;
};

using RemoteDefault = std::variant<std::string, int64_t, double, bool>;
using RemoteDefaults = std::vector<std::pair<std::string, RemoteDefault>>;

/// What the service's dependency check found. Anything but Available keeps the service off for the run.
enum class DependencyStatus { Available, UnavailableMissing, UnavailableInvalid, UnavailablePermission };
const char* DependencyStatusName(DependencyStatus status);

/// How one fetch call ended.
enum class FetchResult { Done, Failed, Cancelled };
/// Names a fetch call for CancelFetch; 0 is never used.
using FetchId = uint64_t;

/// The state of the service's last fetch, as Info reports it.
enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailure { Invalid, Throttled, Error };

struct FetchInfo {
    FetchStatus lastStatus = FetchStatus::Pending;
    FetchFailure failure = FetchFailure::Invalid;  ///< why the last fetch failed
    engine::Date throttledUntil;
    engine::Date fetchTime;  ///< of the last successful fetch
};

/// Remote configuration: defaults set by the game, values fetched from the service, which take effect on
/// Activate. A key that is fetched wins over its default. Every callback runs on the main thread at a later frame.
class RemoteConfig {
public:
    /// Unscaled seconds after which a fetch that has not ended is cancelled.
    static constexpr double kFetchTimeoutSeconds = 30;

    virtual ~RemoteConfig() = default;
    /// Checks what the service needs and gets it ready; `done(status)` follows. When the status is Available,
    /// IsReady turns true on a worker thread before that.
    virtual void CheckDependencies(std::function<void(DependencyStatus status)> done) = 0;
    /// Thread-safe.
    virtual bool IsReady() const = 0;
    /// Adds defaults, each replacing an earlier default of its key and keeping the others.
    virtual void SetDefaults(const RemoteDefaults& defaults, std::function<void()> done = nullptr) = 0;
    /// Fetches the remote values, which wait for Activate. Within `cacheSeconds` of the last successful fetch the
    /// values already fetched are kept. `done` gets how the call ended and, for a failure, what went wrong. A fetch
    /// that has not ended within kFetchTimeoutSeconds is cancelled.
    virtual FetchId Fetch(double cacheSeconds, std::function<void(FetchResult, const std::string& error)> done) = 0;
    /// Ends the fetch at once: its callback runs with Cancelled at a later frame and what it would have brought is
    /// dropped. Nothing for a fetch that has ended.
    virtual void CancelFetch(FetchId id) = 0;
    /// Puts the fetched values in force; `done(changed)` says whether any value changed.
    virtual void Activate(std::function<void(bool changed)> done = nullptr) = 0;
    virtual FetchInfo Info() const = 0;
    virtual RemoteValue Value(std::string_view key) const = 0;

    static RemoteConfig& Current();
    static void Install(std::unique_ptr<RemoteConfig> service);
};

/// The local service: the values are those of remote_config.json in the data folder, a JSON object of keys to
/// texts, numbers or booleans (anything else is kept as its JSON text). No file means no remote values. A file that
/// is not such an object fails the fetch, keeps the values in force and logs one warning. It depends on the data
/// folder: one that is missing, is no folder or cannot be read leaves the service unavailable.
class LocalRemoteConfig final : public RemoteConfig {
public:
    static constexpr const char* kFileName = "remote_config.json";

    LocalRemoteConfig();
    void CheckDependencies(std::function<void(DependencyStatus status)> done) override;
    bool IsReady() const override;
    void SetDefaults(const RemoteDefaults& defaults, std::function<void()> done) override;
    FetchId Fetch(double cacheSeconds, std::function<void(FetchResult, const std::string& error)> done) override;
    void CancelFetch(FetchId id) override;
    void Activate(std::function<void(bool changed)> done) override;
    FetchInfo Info() const override { return _info; }
    RemoteValue Value(std::string_view key) const override;

    using Values = std::map<std::string, std::string, std::less<>>;
    /// The values of the file's text; throws std::exception saying what is wrong when it is not such an object.
    static Values ReadValues(std::string_view text);

private:
    struct Shared {
        std::atomic<bool> ready{false};
    };
    using Done = std::function<void(FetchResult, const std::string&)>;
    struct Waiting {
        FetchId id;
        Done done;
        bool onRead;  ///< answered by the file read under way, else at the next frame from the cache
    };
    static DependencyStatus CheckFolder(const std::filesystem::path& folder);
    void Read();
    void WatchTimeout(uint64_t read);
    void Fetched(uint64_t read, std::optional<Values> values, std::string error);
    /// Ends the file read under way: later news of it is dropped and the last fetch's state is what it was before.
    void AbandonRead();
    Done TakeWaiting(FetchId id);
    std::vector<Waiting> TakeReadWaiters();

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Values _defaults;
    Values _fetched;
    Values _active;
    bool _hasFetched = false;
    bool _fetching = false;
    uint64_t _read = 0;       ///< counts file reads, so that news of an abandoned one is known
    double _readStarted = 0;  ///< unscaled seconds
    FetchStatus _statusBefore = FetchStatus::Pending;
    FetchId _lastId = 0;
    std::vector<Waiting> _waiting;
    FetchInfo _info;
    std::string _lastWarning;
};

}  // namespace platform
