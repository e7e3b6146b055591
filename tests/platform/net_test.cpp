#include <gtest/gtest.h>

#include "engine/app.h"
#include "platform/net_http.h"
#include "platform/net_lookup.h"
#include "platform/net_udp.h"
#include "support/frames.h"
#include "support/loopback_servers.h"

#include <memory>
#include <optional>

namespace {

using platform::NetResult;
using testing_support::LoopbackHttpsServer;
using testing_support::LoopbackUdpResponder;
using testing_support::RunFramesUntil;

class Network : public testing::Test {
protected:
    std::optional<platform::HttpResponse> Get(platform::HttpRequest request) {
        std::optional<platform::HttpResponse> answer;
        platform::Http::Get(std::move(request), [&](const platform::HttpResponse& response) { answer = response; });
        EXPECT_FALSE(answer) << "answered inside the call";
        RunFramesUntil(*app, [&] { return answer.has_value(); });
        return answer;
    }

    std::optional<platform::UdpReply> Exchange(platform::UdpRequest request) {
        std::optional<platform::UdpReply> answer;
        platform::Udp::Exchange(std::move(request), [&](const platform::UdpReply& reply) { answer = reply; });
        EXPECT_FALSE(answer) << "answered inside the call";
        RunFramesUntil(*app, [&] { return answer.has_value(); });
        return answer;
    }

    std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
};

TEST_F(Network, HttpsGetBringsThePlainTextBodyToTheMainThread) {
    LoopbackHttpsServer server([](const std::string& request) {
        EXPECT_NE(request.find("GET /country/ HTTP/1.1"), std::string::npos) << request;
        return LoopbackHttpsServer::Reply{LoopbackHttpsServer::Answer(200, "DE\n")};
    });
    std::optional<platform::HttpResponse> response =
        Get({.url = server.Url("/country/"), .trustedCertificates = server.CertificateFile()});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->result, NetResult::Success) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "DE\n");
    EXPECT_TRUE(response->error.empty());
}

TEST_F(Network, CertificatesAreChecked) {
    struct Case {
        const char* what;
        std::string names;
        bool trusted;
    };
    for (const Case& c : {Case{"a certificate nobody vouches for", "IP:127.0.0.1", false},
                          Case{"a trusted certificate for another name", "DNS:elsewhere.test", true}}) {
        LoopbackHttpsServer server(
            [](const std::string&) {
                ADD_FAILURE() << "the request went through";
                return LoopbackHttpsServer::Reply{LoopbackHttpsServer::Answer(200, "secret")};
            },
            c.names);
        platform::HttpRequest request{.url = server.Url()};
        if (c.trusted) request.trustedCertificates = server.CertificateFile();
        std::optional<platform::HttpResponse> response = Get(request);
        ASSERT_TRUE(response) << c.what;
        EXPECT_EQ(response->result, NetResult::ConnectionError) << c.what;
        EXPECT_TRUE(response->body.empty()) << c.what;
        EXPECT_NE(response->error.find(server.Url()), std::string::npos) << c.what << ": " << response->error;
    }
}

TEST_F(Network, BadAnswersSilenceAndSlownessFailTheRequest) {
    using Reply = LoopbackHttpsServer::Reply;
    struct Case {
        const char* what;
        Reply reply;
        NetResult expected;
        long status = 0;
    };
    const Case cases[] = {
        {"an error status", Reply{LoopbackHttpsServer::Answer(404, "gone")}, NetResult::ProtocolError, 404},
        {"rubbish instead of HTTP", Reply{"\x01\x02 not http at all\r\n\r\n"}, NetResult::ProtocolError},
        {"a body larger than allowed", Reply{LoopbackHttpsServer::Answer(200, std::string(5000, 'x'))},
         NetResult::DataError, 200},
        {"silence", Reply{.silent = true}, NetResult::TimedOut},
        {"an answer after the time-out", Reply{LoopbackHttpsServer::Answer(200, "late"), 1500}, NetResult::TimedOut},
    };
    for (const Case& c : cases) {
        LoopbackHttpsServer server([&](const std::string&) { return c.reply; });
        std::optional<platform::HttpResponse> response = Get({.url = server.Url(),
                                                              .timeoutSeconds = 0.4,
                                                              .maxBytes = 1000,
                                                              .trustedCertificates = server.CertificateFile()});
        ASSERT_TRUE(response) << c.what;
        EXPECT_EQ(response->result, c.expected) << c.what << ": " << response->error;
        EXPECT_EQ(response->status, c.status) << c.what;
        EXPECT_FALSE(response->error.empty()) << c.what;
    }
}

TEST_F(Network, NoServerOrNoTlsIsAConnectionErrorUnlessPlainHttpIsAllowed) {
    testing_support::UnusedPort unused;
    std::optional<platform::HttpResponse> refused =
        Get({.url = "https://127.0.0.1:" + std::to_string(unused.Port()) + "/", .timeoutSeconds = 2});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result, NetResult::ConnectionError) << refused->error;

    LoopbackHttpsServer server([](const std::string&) { return LoopbackHttpsServer::Reply{}; });
    server.SendRawBytes("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi");
    std::optional<platform::HttpResponse> plain =
        Get({.url = server.Url(), .timeoutSeconds = 2, .trustedCertificates = server.CertificateFile()});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->result, NetResult::ConnectionError) << plain->error;
    EXPECT_TRUE(plain->body.empty());

    std::string http = "http://" + server.Url().substr(std::string("https://").size());
    std::optional<platform::HttpResponse> allowed = Get({.url = http, .timeoutSeconds = 2, .allowPlainHttp = true});
    ASSERT_TRUE(allowed);
    EXPECT_EQ(allowed->result, NetResult::Success) << "plain http where the request allows it: " << allowed->error;
    EXPECT_EQ(allowed->body, "hi");
}

