#pragma once

#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "platform/net_udp.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace services {

/// Why a time request ended without a time.
struct NetworkTimeError {
    std::string message;
    bool cancelled = false;  ///< the time-out ended the request before a reply came
};

/// What a blocking request gives: the time, or why there is none.
struct NetworkTimeResult {
    std::optional<engine::Date> time;  ///< UTC
    NetworkTimeError error;            ///< when there is no time
    bool Ok() const { return time.has_value(); }
};

/// An SNTP client: one 48-byte request to the time server of the "time_server" setting, one reply back. The reply
/// is trusted only when it comes from the server asked, is 48 bytes or more, is in server mode and carries a
/// non-zero stratum and transmit time. The asynchronous requests answer on the main thread at a later frame; the
/// blocking one answers on the calling thread, through a socket of its own.
class NtpClient final {
public:
    using TimeCallback = std::function<void(engine::Date utc)>;
    using ErrorCallback = std::function<void(const NetworkTimeError& error)>;

    static constexpr size_t kPacketSize = 48;
    static constexpr double kDefaultTimeoutSeconds = 45;

    /// "host:port" of the server asked; the "time_server" setting when empty.
    explicit NtpClient(std::string server = {}) : _server(std::move(server)) {}

    /// The network time within 45 s; exactly one callback runs, later.
    void GetNetworkTimeAsync(TimeCallback onTime, ErrorCallback onError) const;
    void GetNetworkTimeAsync(int32_t timeoutMs, TimeCallback onTime, ErrorCallback onError) const;
    void GetNetworkTimeAsync(double timeoutSeconds, TimeCallback onTime, ErrorCallback onError) const;
    /// Blocks the calling thread until the time comes or `timeoutSeconds` have passed, the name lookup included; a
    /// time-out is a cancellation.
    NetworkTimeResult GetNetworkTime(double timeoutSeconds = kDefaultTimeoutSeconds) const;

    /// The reply's transmit time, as UTC; no round-trip correction.
    static engine::Date ParseNetworkTime(std::string_view rawData);
    /// Empty when the reply can be trusted, else what is wrong with it.
    static std::string CheckReply(std::string_view rawData);
    static uint32_t SwapEndianness(uint32_t x);
    static std::array<uint8_t, kPacketSize> Request();

    const std::string& NtpServer() const;

private:
    platform::UdpRequest MakeRequest(double timeoutSeconds) const;
    /// The time in a reply of the server asked, or why there is none.
    static NetworkTimeResult Outcome(const platform::UdpReply& reply, const std::string& server);

    std::string _server;
};

/// The game's one way to ask for the network time.
class NetworkTimeUtility final {
public:
    /// Starts a request and returns at once; exactly one of the callbacks (either may be empty) runs later. When
    /// `onTime` throws, `onException` hears that too.
    static void GetNetworkTime(NtpClient::TimeCallback onTime, NtpClient::ErrorCallback onException);
    /// The blocking request to the "time_server" setting, within `timeoutSeconds`.
    static NetworkTimeResult GetNetworkTimeSync(double timeoutSeconds = NtpClient::kDefaultTimeoutSeconds);
};

/// Keeps PlayerProfile::NetworkLocalTimeDelta, network time minus device time, fresh at start and on each gain
/// of focus. On failure the delta is zero and the connection check hears false.
class TimeController final : public engine::Component {
public:
    void FetchAndUpdateTime();
    void OnGotTime(engine::Date netTime);
    void OnException(const NetworkTimeError& error);
    void OnApplicationFocusCallback(bool focus);

private:
    void OnCreate() override;
    void OnStart() override { FetchAndUpdateTime(); }
    void OnDestroy() override;
};

}  // namespace services
