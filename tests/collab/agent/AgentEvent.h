#pragma once

#include <cstdint>
#include <string>

// One event of the agent: a JSON object on one line of standard output, written and flushed
// whole, so that the driver reads events as they happen.
//
//     AgentEvent("status").Number("status", 3).Print();   // {"event":"status","status":3}
class AgentEvent {
public:
    explicit AgentEvent(const std::string& name);

    AgentEvent& Text(const std::string& key, const std::string& value);
    AgentEvent& Number(const std::string& key, std::int64_t value);
    AgentEvent& Flag(const std::string& key, bool value);
    void Print() const;

    // The JSON string literal of the text (UTF-8 kept, controls escaped).
    static std::string Quote(const std::string& text);

private:
    std::string mLine;
};
