#pragma once

#include "model/collab/client/SVNetworkIPAddress.h"

#include "core/files/SVFileSpec.h"

#include <cstdint>
#include <string>

// What the session question filled in: the server, the writer's name, the session ID to join,
// the file to host and the choice (0 cancelled, 1 host, 2 join).
struct SVCollabSessionSettings {
    static constexpr std::int32_t kCancelled = 0;
    static constexpr std::int32_t kHost = 1;
    static constexpr std::int32_t kJoin = 2;

    SVNetworkIPAddress address{std::string(), 0};
    std::string userName;
    std::string roomId;
    SVFileSpec fileSpec;
    std::int32_t action = kCancelled;
};
