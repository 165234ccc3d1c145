#pragma once

#include <chrono>

// Every interval of a collaboration connection in one record; tests shorten them all.
struct SVCollabTimings {
    using Duration = std::chrono::milliseconds;

    Duration pingInterval{10'000};    // from the end of one liveness check to the next
    Duration pingTimeout{2'000};      // the server's answer (or a liveness hook's) must come within it
    Duration idleInterval{1'140'000}; // without activity before the idle question
    Duration broadcastExpiry{20'000}; // a host or control broadcast older than this is silence
    Duration leaveWait{5'000};        // the longest Disconnect waits for the router to answer the leave
    Duration connectDeadline{10'000}; // TCP, TLS and RawSocket handshakes together
    Duration writeDeadline{10'000};   // a write that makes no progress for this long closes the socket
    Duration roomIdTimeout{10'000};   // the room-id call
    Duration welcomeWait{60'000};     // a joining writer waits this long for the host's answer
    Duration idleQuestion{60'000};    // the still-working question closes itself after this
    // A room id that contains the test marker is used as the topic itself; only tests allow it.
    bool allowTestTopics = false;
};
