#pragma once

#include "platform/net_http.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct UdpRequest {
    std::string address;        ///< "host:port", "[v6 address]:port"; an empty one is unreachable
    std::string payload;        ///< the bytes of the one datagram sent
    double timeoutSeconds = 5;  ///< from the call to the reply, name lookup included
    size_t maxReply = 2048;     ///< a longer reply ends the exchange with DataError
};

struct UdpReply {
    NetResult result = NetResult::Unreachable;
    std::string payload;  ///< the reply's bytes
    std::string from;     ///< the address the reply came from, "192.0.2.1:123" or "[::1]:123"
    std::string error;    ///< what went wrong, naming the address; empty on success
    bool Ok() const { return result == NetResult::Success; }
};

/// One datagram out, one back: the shape of a time-server query. The name is looked up on the worker thread, the
/// datagram sent to its first address (IPv4 preferred) from a socket connected to it, so only that address can
/// answer. The first reply ends the exchange; the result comes to the callback on the main thread at a later frame.
class Udp final {
public:
    using Callback = std::function<void(const UdpReply& reply)>;
    static RequestId Exchange(UdpRequest request, Callback done);
    /// The same exchange done on the calling thread, with a socket of its own, blocking until the first reply comes
    /// or `timeoutSeconds` have passed since the call (name lookup included), then TimedOut. Needs no frame and no
    /// network thread, so it may be called from any thread.
    static UdpReply ExchangeNow(const UdpRequest& request);
    /// Drops the exchange; its callback never runs.
    static void Cancel(RequestId id);
    /// Splits "host:port"; false when it is not of that form or the port is not 1 to 65535.
    static bool SplitAddress(std::string_view address, std::string& host, uint16_t& port);
};

}  // namespace platform
