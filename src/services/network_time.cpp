/*
 * Asks a time server for the current UTC time over UDP and stores how far the device clock is off.
 * MakeRequest builds the packet, platform::Udp exchanges it, and Outcome turns the answer into a
 * time or an error, for the blocking and the asynchronous path alike. TimeController sends a
 * request at start and on each gain of focus, and writes the result to
 * PlayerProfile::NetworkLocalTimeDelta. Replies may arrive after the object that asked is gone, so
 * the callbacks hold no bare `this`.
 */
#include "services/network_time.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/app.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "platform/settings.h"

#include <fmt/format.h>

namespace services {

namespace {

/// Ticks from year 1 to 1900-01-01, the epoch of network time.
constexpr int64_t kNtpEpochTicks =
    engine::Date::kUnixEpochTicks - int64_t{2'208'988'800} * engine::Date::kTicksPerSecond;
constexpr uint8_t kModeServer = 4;
constexpr uint8_t kModeBroadcast = 5;

// Collects four bytes with the first one lowest, then swaps, so the result does not depend on the
// host's byte order. Bytes 83 AA 7E 80 give raw 0x807EAA83 and, swapped, 0x83AA7E80 =
// 2,208,988,800. The caller must make sure that four bytes exist at `offset`.
uint32_t ReadBigEndian(std::string_view data, size_t offset) {
    uint32_t raw = 0;
    for (size_t i = 0; i < 4; ++i) raw |= uint32_t(uint8_t(data[offset + i])) << (8 * i);
    return NtpClient::SwapEndianness(raw);
}

}  // namespace

uint32_t NtpClient::SwapEndianness(uint32_t x) {
    return ((x & 0x000000ffu) << 24) | ((x & 0x0000ff00u) << 8) | ((x & 0x00ff0000u) >> 8) | ((x & 0xff000000u) >> 24);
}

std::array<uint8_t, NtpClient::kPacketSize> NtpClient::Request() {
    // The braces zero the whole packet, so only the first byte needs setting. Its bits are 00 011
    // 011.
    std::array<uint8_t, kPacketSize> request{};
    request[0] = 0x1B;  // leap indicator 0, version 3, client mode
    return request;
}

std::string NtpClient::CheckReply(std::string_view rawData) {
    // Has to come first, because the checks below read up to byte 47. Longer replies pass, and
    // their extra bytes are ignored.
    if (rawData.size() < kPacketSize)
        return fmt::format("the time server's reply is {} bytes, not {}", rawData.size(), kPacketSize);
    // The low three bits are the mode: a first byte of 0x24 gives 4, a server reply.
    auto mode = uint8_t(uint8_t(rawData[0]) & 0x07);
    if (mode != kModeServer && mode != kModeBroadcast)
        return fmt::format("the time server's reply is in mode {}, not server mode", mode);
    if (uint8_t(rawData[1]) == 0) return "the time server's reply has stratum 0 (the server has no time)";
    if (ReadBigEndian(rawData, 40) == 0 && ReadBigEndian(rawData, 44) == 0)
        return "the time server's reply has no transmit time";
    return {};
}

// Bytes 40 to 43 hold whole seconds since 1900, bytes 44 to 47 the fraction in units of 1/2^32 s.
// A fraction of 0x80000000 becomes 500 ms; anything below a millisecond is cut off. The 64-bit
// types keep the products by 1000 from overflowing. Run CheckReply first, since the length isn't
// tested here.
engine::Date NtpClient::ParseNetworkTime(std::string_view rawData) {
    uint64_t seconds = ReadBigEndian(rawData, 40);
    uint64_t fraction = ReadBigEndian(rawData, 44);
    uint64_t milliseconds = seconds * 1000 + (fraction * 1000) / 0x100000000ull;
    return {kNtpEpochTicks + int64_t(milliseconds) * (engine::Date::kTicksPerSecond / 1000)};
}

const std::string& NtpClient::NtpServer() const {
    // Static so that a reference to it can be returned, and one per thread so that threads don't
    // overwrite each other's text. The next read of the setting on the same thread replaces it, so
    // copy the string to keep it.
    static thread_local std::string fromSettings;
    if (!_server.empty()) return _server;
    fromSettings = platform::Settings::Get("time_server");
    return fromSettings;
}

void NtpClient::GetNetworkTimeAsync(TimeCallback onTime, ErrorCallback onError) const {
    // The constant is a double, which selects the overload in seconds.
    GetNetworkTimeAsync(kDefaultTimeoutSeconds, std::move(onTime), std::move(onError));
}

// The argument's type decides the unit: 1500 as int32_t waits 1.5 s, 1500.0 as double waits 25
// minutes.
void NtpClient::GetNetworkTimeAsync(int32_t timeoutMs, TimeCallback onTime, ErrorCallback onError) const {
    GetNetworkTimeAsync(double(timeoutMs) / 1000.0, std::move(onTime), std::move(onError));
}

platform::UdpRequest NtpClient::MakeRequest(double timeoutSeconds) const {
    platform::UdpRequest request;
    request.address = NtpServer();
    std::array<uint8_t, kPacketSize> bytes = Request();
    request.payload.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    request.timeoutSeconds = timeoutSeconds;
    request.maxReply = 1024;
    return request;
}

NetworkTimeResult NtpClient::Outcome(const platform::UdpReply& reply, const std::string& server) {
    NetworkTimeResult result;
    if (!reply.Ok()) {
        result.error.message = reply.error.empty() ? platform::NetResultName(reply.result) : reply.error;
        // Only a time-out counts as cancelled; a reply that CheckReply rejects leaves the flag
        // false.
        result.error.cancelled = reply.result == platform::NetResult::TimedOut;
    } else if (std::string problem = CheckReply(reply.payload); !problem.empty()) {
        result.error.message = fmt::format("{} ({})", problem, server);
    } else {
        result.time = ParseNetworkTime(reply.payload);
    }
    return result;
}

void NtpClient::GetNetworkTimeAsync(double timeoutSeconds, TimeCallback onTime, ErrorCallback onError) const {
    platform::UdpRequest request = MakeRequest(timeoutSeconds);
    // Copied before the request is moved away, because Outcome names the server in its error text.
    std::string server = request.address;
    // Captures no `this`, so the client may be destroyed while the request runs, as the local one
    // in NetworkTimeUtility is.
    platform::Udp::Exchange(std::move(request), [onTime = std::move(onTime), onError = std::move(onError),
                                                 server](const platform::UdpReply& reply) {
        NetworkTimeResult result = Outcome(reply, server);
        if (!result.Ok()) {
            if (onError) onError(result.error);
        } else if (onTime) {
            onTime(*result.time);
        }
    });
}

NetworkTimeResult NtpClient::GetNetworkTime(double timeoutSeconds) const {
    platform::UdpRequest request = MakeRequest(timeoutSeconds);
    return Outcome(platform::Udp::ExchangeNow(request), request.address);
}

void NetworkTimeUtility::GetNetworkTime(NtpClient::TimeCallback onTime, NtpClient::ErrorCallback onException) {
    NtpClient client;
    client.GetNetworkTimeAsync(
        [onTime, onException](engine::Date utc) {
            // Passes a failure inside onTime to onException, with `cancelled` left false. Only
            // exceptions derived from std::exception are caught.
            try {
                if (onTime) onTime(utc);
            } catch (const std::exception& failure) {
                if (onException) onException({failure.what()});
            }
        },
        onException);
}

NetworkTimeResult NetworkTimeUtility::GetNetworkTimeSync(double timeoutSeconds) {
    return NtpClient().GetNetworkTime(timeoutSeconds);
}

void TimeController::OnCreate() {
    engine::Application::FocusChanged.Add(this, &TimeController::OnApplicationFocusCallback);
}

void TimeController::OnDestroy() {
    engine::Application::FocusChanged.Remove(this, &TimeController::OnApplicationFocusCallback);
}

void TimeController::OnApplicationFocusCallback(bool focus) {
    if (focus) FetchAndUpdateTime();
}

void TimeController::FetchAndUpdateTime() {
    // TryGet gives null once the component is gone, and a late reply is then dropped. Overlapping
    // requests aren't cancelled here, so the last one to answer sets the delta.
    engine::Ref<TimeController> self(this);
    NetworkTimeUtility::GetNetworkTime(
        [self](engine::Date netTime) {
            if (TimeController* alive = self.TryGet()) alive->OnGotTime(netTime);
        },
        [self](const NetworkTimeError& error) {
            if (TimeController* alive = self.TryGet()) alive->OnException(error);
        });
}

void TimeController::OnGotTime(engine::Date netTime) {
    // Adding the delta to device time gives network time: 12:00:30 from the server at 12:00:00 on
    // the device stores 30.
    data::PlayerProfile::NetworkLocalTimeDelta = netTime.SecondsSince(engine::App::UtcNow());
}

void TimeController::OnException(const NetworkTimeError& error) {
    engine::Log::Error("TimeController: network time failed: {}", error.message);
    // Replaces an earlier good delta too, so no correction applies until a later request succeeds.
    data::PlayerProfile::NetworkLocalTimeDelta = 0;
    data::Hub::InternetConnectionChecked.Raise(false);
}

}  // namespace services
