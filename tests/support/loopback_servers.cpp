#include "support/loopback_servers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testing_support {
namespace {

// Returns a bound socket that the caller must close and stores its port in `port`. The address is
// zeroed, and port 0 makes the kernel choose a free one, so servers alive together do not collide.
int BindLoopback(int type, uint16_t& port) {
    int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("cannot bind to the loopback");
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

/// Waits until `fd` is readable or the wake pipe is written; false on the latter.
bool WaitReadable(int fd, int wake, int timeoutMilliseconds = -1) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    int ready = ::poll(fds, 2, timeoutMilliseconds);
    // The wake pipe wins when both are ready. A timeout or a failed poll gives false too, so false
    // alone does not mean stop. A hang-up counts as readable, since the next read will report it.
    return ready > 0 && !(fds[1].revents & POLLIN) && (fds[0].revents & (POLLIN | POLLHUP | POLLERR));
}

/// A key and a self-signed certificate, which is its own authority, for the given subject alternative names.
std::pair<EVP_PKEY*, X509*> MakeCertificate(const std::string& names) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // The version field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from an hour ago until a day from now, in seconds.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_set_pubkey(certificate, key);
    X509_NAME* subject = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Loopback test"), -1,
                               -1, 0);
    X509_set_issuer_name(certificate, subject);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")},
                              std::pair{NID_key_usage, std::string("critical,digitalSignature,keyCertSign")},
                              std::pair{NID_subject_alt_name, names}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        if (!extension) throw std::runtime_error("bad certificate extension " + value);
        X509_add_ext(certificate, extension, -1);
        // X509_add_ext stores a copy, so this one is still ours to free.
        X509_EXTENSION_free(extension);
    }
    // The signature covers all the fields set above, so signing has to come last.
    X509_sign(certificate, key, EVP_sha256());
    // The caller owns both objects and must free them.
    return {key, certificate};
}

}  // namespace

