#include "core/services/logs/SVFirstChanceTrace.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "support/runtime/SVFreshProcess.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The level is read, and the log file made, once per process: each log test runs in a fresh
// process of its own.

namespace {

// A home and preferences of its own for one log test.
class LogTestHome {
public:
    std::string LogsFolder() const { return mHome.GetDataHome() + "/Scrivora/Scrivora 13/Logs"; }

    std::vector<std::string> LogFiles() const {
        std::vector<std::string> names;
        if (DIR* folder = ::opendir(LogsFolder().c_str())) {
            while (const dirent* entry = ::readdir(folder)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            ::closedir(folder);
        }
        return names;
    }

    // The log's content with each line's time replaced by "T", after checking its form.
    std::string Unstamped() const {
        static const std::regex stamp(R"((^|\r\n)[A-Z][a-z]{2} [A-Z][a-z]{2} [ 123]\d \d{2}:\d{2}:\d{2} \d{4}: )");
        return std::regex_replace(SVTempHome::ReadFile(SVLogStream::GetInstance().GetFilePath()), stamp, "$1T: ");
    }

    static void SwitchOn(int level) {
        SVPreferences preferences;
        preferences.SetBool(sv::prefs::kLog, true);
        if (level > 0)
            preferences.SetIntAsData(sv::prefs::kLogLevel, level);
    }

    SVTempHome mHome;
    SVScopedPreferences mPreferences;
};

// Captures a trace below depth more calls of its own and answers the frames of the record. The
// calls stay real frames in every build: none is inlined, and the work after each keeps the
// compiler from turning them into a loop.
[[gnu::noinline]] int CaptureBelow(int depth, const char* text) {
    int frames = 0;
    if (depth == 0) {
        CaptureFirstChanceTrace(text);
        void* captured[sv::trace::kMaxFrames];
        frames = GetFirstChanceFrames(captured, sv::trace::kMaxFrames);
    } else {
        frames = CaptureBelow(depth - 1, text);
    }
    asm volatile("" ::: "memory");
    return frames;
}

} // namespace

TEST(LogStreamTest, WithoutTheSwitchNothingIsMade) {
    SVInFreshProcess([] {
        const LogTestHome home;
        SVPreferences().SetIntAsData(sv::prefs::kLogLevel, 3); // read only when "SVLOG" is on
        EXPECT_EQ(SVLogStream::ReadLogLevel(), 0);
        EXPECT_EQ(SVLogStream::GetLogLevel(), 0);
        SVLogStream::Log("lost");
        CaptureFirstChanceTrace("lost too");
        FlushFirstChanceTrace();
        EXPECT_FALSE(SVTempHome::Exists(home.LogsFolder()));

        SVPreferences().SetBool(sv::prefs::kLog, true);
        EXPECT_EQ(SVLogStream::ReadLogLevel(), 3);
        EXPECT_EQ(SVLogStream::GetLogLevel(), 0); // fixed for the run
    });
}

TEST(LogStreamTest, ARunWritesOneFileOfCrlfLines) {
    SVInFreshProcess([] {
        const LogTestHome home;
        LogTestHome::SwitchOn(0);
        EXPECT_EQ(SVLogStream::GetLogLevel(), 1);
        SVLogStream::Log("first");
        SVLogStream::Log("two\nlines");
        SVLogStream::GetInstance().Write("written directly");

        const std::vector<std::string> files = home.LogFiles();
        ASSERT_EQ(files.size(), 1u);
        static const std::regex name(R"(Scrivora 13 [A-Z][a-z]{2} [A-Z][a-z]{2} [ 123]\d \d{2}-\d{2}-\d{2} \d{4}\.log)");
        EXPECT_TRUE(std::regex_match(files[0], name)) << files[0];
        EXPECT_EQ(SVLogStream::GetInstance().GetFilePath(), home.LogsFolder() + "/" + files[0]);
        EXPECT_EQ(SVTempHome::Permissions(home.LogsFolder() + "/" + files[0]), 0600u);
        EXPECT_EQ(home.Unstamped(), "T: first\r\nT: two\nlines\r\nT: written directly\r\n");
    });
}

TEST(LogStreamTest, LinesOfManyThreadsStayWhole) {
    SVInFreshProcess([] {
        const LogTestHome home;
        LogTestHome::SwitchOn(1);
        SVLogStream::GetInstance(); // made first: a thread waits only so long for another making it
        constexpr int kThreads = 8;
        constexpr int kLines = 100;
        const std::string filler(200, 'y');
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < kLines; ++i)
                    SVLogStream::Log(std::to_string(t) + ":" + std::to_string(i) + filler);
            });
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_EQ(home.LogFiles().size(), 1u);

