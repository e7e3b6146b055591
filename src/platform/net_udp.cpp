/*
 * Sends one datagram and waits for one reply, in two ways that share the address parser. Exchange
 * tracks the request and passes it to the network thread. ExchangeNow does everything on the
 * calling thread: it resolves the name on a detached helper thread, then connects, sends and
 * polls, with one deadline running through all these steps.
 */
#include "platform/net_udp.h"

#include "platform/net_worker.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/format.h>

namespace platform {

// Cuts at the last colon: "[::1]:123" splits at index 5 into "[::1]" and "123", and the brackets
// then come off to give "::1". `host` and `port` are written on success only.
bool Udp::SplitAddress(std::string_view address, std::string& host, uint16_t& port) {
    size_t colon = address.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string_view hostPart = address.substr(0, colon);
    std::string_view portPart = address.substr(colon + 1);
    // front() is valid here, because a colon at index 0 was refused above.
    if (hostPart.front() == '[') {
        // Fewer than 3 characters means empty brackets, "[]", or a lone bracket.
        if (hostPart.size() < 3 || hostPart.back() != ']') return false;
        hostPart = hostPart.substr(1, hostPart.size() - 2);
    } else if (hostPart.find(':') != std::string_view::npos) {
        return false;  // an IPv6 address needs its brackets
    }
    unsigned value = 0;
    auto [end, error] = std::from_chars(portPart.data(), portPart.data() + portPart.size(), value);
    // The whole port text must be digits: "80x" stops before the end, an empty port is a parse
    // error, and 70000 parses but lies above 65535.
    if (error != std::errc() || end != portPart.data() + portPart.size() || value == 0 || value > 65535) return false;
    host = std::string(hostPart);
    port = static_cast<uint16_t>(value);
    return true;
}

RequestId Udp::Exchange(UdpRequest request, Callback done) {
    auto pending = std::make_shared<net::Pending<UdpReply>>(0, std::move(done));
    pending->id = net::Track(pending);
    // The request moves into the job before it is parsed, so the checks and messages below read
    // job.request.
    net::UdpJob job{pending, std::move(request), {}, 0};
    if (!SplitAddress(job.request.address, job.host, job.port)) {
        std::string error = job.request.address.empty() ? std::string("UDP: no address")
                                                        : "UDP " + job.request.address + ": not host:port";
        net::Answer(pending, UdpReply{NetResult::Unreachable, {}, {}, std::move(error)});
        return pending->id;
    }
    net::NetThread::Start(std::move(job));
    return pending->id;
}

void Udp::Cancel(RequestId id) {
    net::Cancel(id);
}

namespace {

using Clock = std::chrono::steady_clock;

/// A name lookup that a caller can stop waiting for: the lookup runs on a thread of its own, which finishes it
/// alone when the caller has given up.
struct Lookup {
    // Guards the fields below, which the helper thread fills and the caller reads.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    sockaddr_storage address{};
    unsigned length = 0;
    std::string error;
};

/// The first address of `host` (IPv4 preferred), or false and `error` once the deadline has passed or the name has
/// no address.
bool Resolve(const std::string& host, uint16_t port, Clock::time_point deadline, sockaddr_storage& address,
             unsigned& length, std::string& error) {
    // Shared by both threads, so it outlives whichever of them ends first.
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host, port] {
        sockaddr_storage address{};
        unsigned length = 0;
        // Looked up into locals with the mutex free; were it held, the caller could not return
        // from its wait at the deadline.
        std::string error = net::LookUpDatagramPeer(host, port, address, length);
        std::lock_guard lock(lookup->mutex);
        lookup->address = address;
        lookup->length = length;
        lookup->error = std::move(error);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    // The predicate covers a lookup that finished before the wait began, as well as spurious
    // wake-ups.
    if (!lookup->done.wait_until(lock, deadline, [&] { return lookup->finished; })) {
        error = fmt::format("the lookup of '{}' did not end in time", host);
        return false;
    }
    if (!lookup->error.empty()) {
        error = lookup->error;
        return false;
    }
    address = lookup->address;
    length = lookup->length;
    return true;
}

/// Closes the socket when the exchange ends, however it ends.
struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

UdpReply Udp::ExchangeNow(const UdpRequest& request) {
    // The range keeps the conversion to whole microseconds well inside 64 bits: 0.001 s gives
    // 1000, a day gives 86,400,000,000.
    double seconds = std::clamp(request.timeoutSeconds, 0.001, 86400.0);
    Clock::time_point deadline = Clock::now() + std::chrono::microseconds(static_cast<int64_t>(seconds * 1e6));
    UdpReply reply;
    auto fail = [&](NetResult result, std::string error) {
        reply.result = result;
        reply.error = std::move(error);
        return reply;
    };
    auto timedOut = [&] {
        return fail(NetResult::TimedOut, fmt::format("{}: no reply within {} s", request.address, seconds));
    };
    std::string host;
    uint16_t port = 0;
    if (!SplitAddress(request.address, host, port))
        return fail(NetResult::Unreachable, request.address.empty() ? std::string("UDP: no address")
                                                                    : "UDP " + request.address + ": not host:port");
    sockaddr_storage address{};
    unsigned length = 0;
    std::string error;
    if (!Resolve(host, port, deadline, address, length, error))
        return Clock::now() >= deadline ? timedOut() : fail(NetResult::ConnectionError, request.address + ": " + error);
    const auto* peer = reinterpret_cast<const sockaddr*>(&address);
    Socket socket{::socket(peer->sa_family, SOCK_DGRAM | SOCK_CLOEXEC, 0)};
    if (socket.fd < 0)
        return fail(NetResult::ConnectionError, request.address + ": no socket: " + std::strerror(errno));
    // Connecting a datagram socket sends nothing; it fixes the peer, filters out other senders and
    // lets a refusal by the peer come back as ECONNREFUSED.
    if (::connect(socket.fd, peer, length) != 0)
        return fail(NetResult::ConnectionError,
                    request.address + ": cannot reach " + net::FormatAddress(peer) + ": " + std::strerror(errno));
    if (::send(socket.fd, request.payload.data(), request.payload.size(), 0) !=
        static_cast<ssize_t>(request.payload.size()))
        return fail(NetResult::ConnectionError,
                    request.address + ": cannot send to " + net::FormatAddress(peer) + ": " + std::strerror(errno));
    // A UDP length field has 16 bits, so a datagram's payload fits in here whole.
    std::vector<char> buffer(65536);
    for (;;) {
        // Rounded up, so that 0.4 ms left still waits 1 ms and does not count as expired.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return timedOut();
        pollfd waiting{socket.fd, POLLIN, 0};
        // Waits at most a minute at a time, which also fits poll's int: a 90 s time-out polls for
        // 60 s, finds nothing, and goes round again for the remaining 30 s.
        int ready = ::poll(&waiting, 1, static_cast<int>(std::min<int64_t>(left, 60'000)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return fail(NetResult::ConnectionError, request.address + ": " + std::strerror(errno));
        if (ready == 0) continue;
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        // With MSG_TRUNC the call returns the datagram's real length, even beyond the buffer, so
        // the size check below sees the true figure.
        ssize_t got = ::recvfrom(socket.fd, buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&from),
                                 &fromLength);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            return fail(NetResult::ConnectionError,
                        request.address + (errno == ECONNREFUSED ? std::string(": refused, nothing listens there")
                                                                 : std::string(": ") + std::strerror(errno)));
        // A reply of exactly maxReply bytes still passes: with 2048 allowed, 2049 is the first
        // length refused.
        if (static_cast<size_t>(got) > request.maxReply)
            return fail(NetResult::DataError, fmt::format("{}: a reply of {} bytes is longer than {}", request.address,
                                                          got, request.maxReply));
        reply.result = NetResult::Success;
        reply.payload.assign(buffer.data(), static_cast<size_t>(got));
        reply.from = net::FormatAddress(reinterpret_cast<const sockaddr*>(&from));
        return reply;
    }
}

}  // namespace platform
