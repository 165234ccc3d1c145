/*
 * Accepts connections on a background thread and answers each one in full before accepting the
 * next, over plain sockets or TLS. The constructor prepares the TLS context and the listening
 * socket first and starts the thread last; the thread polls, accepts, and parses a single request
 * per connection. Each complete request is recorded before the handler sees it, and the handler's
 * reply is then written with its length. The mutex guards the recorded exchanges and pairs with
 * the condition variable that cuts a delayed reply short; the stop flag and the connection count
 * are atomics read without it.
 */
#include "support/runtime/LoopbackHttpServer.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: std::tolower is undefined for negative values, which a plain
               // char above 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    // For "  ab " first is 2 and the last non-blank is 3, so 3 - 2 + 1 = 2 characters are kept.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Binds without listening, which GetClosedPort relies on. The caller owns the returned descriptor.
int BindLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then reads the choice back into the
    // same address.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("cannot bind a loopback port");
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

std::string HttpExchange::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (EqualsIgnoringCase(key, name))
            return value;
    return std::string();
}

bool HttpExchange::HasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return EqualsIgnoringCase(h.first, name); });
}

struct LoopbackHttpServer::Connection {
    int socket;
    SSL* ssl = nullptr;

    // A result of 0 or less means the peer closed, an error, or the receive timeout set in Run;
    // Serve gives up on all of them alike.
    int Read(char* buffer, int size) {
        if (ssl)
            return SSL_read(ssl, buffer, size);
        return static_cast<int>(recv(socket, buffer, static_cast<std::size_t>(size), 0));
    }

    bool Write(const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            // Both calls may take less than they are given, so the loop resumes at sent. The cap
            // also keeps the chunk within int: 150000 bytes go as 65536, 65536 and 18928 when each
            // chunk is taken whole.
            const int chunk = static_cast<int>(std::min<std::size_t>(data.size() - sent, 64 * 1024));
            const int written = ssl ? SSL_write(ssl, data.data() + sent, chunk)
                                    : static_cast<int>(send(socket, data.data() + sent, static_cast<std::size_t>(chunk),
                                                            MSG_NOSIGNAL));
            if (written <= 0)
                return false;
            sent += static_cast<std::size_t>(written);
        }
        return true;
    }
};

