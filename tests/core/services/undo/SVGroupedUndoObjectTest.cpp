#include "core/services/undo/SVGroupedUndoObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A part that keeps the codes it is told about (only its own) and logs its undo into the shared
// log; its inverse logs under the name with a trailing "'".
class LoggingStep : public SVUndoObject {
public:
    LoggingStep(std::string tag, int code, std::vector<std::string>& log) : mTag(std::move(tag)), mCode(code), mLog(log) {}

    std::unique_ptr<SVUndoObject> Perform() override
    {
        mLog.push_back(mTag);
        auto inverse = std::make_unique<LoggingStep>(mTag + "'", mCode, mLog);
        inverse->mEmptyInverse = mEmptyInverse;
        if (!mEmptyInverse)
            inverse->mValues = mValues;
        return inverse;
    }
    void Notify(int typeCode, void* data) override
    {
        if (typeCode == mCode && data)
            mValues.push_back(*static_cast<int*>(data));
    }
    void SetUndoData(int kind, std::int64_t value) override
    {
        if (kind == mCode)
            mValues.push_back(static_cast<int>(value));
    }
    bool IsEmpty() const override { return mValues.empty(); }
    const std::vector<int>& Values() const { return mValues; }
    // Its inverses hold no values, as the inverse of a step that puts back a snapshot holds none.
    void SetEmptyInverse() { mEmptyInverse = true; }

private:
    std::string mTag;
    int mCode;
    std::vector<std::string>& mLog;
    std::vector<int> mValues;
    bool mEmptyInverse = false;
};

TEST(SVGroupedUndoObject, ReportsReachEachPartAndUndoGoesLastPartFirst)
{
    std::vector<std::string> log;
    SVGroupedUndoObject group("Color Change");
    group.AddStep(std::make_unique<LoggingStep>("beats", 1072, log));
    group.AddStep(std::make_unique<LoggingStep>("scenes", 1019, log));
    group.AddStep(nullptr);
    group.AddStep(std::make_unique<LoggingStep>("paragraphs", 1020, log));
    ASSERT_EQ(group.GetStepCount(), 3u);
    EXPECT_TRUE(group.IsEmpty());
    int one = 1;
    int two = 2;
    group.Notify(1072, &one);
    group.Notify(1019, &two);
    group.Notify(1019, &one); // a second prepare adds to the first
    EXPECT_FALSE(group.IsEmpty());
    EXPECT_EQ(static_cast<LoggingStep*>(group.GetStep(1))->Values(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(group.GetStep(2)->IsEmpty());

    // The empty paragraph part is skipped; the others undo from the last to the first.
    const std::unique_ptr<SVUndoObject> inverse = group.Perform();
    EXPECT_EQ(log, (std::vector<std::string>{"scenes", "beats"}));
    EXPECT_EQ(inverse->GetName(), "Color Change");
    log.clear();
    inverse->Perform();
    // The inverse redoes in the order of the edit.
    EXPECT_EQ(log, (std::vector<std::string>{"beats'", "scenes'"}));
}

TEST(SVGroupedUndoObject, TheInversePerformsPartsThatRecordedNothingOfTheirOwn)
{
    // A part whose inverse holds no values is still redone, and undone again after that.
    std::vector<std::string> log;
    SVGroupedUndoObject group("Color Change");
    group.AddStep(std::make_unique<LoggingStep>("beats", 1072, log));
    auto paragraphs = std::make_unique<LoggingStep>("paragraphs", 1020, log);
    paragraphs->SetEmptyInverse();
    group.AddStep(std::move(paragraphs));
    int one = 1;
    group.Notify(1072, &one);
    group.SetUndoData(1020, 7);
    const std::unique_ptr<SVUndoObject> inverse = group.Perform();
    ASSERT_TRUE(static_cast<SVGroupedUndoObject&>(*inverse).GetStep(0)->IsEmpty());
    log.clear();
    const std::unique_ptr<SVUndoObject> again = inverse->Perform();
    EXPECT_EQ(log, (std::vector<std::string>{"beats'", "paragraphs'"}));
    log.clear();
    again->Perform();
    EXPECT_EQ(log, (std::vector<std::string>{"paragraphs''", "beats''"}));
}

} // namespace
