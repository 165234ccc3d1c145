#include "core/services/logs/SVErrorHandler.h"
#include "core/services/logs/SVErrorLogger.h"
#include "core/services/logs/SVProductLog.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class ProductLogTest : public testing::Test {
protected:
    void SetUp() override {
        sv::SetMainThread();
        mPath = SVProductLog::GetPath();
        ASSERT_FALSE(mPath.empty());
    }
    void TearDown() override { SVErrorLogger::Reset(); }

    // A fresh logger: the launch step's GetInstance, or a replacement after an earlier reset.
    static void StartLogger() {
        if (!SVErrorLogger::GetInstance())
            SVErrorLogger::GetInstance(std::make_unique<SVErrorLogger>());
        ASSERT_NE(SVErrorLogger::GetInstance(), nullptr);
    }
    std::string Content() const { return SVTempHome::ReadFile(mPath); }

    // The content with each line's time stamp replaced by "T", after checking its form.
    std::string Unstamped() const {
        static const std::regex stamp(R"((^|\n)\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\t)");
        std::string text = Content();
        return std::regex_replace(text, stamp, "$1T\t");
    }

    SVTempHome mHome;
    std::string mPath;
};

} // namespace

TEST_F(ProductLogTest, EachReportIsOneLineInTheDataFolder) {
    EXPECT_EQ(mPath, mHome.GetDataHome() + "/Scrivora/Scrivora 13/Scrivora.log");
    StartLogger();
    const SVErrorHandler handler;
    handler.LogError("Save failed", "disk full");
    handler.LogError("Tab\there", "first line\nsecond line");
    handler.LogError("", "");
    EXPECT_EQ(Unstamped(), "T\tSave failed\t- disk full\n"
                           "T\tTab\there\t- first line\nsecond line\n"
                           "T\t\t- \n");
    EXPECT_EQ(SVTempHome::Permissions(mPath), 0600u);
}

TEST_F(ProductLogTest, NothingIsWrittenWithoutALoggerOrForOtherMessages) {
    SVErrorHandler().LogError("lost", "before launch");
    EXPECT_FALSE(SVTempHome::Exists(mPath));

    StartLogger();
    const SVGenericMessage other("Log Errors");
    SVErrorLogger::GetInstance()->Notify(SVNotification(&other, nullptr));
    SVNotificationCenter::GetInstance().PostNotification("Log Error"); // the name without the message
    EXPECT_FALSE(SVTempHome::Exists(mPath));

    SVErrorLogger::Reset();
    SVErrorHandler().LogError("lost", "after shut-down");
    EXPECT_FALSE(SVTempHome::Exists(mPath));
}

TEST_F(ProductLogTest, ADescriptionIsMadeOnlyWhenTheLineIsWritten) {
    StartLogger();
    int asked = 0;
    const SVLogErrorMessage message("lazy", [&] {
        ++asked;
        return std::string("made now");
    });
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
    EXPECT_EQ(asked, 1);
    const SVLogErrorMessage failing("dropped", [] () -> std::string { throw std::runtime_error("no text"); });
    EXPECT_NO_THROW(SVNotificationCenter::GetInstance().Dispatch(SVNotification(&failing, nullptr)));
    EXPECT_EQ(Unstamped(), "T\tlazy\t- made now\n");
}

TEST_F(ProductLogTest, AFileOverTheLimitIsRotatedAndKept) {
    StartLogger();
    const std::string atLimit(SVProductLog::kMaxSize, 'a');
    mHome.WriteFile(mPath, atLimit);
    SVErrorHandler().LogError("kept", "appended");
    EXPECT_EQ(Content().size(), atLimit.size() + std::string("2024-01-01 00:00:00\tkept\t- appended\n").size());
    EXPECT_FALSE(SVTempHome::Exists(mPath + ".1"));

    const std::string overLimit(SVProductLog::kMaxSize + 1, 'b');
    mHome.WriteFile(mPath, overLimit);
    mHome.WriteFile(mPath + ".1", "an older history");
    SVErrorHandler().LogError("fresh", "start");
    EXPECT_EQ(Unstamped(), "T\tfresh\t- start\n");
    EXPECT_EQ(SVTempHome::ReadFile(mPath + ".1"), overLimit);
}

TEST_F(ProductLogTest, AnUnwritableFileIsSkippedSilently) {
    StartLogger();
    mHome.MakeFolder(mPath); // a folder where the file should be
    EXPECT_NO_THROW(SVErrorHandler().LogError("skipped", "no file"));
    EXPECT_TRUE(SVTempHome::ReadFile(mPath).empty());
}

TEST_F(ProductLogTest, WorkersAndTheMainThreadWriteWholeLines) {
    StartLogger();
    constexpr int kThreads = 6;
    constexpr int kLines = 200;
    const std::string filler(300, 'x');
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([t, &filler] {
            for (int i = 0; i < kLines; ++i)
                SVErrorHandler().LogError("worker " + std::to_string(t), std::to_string(i) + filler);
        });
    for (int i = 0; i < kLines; ++i)
        SVErrorHandler().LogError("main", std::to_string(i) + filler);
    for (std::thread& worker : workers)
        worker.join();

    static const std::regex line(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\t(main|worker \d)\t- (\d+)x{300})");
    std::set<std::string> seen;
    std::istringstream lines(Content());
    std::string text;
    while (std::getline(lines, text)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(text, match, line)) << text.substr(0, 80);
        EXPECT_TRUE(seen.insert(match[1].str() + "/" + match[2].str()).second);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>((kThreads + 1) * kLines));
}