LoopbackHttpServer::LoopbackHttpServer(Handler handler, std::optional<Tls> tls, std::chrono::seconds lifetime)
    : mHandler(std::move(handler)) {
    // A client that gives up early must not kill the test process when the answer is written.
    std::signal(SIGPIPE, SIG_IGN);
    if (tls) {
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        if (!context || SSL_CTX_use_certificate_chain_file(context, tls->certificateFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(context, tls->keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(context) != 1) {
            SSL_CTX_free(context);
            throw std::runtime_error("the test certificate cannot be served");
        }
        mTlsContext = context;
    }
    mListener = BindLoopback(mPort);
    if (listen(mListener, 16) != 0) {
        // The destructor does not run when a constructor throws, so the socket and the context are
        // released by hand here. SSL_CTX_free accepts null, as it is without TLS.
        close(mListener);
        SSL_CTX_free(static_cast<SSL_CTX*>(mTlsContext));
        throw std::runtime_error("cannot listen");
    }
    // Started last, because Run uses the listener and the TLS context at once.
    mThread = std::thread(&LoopbackHttpServer::Run, this, std::chrono::steady_clock::now() + lifetime);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Although the flag is atomic, it is set under the mutex so that it cannot change between
        // the predicate check and the sleep in WaitUnlessStopped, which would lose the wake-up.
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mStopped.notify_all();
    // The listener and context may go only after the join, since the thread uses them until it
    // ends.
    mThread.join();
    close(mListener);
    SSL_CTX_free(static_cast<SSL_CTX*>(mTlsContext));
}

std::string LoopbackHttpServer::GetURL(const std::string& path) const {
    return std::string(mTlsContext ? "https" : "http") + "://127.0.0.1:" + std::to_string(mPort) + path;
}

std::vector<HttpExchange> LoopbackHttpServer::GetExchanges() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mExchanges;
}

int LoopbackHttpServer::GetClosedPort() {
    int port = 0;
    close(BindLoopback(port));
    return port;
}

bool LoopbackHttpServer::WaitUnlessStopped(std::chrono::milliseconds delay) {
    std::unique_lock<std::mutex> lock(mMutex);
    // wait_for returns the predicate's final value, true when stopped, hence the negation: true
    // here means the whole delay passed. The mutex is released while waiting.
    return !mStopped.wait_for(lock, delay, [this] { return mStop.load(); });
}

void LoopbackHttpServer::Run(std::chrono::steady_clock::time_point end) {
    while (!mStop && std::chrono::steady_clock::now() < end) {
        pollfd waiting{mListener, POLLIN, 0};
        // The 50 ms timeout bounds how long an idle server takes to notice the stop flag or the
        // end of its lifetime.
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int socket = accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        // Counted before the handshake and parsing, so the count can exceed the number of recorded
        // exchanges.
        ++mConnections;
        // Two seconds per socket call, not per request, so a silent client cannot hold the thread,
        // and with it the destructor's join, indefinitely.
        timeval limit{2, 0};
        setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
        Serve(socket);
        close(socket);
    }
}

void LoopbackHttpServer::Serve(int socket) {
    Connection connection{socket};
    // Frees the session on every return path, before Run closes the socket beneath it.
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(nullptr, &SSL_free);
    if (mTlsContext) {
        ssl.reset(SSL_new(static_cast<SSL_CTX*>(mTlsContext)));
        SSL_set_fd(ssl.get(), socket);
        if (SSL_accept(ssl.get()) != 1)
            return;
        connection.ssl = ssl.get();
    }

    std::string received;
    std::size_t headerEnd = std::string::npos;
    char buffer[16 * 1024];
    // Searches everything received so far, so a blank line split across two reads is still found.
    // The last read may already hold the start of the body.
    while ((headerEnd = received.find("\r\n\r\n")) == std::string::npos) {
        const int count = connection.Read(buffer, sizeof(buffer));
        if (count <= 0 || received.size() > kMaxHeaderBytes)
            return;
        received.append(buffer, static_cast<std::size_t>(count));
    }

    HttpExchange exchange;
    const std::string head = received.substr(0, headerEnd);
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    // When there is no first space, npos + 1 wraps to 0 and this search fails too, so the check
    // below covers both cases.
    const auto secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos)
        return;
    exchange.method = requestLine.substr(0, firstSpace);
    exchange.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    // Each pass takes one header line; the last has no line break after it, which makes lineEnd
    // npos and ends the loop. Lines without a colon are dropped.
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const auto colon = line.find(':');
        if (colon != std::string::npos)
            exchange.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
    }

    if (EqualsIgnoringCase(exchange.Header("Expect"), "100-continue") &&
        !connection.Write("HTTP/1.1 100 Continue\r\n\r\n"))
        return;
    // An absent header gives an empty string, which strtoull turns into 0, so the recorded body is
    // then empty.
    const std::size_t length = std::strtoull(exchange.Header("Content-Length").c_str(), nullptr, 10);
    if (length > kMaxBodyBytes)
        return;
    exchange.body = received.substr(headerEnd + 4);
    while (exchange.body.size() < length) {
        const int count = connection.Read(buffer, sizeof(buffer));
        if (count <= 0)
            return;
        exchange.body.append(buffer, static_cast<std::size_t>(count));
    }
    // Drops bytes read past the declared length: with a length of 5 and 8 bytes received, 5
    // remain.
    exchange.body.resize(std::min(exchange.body.size(), length));

    {
        // The lock ends before the handler runs, so a handler may call GetExchanges without
        // deadlock and finds its own request there.
        std::lock_guard<std::mutex> lock(mMutex);
        mExchanges.push_back(exchange);
    }
    HttpReply reply;
    try {
        reply = mHandler(exchange);
    } catch (...) {
        reply = HttpReply{500, "Handler Failed", {}, std::string(), std::chrono::milliseconds(0)};
    }
    if (reply.delay.count() > 0 && !WaitUnlessStopped(reply.delay))
        return;

    std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& [name, value] : reply.headers)
        answer += name + ": " + value + "\r\n";
    answer += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    answer += reply.body;
    // The TLS closing alert is sent only after a complete write; OpenSSL forbids SSL_shutdown
    // after a fatal error on the session.
    if (connection.Write(answer) && connection.ssl)
        SSL_shutdown(connection.ssl);
}
