#include "platform/net_udp.h"

#include "platform/net_worker.h"

#include <charconv>

namespace platform {

bool Udp::SplitAddress(std::string_view address, std::string& host, uint16_t& port) {
    size_t colon = address.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string_view hostPart = address.substr(0, colon);
    std::string_view portPart = address.substr(colon + 1);
    if (hostPart.front() == '[') {
        if (hostPart.size() < 3 || hostPart.back() != ']') return false;
        hostPart = hostPart.substr(1, hostPart.size() - 2);
    } else if (hostPart.find(':') != std::string_view::npos) {
        return false;  // an IPv6 address needs its brackets
    }
    unsigned value = 0;
    auto [end, error] = std::from_chars(portPart.data(), portPart.data() + portPart.size(), value);
    if (error != std::errc() || end != portPart.data() + portPart.size() || value == 0 || value > 65535) return false;
    host = std::string(hostPart);
    port = static_cast<uint16_t>(value);
    return true;
}

RequestId Udp::Exchange(UdpRequest request, Callback done) {
    auto pending = std::make_shared<net::Pending<UdpReply>>(0, std::move(done));
    pending->id = net::Track(pending);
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

}  // namespace platform