LoopbackHttpsServer::LoopbackHttpsServer(Handler handler, std::string certificateNames) : _handler(std::move(handler)) {
    std::signal(SIGPIPE, SIG_IGN);  // a client that hangs up early must not end the tests
    std::string pattern = (std::filesystem::temp_directory_path() / "longarm-https-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    _folder = pattern;
    _certificateFile = _folder / "trusted.pem";

    auto [key, certificate] = MakeCertificate(certificateNames);
    if (FILE* file = std::fopen(_certificateFile.c_str(), "w")) {
        PEM_write_X509(file, certificate);
        std::fclose(file);
    }
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    // The context holds its own references to the certificate and the key, so these can be
    // dropped.
    X509_free(certificate);
    EVP_PKEY_free(key);
    _context = context;

    _listener = BindLoopback(SOCK_STREAM, _port);
    ::listen(_listener, 8);
    if (::pipe2(_wake, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    // Started last, because Serve uses the listener, the pipe and the context straight away.
    _thread = std::thread(&LoopbackHttpsServer::Serve, this);
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    // Set before the wake byte, so that the woken thread finds it at the loop's test. It also cuts
    // short a delayed reply.
    _stop = true;
    (void)!::write(_wake[1], "x", 1);
    _thread.join();
    ::close(_listener);
    ::close(_wake[0]);
    ::close(_wake[1]);
    SSL_CTX_free(static_cast<SSL_CTX*>(_context));
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

std::string LoopbackHttpsServer::Url(std::string_view path) const {
    return "https://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

std::string LoopbackHttpsServer::Answer(int status, std::string_view body) {
    // The length is counted in bytes. The close header matches Handle, which answers one request
    // for each connection.
    return "HTTP/1.1 " + std::to_string(status) +
           " Answer\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + std::string(body);
}

// Called on the test's thread while Serve may be running, hence the lock. An empty string still
// counts as set and also turns the handshake off.
void LoopbackHttpsServer::SendRawBytes(std::string bytes) {
    std::lock_guard lock(_rawMutex);
    _raw = std::move(bytes);
}

void LoopbackHttpsServer::Serve() {
    while (!_stop) {
        if (!WaitReadable(_listener, _wake[0])) continue;
        int connection = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        ++_connections;
        Handle(connection);
        ::close(connection);
    }
}

void LoopbackHttpsServer::Handle(int connection) {
    std::optional<std::string> raw;
    {
        std::lock_guard lock(_rawMutex);
        // Copied under the lock, so that the write and the wait below do not hold up SendRawBytes.
        raw = _raw;
    }
    if (raw) {
        (void)!::write(connection, raw->data(), raw->size());
        WaitReadable(connection, _wake[0], 2000);
        return;
    }
    // A client that connects and then says nothing would otherwise block the only serving thread,
    // and with it the join in the destructor. The limit of two seconds holds for each receive, not
    // for the whole request.
    timeval limit{2, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(_context));
    SSL_set_fd(ssl, connection);
    if (SSL_accept(ssl) == 1) {
        std::string request;
        char buffer[4096];
        // Reads up to the blank line that ends the headers. Searching the whole text finds it even
        // when it is split between two reads. The handler sees a request body only as far as it
        // came along with those reads.
        while (request.find("\r\n\r\n") == std::string::npos) {
            int got = SSL_read(ssl, buffer, sizeof buffer);
            if (got <= 0) break;
            request.append(buffer, static_cast<size_t>(got));
        }
        if (request.find("\r\n\r\n") == std::string::npos) {  // the client gave up during or after the handshake
            ERR_clear_error();
            SSL_free(ssl);
            return;
        }
        Reply reply = _handler(request);
        // Sleeps in steps of 10 ms so that a stop is noticed soon. A delay of 25 takes three
        // steps, about 30 ms.
        for (int waited = 0; waited < reply.delayMilliseconds && !_stop; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (reply.silent) {
            WaitReadable(connection, _wake[0], 5000);  // until the client gives up
        } else if (!_stop) {
            SSL_write(ssl, reply.bytes.data(), static_cast<int>(reply.bytes.size()));
            // Sends the TLS close notice, which lets the client tell a finished answer from a cut
            // one.
            SSL_shutdown(ssl);
        }
    }
    // OpenSSL keeps its error queue per thread, so a failed handshake left there could be mistaken
    // for an error of the next connection.
    ERR_clear_error();
    SSL_free(ssl);
}

LoopbackUdpResponder::LoopbackUdpResponder(Handler handler, bool fromAnotherPort) : _handler(std::move(handler)) {
    _socket = BindLoopback(SOCK_DGRAM, _port);
    if (fromAnotherPort) {
        uint16_t otherPort = 0;
        // The second port is not kept: answers simply leave from a port the client did not send
        // to. Serve takes _other >= 0 as the sign to use it.
        _other = BindLoopback(SOCK_DGRAM, otherPort);
    }
    if (::pipe2(_wake, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    _thread = std::thread(&LoopbackUdpResponder::Serve, this);
}

LoopbackUdpResponder::~LoopbackUdpResponder() {
    (void)!::write(_wake[1], "x", 1);
    _thread.join();
    ::close(_socket);
    if (_other >= 0) ::close(_other);
    ::close(_wake[0]);
    ::close(_wake[1]);
}

void LoopbackUdpResponder::Serve() {
    // Large enough for any UDP datagram, so none is cut short.
    char buffer[65536];
    // The wait has no timeout, so the wake byte ends the loop and no stop flag is needed.
    while (WaitReadable(_socket, _wake[0])) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        ssize_t got = ::recvfrom(_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (got < 0) continue;
        // Counted before the handler runs, so datagrams that get no answer are included.
        ++_received;
        std::optional<std::string> reply = _handler(std::string(buffer, static_cast<size_t>(got)));
        if (!reply) continue;
        ::sendto(_other >= 0 ? _other : _socket, reply->data(), reply->size(), 0, reinterpret_cast<sockaddr*>(&from),
                 length);
    }
}

UnusedPort::UnusedPort() {
    // The port is taken from the loopback and given back at once: nothing listens there afterwards.
    int fd = BindLoopback(SOCK_STREAM, _port);
    ::close(fd);
}

}  // namespace testing_support