TEST_F(Network, AddressesThatAreNotHttpsFailWithoutTraffic) {
    LoopbackHttpsServer server(
        [](const std::string&) { return LoopbackHttpsServer::Reply{LoopbackHttpsServer::Answer(200, "hi")}; });
    std::string plainHttp = "http://127.0.0.1:" + server.Url().substr(server.Url().rfind(':') + 1);
    for (const std::string& url :
         {std::string(), plainHttp, std::string("ftp://127.0.0.1/"), std::string("https://")}) {
        std::optional<platform::HttpResponse> response = Get({.url = url});
        ASSERT_TRUE(response) << url;
        EXPECT_EQ(response->result, NetResult::Unreachable) << url;
        EXPECT_EQ(engine::Time::FrameCount(), 1) << url << ": answered on the next frame";
        app.reset();
        app = std::make_unique<engine::App>();
    }
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(Network, CancelledAndOrphanedRequestsNeverAnswer) {
    LoopbackHttpsServer server([](const std::string&) {
        return LoopbackHttpsServer::Reply{LoopbackHttpsServer::Answer(200, "late"), 200};
    });
    platform::HttpRequest request{.url = server.Url(), .trustedCertificates = server.CertificateFile()};
    int answers = 0;
    platform::RequestId cancelled = platform::Http::Get(request, [&](const platform::HttpResponse&) { ++answers; });
    platform::Http::Cancel(cancelled);
    platform::Http::Get(request, [&](const platform::HttpResponse&) { ++answers; });
    app.reset();  // the game ends with a request in flight
    app = std::make_unique<engine::App>();
    testing_support::RunFramesFor(*app, 0.6);
    EXPECT_EQ(answers, 0);

    std::optional<platform::HttpResponse> after = Get(request);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->body, "late") << "the network still works in the next game";
}

TEST_F(Network, UdpExchangeReportsTheReplyAndWhereItCameFrom) {
    LoopbackUdpResponder responder([](const std::string& datagram) { return "pong:" + datagram; });
    for (const std::string& address : {responder.Address(), "localhost:" + std::to_string(responder.Port())}) {
        std::optional<platform::UdpReply> reply = Exchange({.address = address, .payload = "ping"});
        ASSERT_TRUE(reply) << address;
        EXPECT_EQ(reply->result, NetResult::Success) << address << ": " << reply->error;
        EXPECT_EQ(reply->payload, "pong:ping");
        EXPECT_EQ(reply->from, responder.Address());
    }
}

TEST_F(Network, UdpSilenceStrangersRubbishAndBadAddressesFail) {
    LoopbackUdpResponder silent([](const std::string&) { return std::nullopt; });
    LoopbackUdpResponder stranger([](const std::string&) { return std::string(48, '\0'); }, true);
    LoopbackUdpResponder talkative([](const std::string&) { return std::string(600, 'x'); });
    testing_support::UnusedPort unused;
    struct Case {
        std::string address;
        NetResult expected;
    };
    const Case cases[] = {
        {silent.Address(), NetResult::TimedOut},
        {stranger.Address(), NetResult::TimedOut},  // a reply from another port is not the server's
        {talkative.Address(), NetResult::DataError},
        {"127.0.0.1:" + std::to_string(unused.Port()), NetResult::ConnectionError},
        {"", NetResult::Unreachable},
        {"127.0.0.1", NetResult::Unreachable},
        {"127.0.0.1:0", NetResult::Unreachable},
        {"::1:123", NetResult::Unreachable},
    };
    for (const Case& c : cases) {
        std::optional<platform::UdpReply> reply =
            Exchange({.address = c.address, .payload = "ping", .timeoutSeconds = 0.3, .maxReply = 100});
        ASSERT_TRUE(reply) << c.address;
        EXPECT_EQ(reply->result, c.expected) << c.address << ": " << reply->error;
        EXPECT_TRUE(reply->payload.empty()) << c.address;
        EXPECT_FALSE(reply->error.empty()) << c.address;
    }
    EXPECT_EQ(silent.Received(), 1);
    EXPECT_EQ(stranger.Received(), 1);
}

TEST_F(Network, NameLookupFindsTheLoopback) {
    std::optional<platform::LookupResult> numeric, named, empty;
    platform::NameLookup::Resolve("127.0.0.1", [&](const platform::LookupResult& r) { numeric = r; });
    platform::NameLookup::Resolve("localhost", [&](const platform::LookupResult& r) { named = r; });
    platform::NameLookup::Resolve("", [&](const platform::LookupResult& r) { empty = r; });
    ASSERT_TRUE(RunFramesUntil(*app, [&] { return numeric && named && empty; }));
    EXPECT_EQ(numeric->addresses, std::vector<std::string>{"127.0.0.1"});
    EXPECT_TRUE(named->Ok()) << named->error;
    EXPECT_FALSE(named->addresses.empty());
    EXPECT_EQ(empty->result, NetResult::Unreachable);
}

}  // namespace
