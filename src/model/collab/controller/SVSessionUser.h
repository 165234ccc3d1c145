#pragma once

#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

// A participant's last selection in one locked object; the empty selection starts at the
// largest int32 and ends at 0.
struct SVCollabSelection {
    std::int32_t start = std::numeric_limits<std::int32_t>::max();
    std::int32_t end = 0;
    bool flag = false;

    bool operator==(const SVCollabSelection&) const = default;
};

// One participant of a collaboration session as this writer knows it.
struct SVSessionUser {
    std::uint64_t id = 0; // its session id; 0 for this writer's own record before it has one
    std::string name;     // unique within a session once the host numbered it
    bool hasControl = false;
    std::unordered_map<std::uint32_t, SVCollabSelection> selections;
    std::shared_ptr<SVColor> colour; // empty: the default colour
    std::string writerId;
    // Recorded by the host when it admitted the writer, until the writer's own announcement.
    bool provisional = false;
};
