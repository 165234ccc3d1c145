#pragma once

#include "model/collab/wamp/SVCollabTimings.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include "model/collab/wamp/SVMsgpack.h"

#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sv::wamp {

class SVWAMPTLSTransport;

// What a transport hands its messages to: the WAMP session over it. Every call runs on the I/O
// context's thread.
class SVWampTransportHandler {
public:
    virtual ~SVWampTransportHandler() = default;
    virtual void on_attach(const std::shared_ptr<SVWAMPTLSTransport>& transport) = 0;
    virtual void on_detach(bool clean, const std::string& reason) = 0;
    // One complete message: a msgpack array, with the zone that owns its values.
    virtual void on_message(msgpack::object_handle&& message) = 0;
    // The connection broke after the handshake: a protocol_error for a peer that broke the
    // framing or sent a value that is no message, a network_error for a read or write failure,
    // the end of the stream or a stalled write. The socket is closed already.
    virtual void on_failure(const std::exception& error) = 0;
};

// WAMP over RawSocket framing with MessagePack, over TLS, over TCP: the client side. All work
// runs on the I/O context's thread; send_message may be called there only.
class SVWAMPTLSTransport : public std::enable_shared_from_this<SVWAMPTLSTransport> {
public:
    using Endpoints = std::vector<boost::asio::ip::tcp::endpoint>;
    // Called once with null when the RawSocket handshake succeeded, or with the failure.
    using ConnectDone = std::function<void(std::exception_ptr)>;

    static constexpr std::size_t kLongestMessage = 16 * 1024 * 1024; // announced: 2^(9+15)
    static constexpr std::size_t kLongestFrame = (1u << 24) - 1;     // 24 bits of length

    // The host name is sent as SNI (unless it is an address) and checked against the server's
    // certificate.
    SVWAMPTLSTransport(boost::asio::io_context& io, boost::asio::ssl::context& tls, Endpoints endpoints,
                       std::string host, const SVCollabTimings& timings, bool debug);
    ~SVWAMPTLSTransport();
    SVWAMPTLSTransport(const SVWAMPTLSTransport&) = delete;
    SVWAMPTLSTransport& operator=(const SVWAMPTLSTransport&) = delete;

    // Tries every endpoint in turn, then the TLS handshake with the host check, then the RawSocket
    // handshake, all within the connect deadline.
    void connect(ConnectDone done);
    // Closes the socket; throws network_error "network transport already disconnected" when it
    // is closed.
    void disconnect();
    bool is_connected() const;
    // Queues one message for writing; throws protocol_error "message too long" when its
    // serialised form is longer than the router or the frame allows.
    void send_message(const msgpack::sbuffer& message);
    void attach(const std::shared_ptr<SVWampTransportHandler>& handler);
    void detach();
    bool has_handler() const { return mHandler != nullptr; }

    // The longest message the router accepts, from its handshake reply.
    std::size_t GetRouterLimit() const { return mRouterLimit; }
    // Bytes queued for writing and not yet written.
    std::size_t GetPendingWrite() const { return mPendingWrite; }
    // Told the bytes still queued after each write and each queued frame.
    void set_write_progress(std::function<void(std::size_t pending)> progress) { mWriteProgress = std::move(progress); }

    // The error text of a RawSocket handshake reply, or empty when the reply is accepted.
    static std::string CheckHandshakeReply(const std::array<std::uint8_t, 4>& reply);

private:
    void ConnectNext(std::size_t index, std::exception_ptr lastError);
    void OnConnected();
    void FinishConnect(std::exception_ptr error);
    void ReceiveHeader();
    void ReceiveBody(int type, std::size_t length);
    void DeliverMessages();
    void QueueFrame(int type, const char* data, std::size_t size);
    void WriteNext();
    void Fail(const std::exception& error);
    void Close();
    void Trace(const std::string& line) const;

    boost::asio::io_context& mIo;
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket> mSocket;
    Endpoints mEndpoints;
    std::string mHost;
    SVCollabTimings mTimings;
    bool mDebug;
    ConnectDone mConnectDone;
    boost::asio::steady_timer mConnectTimer;
    boost::asio::steady_timer mWriteTimer;
    std::shared_ptr<SVWampTransportHandler> mHandler;
    std::array<std::uint8_t, 4> mHandshake{};
    std::array<std::uint8_t, 4> mHeader{};
    std::vector<char> mControlFrame;
    msgpack::unpacker mUnpacker;
    std::size_t mRouterLimit = kLongestMessage;
    std::deque<std::vector<char>> mWrites;
    static constexpr std::size_t kWritePiece = 256 * 1024;
    std::size_t mWriteOffset = 0; // of the front frame, written already
    std::size_t mPendingWrite = 0;
    std::function<void(std::size_t)> mWriteProgress;
    bool mWriting = false;
    bool mFailed = false;
};

} // namespace sv::wamp
