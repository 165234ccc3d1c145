/*
 * Connects to a WAMP router over TCP and TLS, agrees on RawSocket framing, then exchanges
 * length-prefixed MessagePack frames with it. A stored mConnectDone marks a connect attempt as
 * still running, so its late callbacks check it first. After the handshake, ReceiveHeader and
 * ReceiveBody take turns with one read outstanding, and DeliverMessages hands decoded arrays to
 * the attached handler. Outgoing messages pass through QueueFrame into mWrites, which WriteNext
 * empties piece by piece. Errors after the handshake end in Fail. The callbacks hold a shared_ptr
 * to the transport, so a shared_ptr must own it before connect or attach is called.
 */
#include "model/collab/wamp/SVWAMPTLSTransport.h"

#include "model/collab/wamp/SVWampErrors.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/endian/conversion.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstring>
#include <iostream>
#include <sstream>
#include <system_error>

namespace sv::wamp {

namespace {

using boost::asio::ip::tcp;
using boost::system::error_code;

// Limits on the values a router may send: a header that declares a huge array or string must
// not make the unpacker allocate for it.
msgpack::unpack_limit ReceiveLimits() {
    // The limits are, in order: array elements, map pairs, string bytes, binary bytes, extension
    // bytes and nesting depth. An array that declares 4097 elements makes the unpacker throw an
    // unpack_error, which DeliverMessages turns into a protocol failure.
    return msgpack::unpack_limit(4096, 1024, SVWAMPTLSTransport::kLongestMessage,
                                 SVWAMPTLSTransport::kLongestMessage, 0, 32);
}

// Only parses the text and never asks a name server, so a host name gives false and a literal IPv4
// or IPv6 address gives true.
bool IsAddress(const std::string& host) {
    error_code error;
    boost::asio::ip::make_address(host, error);
    return !error;
}

// The category goes in front because the same number means different things in different Boost
// categories.
std::string ErrorText(const error_code& error) {
    return error.category().name() + std::string(":") + std::to_string(error.value());
}

} // namespace

// With no reference function given, msgpack copies strings and binaries into each message's own
// zone, so a decoded message does not depend on the receive buffer, which later frames reuse.
SVWAMPTLSTransport::SVWAMPTLSTransport(boost::asio::io_context& io, boost::asio::ssl::context& tls,
                                       Endpoints endpoints, std::string host, const SVCollabTimings& timings,
                                       bool debug)
    : mIo(io),
      mSocket(io, tls),
      mEndpoints(std::move(endpoints)),
      mHost(std::move(host)),
      mTimings(timings),
      mDebug(debug),
      mConnectTimer(io),
      mWriteTimer(io),
      mUnpacker(nullptr, nullptr, 65536, ReceiveLimits()) {}

SVWAMPTLSTransport::~SVWAMPTLSTransport() = default;

// The low half of the second byte is the serializer, and its high half is a length exponent on
// success or an error code when the serializer is 0. So 7F F2 is accepted, while 7F 30 has
// serializer 0 and code 3 and gives the reserved bits text.
std::string SVWAMPTLSTransport::CheckHandshakeReply(const std::array<std::uint8_t, 4>& reply) {
    if (reply[0] != 0x7F)
        return "invalid handshake frame";
    const int serializer = reply[1] & 0x0F;
    if (serializer == 2)
        return "";
    if (serializer == 1)
        return "json currently not supported";
    if (serializer == 0) {
        switch (reply[1] >> 4) {
        case 0: return "illegal error code (0)";
        case 1: return "serializer unsupported";
        case 2: return "maximum message length unacceptable";
        case 3: return "use of reserved bits (unsupported feature)";
        case 4: return "maximum connection count reached";
        default: return "unknown/reserved error code (" + std::to_string(reply[1] & 0xF0) + ")";
        }
    }
    return "rawsocket handshake error: invalid serializer type (" + std::to_string(serializer) + ")";
}

void SVWAMPTLSTransport::connect(ConnectDone done) {
    if (mSocket.lowest_layer().is_open()) {
        done(std::make_exception_ptr(network_error("network transport already connected")));
        return;
    }
    // From here until FinishConnect clears it, this callback doubles as the flag that an attempt
    // is running.
    mConnectDone = std::move(done);
    auto self = shared_from_this();
    // Armed once for the whole attempt, so a slow endpoint uses up time that the later endpoints
    // and both handshakes would have had.
    mConnectTimer.expires_after(mTimings.connectDeadline);
    mConnectTimer.async_wait([self](const error_code& error) {
        if (error || !self->mConnectDone)
            return;
        // Closing first aborts the operation in progress. Its callback runs later, finds
        // mConnectDone empty and returns without trying the next endpoint.
        self->Close();
        self->FinishConnect(std::make_exception_ptr(network_error("connect timed out")));
    });
    // The error passed here is reported only when the endpoint list is empty; otherwise the
    // failure of the last endpoint tried replaces it.
    ConnectNext(0, std::make_exception_ptr(network_error("no address for the host")));
}

void SVWAMPTLSTransport::ConnectNext(std::size_t index, std::exception_ptr lastError) {
    if (!mConnectDone)
        return;
    if (index >= mEndpoints.size()) {
        FinishConnect(lastError);
        return;
    }
    error_code error;
    auto& socket = mSocket.lowest_layer();
    // Each try starts with a fresh socket, because the next endpoint may be IPv6 after an IPv4 one
    // and the socket has to be opened for the right protocol.
    if (socket.is_open())
        socket.close(error);
    socket.open(mEndpoints[index].protocol(), error);
    if (error) {
        ConnectNext(index + 1, std::make_exception_ptr(std::system_error(error.value(), std::system_category(), "connect")));
        return;
    }
    auto self = shared_from_this();
    socket.async_connect(mEndpoints[index], [self, index](const error_code& failure) {
        if (!self->mConnectDone)
            return;
        if (failure) {
            self->Trace("connect to endpoint " + std::to_string(index) + " failed: " + ErrorText(failure));
            self->ConnectNext(index + 1,
                              std::make_exception_ptr(std::system_error(failure.value(), std::system_category(), "connect")));
            return;
        }
        self->OnConnected();
    });
}

void SVWAMPTLSTransport::OnConnected() {
    error_code error;
    // Sends small frames at once instead of letting TCP hold them back to merge them with later
    // ones.
    mSocket.lowest_layer().set_option(tcp::no_delay(true), error);
    if (error) {
        FinishConnect(std::make_exception_ptr(boost::system::system_error(error, "set_option")));
        return;
    }
    // The host check has to be configured before async_handshake starts, because OpenSSL reads
    // these parameters while it verifies the certificate.
    SSL* ssl = mSocket.native_handle();
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    // A wildcard must stand for a whole label: a certificate name starting with "*." can still
    // match, one starting with "f*." cannot.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // SNI carries host names only, and a certificate lists addresses apart from names, so an
    // address needs its own kind of match and no SNI.
    if (IsAddress(mHost)) {
        X509_VERIFY_PARAM_set1_ip_asc(param, mHost.c_str());
    } else {
        SSL_set_tlsext_host_name(ssl, mHost.c_str());
        X509_VERIFY_PARAM_set1_host(param, mHost.c_str(), mHost.size());
    }
    auto self = shared_from_this();
    mSocket.async_handshake(boost::asio::ssl::stream_base::client, [self](const error_code& failure) {
        if (!self->mConnectDone)
            return;
        if (failure) {
            self->FinishConnect(std::make_exception_ptr(boost::system::system_error(failure, "handshake")));
            return;
        }
        // 0x7F opens the handshake. In 0xF2 the high half, 15, announces messages up to 2^(9+15)
        // bytes and the low half, 2, selects MessagePack. The buffer is a member because it must
        // outlive the asynchronous write; the reply is then read into the same four bytes.
        self->mHandshake = {0x7F, 0xF2, 0x00, 0x00};
        boost::asio::async_write(self->mSocket, boost::asio::buffer(self->mHandshake),
                                 [self](const error_code& written, std::size_t) {
            if (!self->mConnectDone)
                return;
            if (written) {
                self->FinishConnect(std::make_exception_ptr(boost::system::system_error(written, "write")));
                return;
            }
            boost::asio::async_read(self->mSocket, boost::asio::buffer(self->mHandshake),
                                    [self](const error_code& read, std::size_t) {
                if (!self->mConnectDone)
                    return;
                if (read) {
                    self->Trace("rawsocket handshake error: " + ErrorText(read));
                    self->FinishConnect(std::make_exception_ptr(
                        std::system_error(read.value(), std::system_category(), "async_read")));
                    return;
                }
                self->Trace("RawSocket handshake reply received");
                const std::string refusal = CheckHandshakeReply(self->mHandshake);
                if (!refusal.empty()) {
                    self->FinishConnect(std::make_exception_ptr(protocol_error(refusal)));
                    return;
                }
                // The high half of the reply's second byte is the router's length exponent: 0x72
                // gives 2^(9+7) = 65536 bytes.
                self->mRouterLimit = std::size_t(1) << (9 + (self->mHandshake[1] >> 4));
                self->Trace("connect successful: valid handshake");
                // The callback runs before the first read is started, so a handler attached inside
                // it is in place for the first message. Messages that arrive without a handler are
                // dropped.
                self->FinishConnect(nullptr);
                self->ReceiveHeader();
            });
        });
    });
}

void SVWAMPTLSTransport::FinishConnect(std::exception_ptr error) {
    mConnectTimer.cancel();
    // The callback is taken out of the member before it runs, so it is called at most once and
    // code it calls already sees the attempt as finished.
    ConnectDone done = std::move(mConnectDone);
    mConnectDone = nullptr;
    if (done)
        done(error);
}

void SVWAMPTLSTransport::disconnect() {
    if (!mSocket.lowest_layer().is_open())
        throw network_error("network transport already disconnected");
    // The aborted read ends with operation_aborted, which the read callbacks ignore, so a
    // disconnect asked for here does not reach the handler as a failure.
    Close();
}

bool SVWAMPTLSTransport::is_connected() const {
    return mSocket.lowest_layer().is_open();
}

void SVWAMPTLSTransport::attach(const std::shared_ptr<SVWampTransportHandler>& handler) {
    if (mHandler)
        throw std::logic_error("handler already attached");
    mHandler = handler;
    mHandler->on_attach(shared_from_this());
}

void SVWAMPTLSTransport::detach() {
    if (!mHandler)
        throw std::logic_error("no handler attached");
    // The member is emptied before the call, so has_handler is already false inside on_detach,
    // while the local pointer keeps the handler alive until it returns.
    auto handler = std::move(mHandler);
    mHandler = nullptr;
    handler->on_detach(true, "wamp.error.goodbye");
}

void SVWAMPTLSTransport::ReceiveHeader() {
    auto self = shared_from_this();
    boost::asio::async_read(mSocket, boost::asio::buffer(mHeader), [self](const error_code& error, std::size_t) {
        if (error) {
            if (error != boost::asio::error::operation_aborted)
                self->Fail(network_error("receive failed: " + ErrorText(error)));
            return;
        }
        // The low three bits of the first byte are the frame type, its other bits are reserved,
        // and the next three bytes hold the length.
        const std::uint8_t first = self->mHeader[0];
        // The length is big-endian: the bytes 00 01 2C give 300.
        const std::size_t length = (std::size_t(self->mHeader[1]) << 16) | (std::size_t(self->mHeader[2]) << 8) |
                                   std::size_t(self->mHeader[3]);
        const int type = first & 0x07;
        // Type 0 is a message, 1 a PING and 2 a PONG. A first byte of 0x09 is refused for its
        // reserved bit although its type is 1.
        if ((first & 0xF8) != 0 || type > 2) {
            self->Fail(protocol_error("invalid frame header"));
            return;
        }
        self->ReceiveBody(type, length);
    });
}

void SVWAMPTLSTransport::ReceiveBody(int type, std::size_t length) {
    auto self = shared_from_this();
    if (type != 0) {
        // Control payloads get their own buffer, so their bytes never mix with a message that is
        // partly in the unpacker. A PONG is read and ignored.
        mControlFrame.assign(length, '\0');
        boost::asio::async_read(mSocket, boost::asio::buffer(mControlFrame),
                                [self, type](const error_code& error, std::size_t) {
            if (error) {
                if (error != boost::asio::error::operation_aborted)
                    self->Fail(network_error("receive failed: " + ErrorText(error)));
                return;
            }
            // QueueFrame copies the payload, so mControlFrame can be reused by the next read at
            // once.
            if (type == 1) // PING: answer with a PONG that carries the same bytes
                self->QueueFrame(2, self->mControlFrame.data(), self->mControlFrame.size());
            self->ReceiveHeader();
        });
        return;
    }
    // Must come before buffer() is called, since reserving may move the buffer. No other reserve
    // happens until this read completes.
    mUnpacker.reserve_buffer(length);
    boost::asio::async_read(mSocket, boost::asio::buffer(mUnpacker.buffer(), length),
                            [self, length](const error_code& error, std::size_t) {
        if (error) {
            if (error != boost::asio::error::operation_aborted)
                self->Fail(network_error("receive failed: " + ErrorText(error)));
            return;
        }
        self->mUnpacker.buffer_consumed(length);
        self->DeliverMessages();
        if (!self->mFailed)
            self->ReceiveHeader();
    });
}

void SVWAMPTLSTransport::DeliverMessages() {
    if (!mHandler) {
        std::cerr << "RX message ignored: no handler attached" << std::endl;
        // Drops the parser state and the bytes together, so that leftovers are not taken for the
        // start of the next message.
        mUnpacker.reset();
        mUnpacker.remove_nonparsed_buffer();
        return;
    }
    try {
        msgpack::object_handle message;
        // One frame may complete several messages or none; the unpacker keeps an unfinished one
        // for the next frame.
        while (!mFailed && mUnpacker.next(message)) {
            if (message.get().type != msgpack::type::ARRAY)
                throw protocol_error("received a value that is not a message");
            // Checked for each message because the handler may detach while it handles an earlier
            // one from the same frame.
            if (mHandler)
                mHandler->on_message(std::move(message));
        }
    } catch (const protocol_error& error) {
        // Also reached when the handler itself throws protocol_error from on_message, which is how
        // the session rejects a malformed message and ends the connection.
        Fail(error);
        return;
    } catch (const msgpack::unpack_error& error) {
        Fail(protocol_error(std::string("malformed message: ") + error.what()));
        return;
    }
    // One frame carries at most 16777215 bytes, one less than the limit passes, so this can only
    // trigger on bytes left over from several frames.
    if (!mFailed && mUnpacker.nonparsed_size() > kLongestMessage)
        Fail(protocol_error("message too long"));
}

void SVWAMPTLSTransport::send_message(const msgpack::sbuffer& message) {
    // If the router announces 2^24 bytes, the frame limit of 2^24 - 1 is the smaller and applies.
    // The throw comes before anything is queued, so the connection carries on.
    if (message.size() > std::min(mRouterLimit, kLongestFrame))
        throw protocol_error("message too long");
    QueueFrame(0, message.data(), message.size());
}

void SVWAMPTLSTransport::QueueFrame(int type, const char* data, std::size_t size) {
    // After a failure or close the frame is dropped without an exception, so a normal return from
    // send_message does not mean that the message went out.
    if (mFailed || !mSocket.lowest_layer().is_open())
        return;
    std::vector<char> frame(4 + size);
    frame[0] = static_cast<char>(type);
    frame[1] = static_cast<char>((size >> 16) & 0xFF);
    frame[2] = static_cast<char>((size >> 8) & 0xFF);
    frame[3] = static_cast<char>(size & 0xFF);
    if (size)
        std::memcpy(frame.data() + 4, data, size);
    // The count includes the four header bytes: a 300-byte message adds 304.
    mPendingWrite += frame.size();
    mWrites.push_back(std::move(frame));
    if (mWriteProgress)
        mWriteProgress(mPendingWrite);
    // Asio does not allow overlapping async_write calls on one stream, so a frame queued during a
    // write waits for the running chain to reach it.
    if (!mWriting)
        WriteNext();
}

void SVWAMPTLSTransport::WriteNext() {
    if (mWrites.empty() || mFailed) {
        mWriting = false;
        mWriteTimer.cancel();
        return;
    }
    mWriting = true;
    auto self = shared_from_this();
    // A write is stalled when no part of it goes out within the deadline: each piece re-arms it.
    mWriteTimer.expires_after(mTimings.writeDeadline);
    // Re-arming cancels the previous wait, which then ends with an error and does nothing.
    mWriteTimer.async_wait([self](const error_code& error) {
        if (!error)
            self->Fail(network_error("write timed out"));
    });
    const std::vector<char>& frame = mWrites.front();
    // A frame of 600004 bytes goes out as 262144, 262144 and 75716 bytes, each with a full
    // deadline and its own progress report.
    const std::size_t piece = std::min(kWritePiece, frame.size() - mWriteOffset);
    boost::asio::async_write(mSocket, boost::asio::buffer(frame.data() + mWriteOffset, piece),
                             [self](const error_code& error, std::size_t written) {
        if (error) {
            if (error != boost::asio::error::operation_aborted)
                self->Fail(network_error("write failed: " + ErrorText(error)));
            return;
        }
        self->mPendingWrite -= written;
        self->mWriteOffset += written;
        if (self->mWriteOffset == self->mWrites.front().size()) {
            self->mWrites.pop_front();
            self->mWriteOffset = 0;
        }
        if (self->mWriteProgress)
            self->mWriteProgress(self->mPendingWrite);
        self->WriteNext();
    });
}

void SVWAMPTLSTransport::Fail(const std::exception& error) {
    // Only the first failure is reported. Nothing resets mFailed, so a transport that has failed
    // cannot send again and a new one is needed.
    if (mFailed)
        return;
    mFailed = true;
    Trace(std::string("transport failed: ") + error.what());
    // Closed before the handler is told, so that on_failure finds the socket closed and the queue
    // empty.
    Close();
    if (mHandler)
        mHandler->on_failure(error);
}

void SVWAMPTLSTransport::Close() {
    error_code error;
    mConnectTimer.cancel();
    mWriteTimer.cancel();
    // Closes the TCP socket directly, without a TLS shutdown exchange. Frames still queued are
    // discarded, and the progress callback is told 0 for them.
    mSocket.lowest_layer().close(error);
    mWrites.clear();
    mWriteOffset = 0;
    mPendingWrite = 0;
    if (mWriteProgress)
        mWriteProgress(0);
    if (error)
        Trace("closed transport:" + ErrorText(error));
}

void SVWAMPTLSTransport::Trace(const std::string& line) const {
    if (mDebug)
        std::cerr << "[SVDEBUG]: " << line << std::endl;
}

} // namespace sv::wamp
