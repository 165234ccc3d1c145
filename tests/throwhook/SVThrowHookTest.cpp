/*
 * Checks that a throw leaves its stack in a first-chance trace before the handler runs, and that
 * the trace reaches the log at the right moment. The tests throw on purpose, then read the kept
 * frames and the recorder's lines. Level 1 keeps a trace until it is flushed, level 2 writes it at
 * once. The last test loads a library with a copy of its own, to tell whose copy saw which throw.
 */
#include "core/services/logs/SVFirstChanceTrace.h"
#include "support/SVBuildTreePaths.h"
#include "throwhook/LogStreamRecorder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

// The executable's hand-over (exported, as the program's is).
extern "C" void SVHandThrowsTo(void (*hook)(void*, std::type_info*, void (*)(void*))) noexcept;

namespace {

constexpr char kTraceStart[] = "C++ exception (first-chance) stack trace:\n";

class ThrowHookTest : public testing::Test {
protected:
    void SetUp() override {
        recorder::SetLevel(1);
        recorder::Clear();
        // Flushing drops a trace left by an earlier throw on this thread, but may write it to the
        // log, so the recorder is cleared again afterwards.
        FlushFirstChanceTrace();
        recorder::Clear();
    }

    // Counts the frames kept for the calling thread; 0 means that no trace is waiting.
    static int KeptFrames() {
        void* frames[sv::trace::kMaxFrames];
        return GetFirstChanceFrames(frames, sv::trace::kMaxFrames);
    }
};

[[noreturn]] void ThrowFromHere(const std::string& text) { throw std::runtime_error(text); }

} // namespace

TEST_F(ThrowHookTest, EveryThrowKeepsItsStackBeforeUnwinding) {
    EXPECT_EQ(KeptFrames(), 0);
    try {
        ThrowFromHere("first");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first"); // the runtime still throws the object unchanged
        EXPECT_GT(KeptFrames(), 1);
    }
    EXPECT_TRUE(recorder::Lines().empty()); // level 1: kept, not written
    FlushFirstChanceTrace();
    const std::vector<std::string> lines = recorder::Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(lines[0].rfind(kTraceStart, 0), 0u) << lines[0];
    EXPECT_EQ(KeptFrames(), 0);
}

TEST_F(ThrowHookTest, ThrowsInsideTheStandardLibraryAreSeen) {
    const std::vector<int> empty;
    EXPECT_THROW((void)empty.at(3), std::out_of_range);
    EXPECT_GT(KeptFrames(), 0);
}

TEST_F(ThrowHookTest, AtLevelTwoEachThrowIsLoggedAtOnce) {
    recorder::SetLevel(2);
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(ThrowFromHere("x"), std::runtime_error);
    const std::vector<std::string> lines = recorder::Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind(kTraceStart, 0), 0u);
}

TEST_F(ThrowHookTest, AThrowDuringTheCaptureIsNotCapturedAgain) {
    // The action throws from inside the level query that the capture of "outer" makes, so a second
    // throw meets the hook while it is still at work.
    recorder::OnNextLevelQuery([] { throw std::logic_error("inside the capture"); });
    try {
        ThrowFromHere("outer");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "outer");
    }
    EXPECT_EQ(recorder::LevelQueries(), 1); // the inner throw did not start a second capture
    EXPECT_EQ(recorder::Lines(), std::vector<std::string>{"Failed to capture stack trace."});
}

TEST_F(ThrowHookTest, EachThreadKeepsItsOwnTrace) {
    try {
        ThrowFromHere("main");
    } catch (...) {
    }
    const int mainFrames = KeptFrames();
    int quiet = -1;
    std::vector<int> throwing(2, -1);
    // This thread never throws, so frames found here would have leaked from another thread.
    std::thread silent([&] { quiet = KeptFrames(); });
    std::vector<std::thread> throwers;
    for (int t = 0; t < 2; ++t)
        throwers.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                try {
                    ThrowFromHere("worker");
                } catch (const std::runtime_error&) {
                }
            }
            // Each worker writes its own element and the main thread reads them after the joins,
            // so no lock is needed.
            throwing[static_cast<std::size_t>(t)] = KeptFrames();
        });
    silent.join();
    for (std::thread& thread : throwers)
        thread.join();
    EXPECT_EQ(quiet, 0);
    EXPECT_GT(throwing[0], 0);
    EXPECT_GT(throwing[1], 0);
    // The 200 throws of the two workers left the main thread's trace as it was.
    EXPECT_EQ(KeptFrames(), mainFrames);
}

// The interactive user interface is a library with a copy of the core of its own, loaded by the
// program, which has its own: the library's throws must reach the library's copy (whose crash
// handling reads the traces), and once its launch takes the program's hook over, so must the
// throws made inside the standard library on its behalf.
TEST_F(ThrowHookTest, ALoadedLibrarysThrowsReachItsOwnCopyAndTheStandardLibrarysOnceItTakesThemOver) {
    void* const library = ::dlopen(sv::buildtree::Path("throwhook_module").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    auto* const takeOver = reinterpret_cast<void (*)()>(::dlsym(library, "ThrowHookModuleTakeOver"));
    auto* const throwIn = reinterpret_cast<int (*)(int)>(::dlsym(library, "ThrowHookModuleThrow"));
    auto* const flush = reinterpret_cast<int (*)()>(::dlsym(library, "ThrowHookModuleFlush"));
    ASSERT_TRUE(takeOver && throwIn && flush);
    constexpr int kOwnCode = 0;
    constexpr int kStandardLibrary = 1;

    EXPECT_GT(throwIn(kOwnCode), 1) << "the library's own throw passed its own hook";
    EXPECT_EQ(KeptFrames(), 0) << "and not the executable's";
    EXPECT_EQ(throwIn(kStandardLibrary), 0) << "before the take-over the executable's hook sees it";
    EXPECT_GT(KeptFrames(), 0);
    // Empties the executable's record, so that frames found there after the take-over could come
    // just from a later throw.
    FlushFirstChanceTrace();
    recorder::Clear();

    takeOver();
    EXPECT_GT(throwIn(kStandardLibrary), 0);
    EXPECT_EQ(KeptFrames(), 0);
    EXPECT_GT(throwIn(kOwnCode), 1);
    EXPECT_EQ(KeptFrames(), 0);
    EXPECT_EQ(flush(), 1) << "the library's trace goes to the library's log";
    EXPECT_TRUE(recorder::Lines().empty()) << "the executable's log saw nothing";

    // The hook serves the whole process: without this hand-back, throws in later tests would still
    // go to the library's copy.
    SVHandThrowsTo(nullptr);
    try {
        ThrowFromHere("handed back");
    } catch (const std::runtime_error&) {
    }
    EXPECT_GT(KeptFrames(), 1);
}
