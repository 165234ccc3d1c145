#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// One request as the server received it.
struct HttpExchange {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of the first header of that name (any case); empty when absent.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

struct HttpReply {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Waits this long before answering (cut short when the server stops).
    std::chrono::milliseconds delay{0};
};

// An HTTP/1.1 server on 127.0.0.1 at a free port, for tests: one connection at a time, one
// request per connection, on its own thread. With TLS it serves the given certificate. It stops
// when destroyed, and by itself after its lifetime, so no test can leave it running.
class LoopbackHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpExchange&)>;

    struct Tls {
        std::string certificateFile; // PEM, the server's certificate (then its issuers)
        std::string keyFile;         // PEM
    };

    explicit LoopbackHttpServer(Handler handler, std::optional<Tls> tls = std::nullopt,
                                std::chrono::seconds lifetime = std::chrono::seconds(30));
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int GetPort() const { return mPort; }
    // "http://127.0.0.1:port" (or https) followed by the path.
    std::string GetURL(const std::string& path = "/") const;

    std::vector<HttpExchange> GetExchanges() const;
    int GetConnectionCount() const { return mConnections.load(); }

    // A port on 127.0.0.1 where nothing listens.
    static int GetClosedPort();

private:
    struct Connection;
    void Run(std::chrono::steady_clock::time_point end);
    void Serve(int socket);
    bool WaitUnlessStopped(std::chrono::milliseconds delay);

    Handler mHandler;
    void* mTlsContext = nullptr;
    int mListener = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::atomic<int> mConnections{0};
    mutable std::mutex mMutex;
    std::condition_variable mStopped;
    std::vector<HttpExchange> mExchanges;
    std::thread mThread;
};
