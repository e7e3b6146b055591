#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace testing_support {

/// An HTTPS server on 127.0.0.1 with a certificate of its own, made afresh, for the names it is given. It serves
/// one connection at a time on its own thread and stops with the object.
class LoopbackHttpsServer {
public:
    struct Reply {
        std::string bytes;          ///< written as they are, status line and headers included
        int delayMilliseconds = 0;  ///< wait before answering
        bool silent = false;        ///< read the request and never answer
    };
    using Handler = std::function<Reply(const std::string& request)>;

    explicit LoopbackHttpsServer(Handler handler, std::string certificateNames = "IP:127.0.0.1,DNS:localhost");
    ~LoopbackHttpsServer();

    std::string Url(std::string_view path = "/") const;
    /// The certificate as PEM, for the client to trust.
    const std::filesystem::path& CertificateFile() const { return _certificateFile; }
    int Connections() const { return _connections; }
    /// From now on, every connection gets these bytes at once, with no TLS handshake.
    void SendRawBytes(std::string bytes);

    /// A complete answer with the given status and body.
    static std::string Answer(int status, std::string_view body);

private:
    void Serve();
    void Handle(int connection);

    Handler _handler;
    void* _context = nullptr;  // SSL_CTX
    int _listener = -1;
    int _wake[2] = {-1, -1};
    uint16_t _port = 0;
    std::filesystem::path _folder;
    std::filesystem::path _certificateFile;
    std::atomic<int> _connections{0};
    std::atomic<bool> _stop{false};
    std::mutex _rawMutex;
    std::optional<std::string> _raw;
    std::thread _thread;
};

/// A UDP responder on 127.0.0.1: each datagram goes to the handler, and what it returns goes back to the sender
/// (nothing when it returns nothing). It stops with the object.
class LoopbackUdpResponder {
public:
    using Handler = std::function<std::optional<std::string>(const std::string& datagram)>;
    /// `fromAnotherPort`: answers from a second socket, as a spoofer would.
    explicit LoopbackUdpResponder(Handler handler, bool fromAnotherPort = false);
    ~LoopbackUdpResponder();

    std::string Address() const { return "127.0.0.1:" + std::to_string(_port); }
    uint16_t Port() const { return _port; }
    int Received() const { return _received; }

private:
    void Serve();

    Handler _handler;
    int _socket = -1;
    int _other = -1;
    int _wake[2] = {-1, -1};
    uint16_t _port = 0;
    std::atomic<int> _received{0};
    std::thread _thread;
};

/// A loopback port that nothing listened on, TCP or UDP, a moment ago.
class UnusedPort {
public:
    UnusedPort();
    uint16_t Port() const { return _port; }

private:
    uint16_t _port = 0;
};

}  // namespace testing_support
