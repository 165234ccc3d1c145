#pragma once

namespace sv::io_service {

// The status of a collaboration connection, passed to the status callback by reference so that
// the receiver may write an answer back into it.
enum SVPubSubStatus : int {
    None = 0,
    Connected = 1,
    Left = 2,
    Subscribed = 3,
    KeepSession = 4,
    KeepAfterLivenessFailure = 5,
    ConnectFailed = 6,
    JoinFailed = 7,
    SubscribeFailed = 8,
    Reserved9 = 9,
    SendFailed = 10,
    ServerLost = 11,
    IdleCheck = 12,
    CouldNotJoin = 13,
    ProtocolError = 14,
    HostLost = 15,
    LoopError = 16,
};

} // namespace sv::io_service
