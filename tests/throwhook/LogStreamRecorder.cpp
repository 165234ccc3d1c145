/*
 * Defines the two log operations over one recorder shared by the whole process, and the functions
 * through which a test steers and reads it. One mutex guards its fields, since several threads may
 * throw and log at the same time.
 */
#include "throwhook/LogStreamRecorder.h"

#include "core/services/logs/SVLogStream.h"

#include <mutex>
#include <utility>

namespace {

struct Recorder {
    std::mutex mutex;
    int level = 0;
    int queries = 0;
    std::function<void()> onQuery;
    std::vector<std::string> lines;
};

Recorder& State() {
    static Recorder recorder;
    return recorder;
}

} // namespace

// The two operations of the diagnostic log that first-chance traces use.
int SVLogStream::GetLogLevel() {
    std::function<void()> action;
    int level = 0;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        ++State().queries;
        // Taking the action out under the lock makes it run once, even if it throws or queries the
        // level again.
        action = std::exchange(State().onQuery, nullptr);
        level = State().level;
    }
    // Runs unlocked, because the action may throw or call back into this recorder, and the mutex
    // is not recursive.
    if (action)
        action();
    return level;
}

void SVLogStream::Log(const std::string& text) {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (State().level > 0)
        State().lines.push_back(text);
}

void recorder::SetLevel(int level) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().level = level;
}

void recorder::OnNextLevelQuery(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().onQuery = std::move(action);
}

int recorder::LevelQueries() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().queries;
}

std::vector<std::string> recorder::Lines() {
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().lines;
}

// The level and a pending action survive a clear.
void recorder::Clear() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().lines.clear();
    State().queries = 0;
}