        const std::string text = home.Unstamped();
        static const std::regex line(R"(T: \d:\d+y{200}\r)");
        std::istringstream lines(text);
        std::string one;
        int count = 0;
        while (std::getline(lines, one)) {
            EXPECT_TRUE(std::regex_match(one, line)) << one.substr(0, 60);
            ++count;
        }
        EXPECT_EQ(count, kThreads * kLines);
    });
}

TEST(LogStreamTest, AtLevelOneTracesWaitForTheFlush) {
    SVInFreshProcess([] {
        const LogTestHome home;
        LogTestHome::SwitchOn(0);
        CaptureFirstChanceTrace("held");
        EXPECT_FALSE(SVTempHome::Exists(home.LogsFolder()));
        void* frames[sv::trace::kMaxFrames];
        EXPECT_GT(GetFirstChanceFrames(frames, sv::trace::kMaxFrames), 0);

        FlushFirstChanceTrace();
        EXPECT_EQ(GetFirstChanceFrames(frames, sv::trace::kMaxFrames), 0); // the record went with it
        const std::string text = home.Unstamped();
        EXPECT_EQ(text.rfind("T: held stack trace:\n  ", 0), 0u) << text;
        EXPECT_EQ(text.substr(text.size() - 3), "\n\r\n");
        FlushFirstChanceTrace(); // nothing left: no second line
        EXPECT_EQ(home.Unstamped(), text);
    });
}

TEST(LogStreamTest, AtLevelTwoEveryTraceIsWrittenAtOnce) {
    SVInFreshProcess([] {
        const LogTestHome home;
        LogTestHome::SwitchOn(2);
        CaptureFirstChanceTrace("at once");
        static const std::regex trace(R"(T: at once stack trace:\n(  \d+: [^ \n]+ 0x[0-9a-f]+ 0x[0-9a-f]+\n)+\r\n)");
        EXPECT_TRUE(std::regex_match(home.Unstamped(), trace)) << home.Unstamped();
    });
}

TEST(FirstChanceTrace, RecordsArePerThreadAndReplaced) {
    FlushFirstChanceTrace(); // a throw before (seen by the hook, where built in) left a record
    void* frames[sv::trace::kMaxFrames];
    EXPECT_EQ(GetFirstChanceFrames(frames, sv::trace::kMaxFrames), 0);

    const int shallow = CaptureBelow(2, "shallow");
    const int deep = CaptureBelow(2 * sv::trace::kMaxFrames, "deep");
    EXPECT_GT(shallow, 0);
    EXPECT_LT(shallow, sv::trace::kMaxFrames);
    EXPECT_EQ(deep, sv::trace::kMaxFrames);
    EXPECT_EQ(GetFirstChanceFrames(frames, 10), 10);
    EXPECT_EQ(GetFirstChanceFrames(frames, 0), 0);

    CaptureBelow(2, "again");
    EXPECT_EQ(GetFirstChanceFrames(frames, sv::trace::kMaxFrames), shallow); // the second replaced the first

    int other = -1;
    std::thread([&] { other = GetFirstChanceFrames(frames, sv::trace::kMaxFrames); }).join();
    EXPECT_EQ(other, 0);
}

TEST(FirstChanceTrace, FrameLinesNameTheirModule) {
    void* frames[2] = {reinterpret_cast<void*>(&CaptureFirstChanceTrace), reinterpret_cast<void*>(std::uintptr_t{0x10})};
    std::ostringstream out;
    WriteFrameLines(out, frames, 2);
    static const std::regex lines(R"(  1: [^ ?\n]+ 0x[0-9a-f]+ 0x[0-9a-f]+\n  0: \?\?\? 0x0 0x10\n)");
    EXPECT_TRUE(std::regex_match(out.str(), lines)) << out.str();

    sv::trace::Frames captured{};
    int count = -1;
    std::ostringstream stack;
    WriteBacktrace(stack, captured, count);
    EXPECT_GT(count, 0);
    EXPECT_EQ(stack.str().rfind("  " + std::to_string(count - 1) + ": ", 0), 0u);
}
