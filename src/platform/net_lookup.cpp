/*
 * Resolves a host name to its numeric addresses with a blocking getaddrinfo call on the worker
 * thread. Resolve tracks the request, gives the network thread a deadline and queues the lookup;
 * the worker and the deadline share the pending object, and either may come to answer it.
 * Cancelling goes through the request table shared with the other network calls.
 */
#include "platform/net_lookup.h"

#include "platform/net_worker.h"
#include "platform/worker.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

namespace platform {

RequestId NameLookup::Resolve(std::string host, Callback done, double timeoutSeconds) {
    auto pending = std::make_shared<net::Pending<LookupResult>>(0, std::move(done));
    RequestId id = net::Track(pending);
    pending->id = id;
    if (host.empty()) {
        net::Answer(pending, LookupResult{NetResult::Unreachable, {}, "lookup: no host"});
        return id;
    }
    net::NetThread::Deadline(id, timeoutSeconds, [pending, host, timeoutSeconds] {
        net::Answer(pending, LookupResult{NetResult::TimedOut,
                                          {},
                                          fmt::format("lookup of '{}': no answer within {} s", host, timeoutSeconds)});
    });
    Worker::Run([pending, host] {
        // A request already answered, by a cancel for instance, skips the blocking call.
        if (pending->answered) return;
        LookupResult result;
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        // Naming one socket type keeps getaddrinfo from listing an address once per type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        int status = getaddrinfo(host.c_str(), nullptr, &hints, &found);
        if (status != 0) {
            result.result = NetResult::ConnectionError;
            result.error = fmt::format("lookup of '{}': {}", host, gai_strerror(status));
        } else {
            result.result = NetResult::Success;
            for (const addrinfo* each = found; each; each = each->ai_next) {
                char text[INET6_ADDRSTRLEN] = {};
                // The address bytes sit at different offsets in the two families' structures, and
                // inet_ntop wants a pointer to those bytes alone.
                const void* raw =
                    each->ai_family == AF_INET
                        ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(each->ai_addr)->sin_addr)
                        : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(each->ai_addr)->sin6_addr);
                if (!inet_ntop(each->ai_family, raw, text, sizeof text)) continue;
                // The linear search keeps the resolver's order, which a sorted set would lose.
                if (std::find(result.addresses.begin(), result.addresses.end(), text) == result.addresses.end())
                    result.addresses.emplace_back(text);
            }
        }
        if (found) freeaddrinfo(found);
        net::Answer(pending, std::move(result));
    });
    return id;
}

void NameLookup::Cancel(RequestId id) {
    net::Cancel(id);
}

}  // namespace platform
