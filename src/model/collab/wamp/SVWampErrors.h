#pragma once

#include <stdexcept>

namespace sv::wamp {

// A failure of the network below the WAMP session: connecting, reading, writing, time limits.
class network_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A peer that broke the RawSocket or WAMP rules, or a message this side refuses to send.
class protocol_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace sv::wamp
