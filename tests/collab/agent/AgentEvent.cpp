/*
 * Builds a JSON object as text, one key at a time, and writes it to standard output as a single
 * line. The constructor leaves the object open, the chained setters append to it, and Print closes
 * a copy of it under a lock shared by all events.
 */
#include "AgentEvent.h"

#include <unistd.h>

#include <cstdio>
#include <mutex>

AgentEvent::AgentEvent(const std::string& name) : mLine("{\"event\":" + Quote(name)) {}

AgentEvent& AgentEvent::Text(const std::string& key, const std::string& value)
{
    mLine += "," + Quote(key) + ":" + Quote(value);
    return *this;
}

AgentEvent& AgentEvent::Number(const std::string& key, std::int64_t value)
{
    mLine += "," + Quote(key) + ":" + std::to_string(value);
    return *this;
}

AgentEvent& AgentEvent::Flag(const std::string& key, bool value)
{
    mLine += "," + Quote(key) + ":" + (value ? "true" : "false");
    return *this;
}

void AgentEvent::Print() const
{
    // Events come from the main thread and from the connection's thread (its statuses).
    static std::mutex mutex;
    const std::string line = mLine + "}\n";
    std::lock_guard lock(mutex);
    std::size_t written = 0;
    // A write may take just part of the line, so the loop goes on from the first byte not yet
    // written, with the lock still held so that no other event lands in between.
    while (written < line.size()) {
        const ssize_t count = ::write(STDOUT_FILENO, line.data() + written, line.size() - written);
        if (count <= 0)
            return;
        written += static_cast<std::size_t>(count);
    }
}

std::string AgentEvent::Quote(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                quoted += escape;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}
