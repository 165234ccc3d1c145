/*
 * Runs one agent as a child process and turns its output into events a test can wait for. The
 * piped process hands over each line through TakeLine, which parses it, stores it and wakes the
 * waiters; Next and Last then search the stored events, and the transcript keeps the text for
 * failure messages. One mutex guards the events, the transcript, the read mark and the ended flag,
 * and the condition variable signals each change to them from the process's side. LineDiff stands
 * apart and compares two texts by their lines.
 */
#include "collab/support/CollabAgentProcess.h"

#include "core/services/net/SVJson.h"

#include <sstream>

#include <rapidjson/document.h>

const std::string& AgentLine::Get(const std::string& name) const
{
    // Gives the returned reference something lasting to point at when the member is missing. A
    // caller can't tell a missing member from an empty one.
    static const std::string none;
    const auto found = members.find(name);
    return found == members.end() ? none : found->second;
}

long long AgentLine::Number(const std::string& name) const
{
    const std::string& text = Get(name);
    // A missing member counts as 0, but text that doesn't start with a number, such as the flag
    // "true", makes stoll throw.
    return text.empty() ? 0 : std::stoll(text);
}

namespace {

// None for a line that is not a JSON object; TakeLine still puts such a line into the transcript.
std::optional<AgentLine> ParseLine(const std::string& text)
{
    const SVJson json(text);
    if (json.HasParseError() || !json.GetRoot().IsObject())
        return std::nullopt;
    AgentLine line;
    for (auto member = json.GetRoot().MemberBegin(); member != json.GetRoot().MemberEnd(); ++member) {
        const std::string name(member->name.GetString(), member->name.GetStringLength());
        const rapidjson::Value& value = member->value;
        line.members[name] = value.IsString() ? std::string(value.GetString(), value.GetStringLength())
                                              : SVJson::ToString(value);
    }
    return line;
}

} // namespace

CollabAgentProcess::CollabAgentProcess(const std::string& name, const std::vector<std::string>& arguments)
    : mName(name),
      mProcess(std::make_unique<SVPipedProcess>(
          arguments, [this](std::string text) { TakeLine(std::move(text)); },
          [this] {
              // Set under the mutex, so that a waiter can't check the flag, miss this change and
              // then sleep through the notification.
              std::lock_guard lock(mMutex);
              mEnded = true;
              mChanged.notify_all();
          }))
{
}

// The agent is killed with the piped process.
CollabAgentProcess::~CollabAgentProcess() = default;

void CollabAgentProcess::Kill() { mProcess->Kill(); }

void CollabAgentProcess::Send(const std::string& line)
{
    // A write to an agent that died fails here; the test then fails on the event that does not come.
    mProcess->Write(line + "\n");
}

void CollabAgentProcess::TakeLine(std::string text)
{
    // Parsed before the lock is taken, so a test thread waiting for the mutex isn't held up by the
    // parsing.
    std::optional<AgentLine> line = ParseLine(text);
    std::lock_guard lock(mMutex);
    // The answers to the driver's polling say nothing a failure's report needs.
    if (!line || line->Event() != "quiet")
        mTranscript += text + "\n";
    if (line)
        mEvents.push_back(std::move(*line));
    mChanged.notify_all();
}

std::optional<AgentLine> CollabAgentProcess::Next(const std::string& event, const Match& match,
                                                  std::chrono::milliseconds limit)
{
    // The lock is held while match runs, so match must not call back into this object: the mutex
    // is not recursive.
    std::unique_lock lock(mMutex);
    const Clock::time_point end = Clock::now() + limit;
    // The search position is separate from the mark, which moves on a match alone. After a timeout
    // a later call therefore sees the same events again. A match also passes over what came before
    // it: with "state", "joined" stored, Next("joined") sets the mark to 2, and Next("state") then
    // waits for a new one.
    std::size_t looked = mMark;
    for (;;) {
        for (; looked < mEvents.size(); ++looked)
            if (mEvents[looked].Event() == event && (!match || match(mEvents[looked]))) {
                mMark = looked + 1;
                return mEvents[looked];
            }
        // The end is checked after the scan, so events that arrived before the agent ended are
        // still found. The wait wakes for events not yet looked at, not for old ones.
        if (mEnded || !mChanged.wait_until(lock, end, [&] { return mEvents.size() > looked || mEnded; }))
            return std::nullopt;
    }
}

std::optional<int> CollabAgentProcess::WaitForExit(std::chrono::milliseconds limit)
{
    {
        // The block releases the mutex before Wait, so the process's callbacks can still take it.
        std::unique_lock lock(mMutex);
        if (!mChanged.wait_for(lock, limit, [this] { return mEnded; }))
            return std::nullopt;
    }
    // The output closed as the process ended: the wait is short.
    return mProcess->Wait();
}

std::optional<AgentLine> CollabAgentProcess::Last(const std::string& event) const
{
    std::lock_guard lock(mMutex);
    for (auto line = mEvents.rbegin(); line != mEvents.rend(); ++line)
        if (line->Event() == event)
            return *line;
    return std::nullopt;
}

std::string CollabAgentProcess::GetTranscript() const
{
    std::lock_guard lock(mMutex);
    return mTranscript;
}

std::string LineDiff(const std::string& first, const std::string& second)
{
    const auto split = [](const std::string& text) {
        std::vector<std::string> lines;
        std::stringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    };
    const std::vector<std::string> a = split(first);
    const std::vector<std::string> b = split(second);
    // The longest common subsequence of lines, then the walk through both.
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    // Filled from the back: common[i][j] is the number of common lines in the rest of a from i and
    // the rest of b from j. The extra row and column of zeros stand for an exhausted text.
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::string diff;
    std::size_t i = 0;
    std::size_t j = 0;
    // Steps to the side that keeps the longer common rest, and on a tie takes the second text
    // first. For "x", "y" against "x", "z" this gives "  x", "+ z", "- y".
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            diff += "  " + a[i++] + "\n";
            ++j;
        } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
            diff += "+ " + b[j++] + "\n";
        } else {
            diff += "- " + a[i++] + "\n";
        }
    }
    return diff;
}
