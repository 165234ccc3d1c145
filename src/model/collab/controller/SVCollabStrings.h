#pragma once

#include "core/resources/SVStringResource.h"

#include <initializer_list>
#include <string>

// The numbered strings of the collaboration session's alerts (resources/Strings).
namespace sv::collab::strings {
inline constexpr int kReconnectQuestion = 207;
inline constexpr int kConnectionFailed = 210;
// A format with three texts: one version, the other, and the update button's title.
inline constexpr int kVersionMismatch = 218;
inline constexpr int kCheckForUpdates = 219;
inline constexpr int kNotNow = 248;
// The two alerts that ask this writer about another: the message starts with kRequestPrefix.
inline constexpr int kRequestPrefix = 246;
inline constexpr int kEditingRoleRequest = 245;
inline constexpr int kGiveEditingRole = 249;
// A format with the joining writer's name.
inline constexpr int kJoinRequest = 247;
inline constexpr int kJoinRequestEnd = 252;

// The format with its "%s" replaced by the texts in order, each as it is; a "%s" past the texts
// stays.
inline std::string Fill(const std::string& format, std::initializer_list<std::string> texts) {
    std::string out;
    std::size_t from = 0;
    for (const std::string& text : texts) {
        const std::size_t at = format.find("%s", from);
        if (at == std::string::npos)
            break;
        out += format.substr(from, at - from) + text;
        from = at + 2;
    }
    return out + format.substr(from);
}

// The text of the numbered string; empty when the tables have none.
inline std::string Text(int id) { return GetStringResourceText(SVStringResourceFactory::CreateStringResource(id)); }
} // namespace sv::collab::strings
