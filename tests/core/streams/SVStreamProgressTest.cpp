#include "core/streams/SVStreamProgress.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/resources/SVStringResourceMgr.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVMemStreamIMP.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVStringID.h"
#include "support/recording/SVRecordingProgressUpdater.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class SVStreamProgressTest : public testing::Test {
protected:
    void SetUp() override {
        SVDialogFactory::GetInstance(std::make_unique<SVRecordingProgressDialogFactory>(calls, &updatersMade));
    }
    void TearDown() override { SVDialogFactory::Reset(); }

    static std::string Reading() { return sv::GetString(sv::strings::kCore[sv::strings::kCoreInputProgressTitle]); }
    static std::string Writing() { return sv::GetString(sv::strings::kCore[sv::strings::kCoreOutputProgressTitle]); }

    // A block of size bytes 0, 1, 2, ...
    static SVMemObject Data(int size) {
        SVMemObject block(0, 256);
        for (int i = 0; i < size; ++i) {
            const auto byte = static_cast<unsigned char>(i);
            block.Write(&byte, 1);
        }
        block.SetPosition(0);
        return block;
    }

    Calls calls;
    int updatersMade = 0;
};

} // namespace

TEST_F(SVStreamProgressTest, TitlesComeFromTheCoreStrings) {
    EXPECT_FALSE(Reading().empty());
    EXPECT_FALSE(Writing().empty());
    EXPECT_NE(Reading(), Writing());
}

TEST_F(SVStreamProgressTest, RawReadsReportTheirPositionOverTheRestOfTheData) {
    SVMemObject block = Data(1000);
    SVIStream in(block);
    char buffer[100];
    in.ReadBytes(buffer, 100); // progress off: nothing, and no tracker is made
    EXPECT_EQ(updatersMade, 0);
    EXPECT_FALSE(in.IsProgressOn());

    in.Rewind();
    in.BeginProgress();
    EXPECT_TRUE(in.IsProgressOn());
    for (int i = 0; i < 10; ++i)
        in.ReadBytes(buffer, 100); // each read reports the position before it
    in.EndProgress();
    EXPECT_FALSE(in.IsProgressOn());
    EXPECT_EQ(updatersMade, 1);
    EXPECT_EQ(calls, (Calls{"Begin " + Reading() + " 1 1000 0", "Position 100", "Position 200", "Position 300",
                            "Position 400", "Position 500", "Position 600", "Position 700", "Position 800",
                            "Position 900", "Finish"}));
    EXPECT_EQ(std::string(buffer, 2), std::string("\x84\x85", 2)); // the bytes themselves are unchanged
}

TEST_F(SVStreamProgressTest, TypedReadsAndEmptyRawReadsReportNothing) {
    SVMemObject block = Data(400);
    SVIStream in(block);
    in.BeginProgress();
    int value = 0;
    for (int i = 0; i < 50; ++i)
        in.ReadInt(value);
    char buffer[4];
    in.ReadBytes(buffer, 0);
    in.SetPosition(400);
    in.ReadBytes(buffer, 4); // nothing left: nothing read, nothing reported
    in.EndProgress();
    EXPECT_EQ(calls, (Calls{"Begin " + Reading() + " 1 400 0", "Finish"}));
}

// A run that begins part-way counts from where it began: the range is what is left, and the
// display is full only at the end of the data.
TEST_F(SVStreamProgressTest, AReadRunCountsFromWhereItBegan) {
    SVMemObject block = Data(600);
    SVIStream in(block);
    in.SetPosition(400);
    in.BeginProgress();
    char buffer[50];
    for (int i = 0; i < 4; ++i)
        in.ReadBytes(buffer, 50);
    in.EndProgress();
    EXPECT_EQ(calls,
              (Calls{"Begin " + Reading() + " 1 200 0", "Position 50", "Position 100", "Position 150", "Finish"}));
}

TEST_F(SVStreamProgressTest, RawWritesReportTheirPositionAgainstTheTotal) {
    SVMemObject block(0, 256);
    SVOStream out(block);
    EXPECT_FALSE(out.IsProgressOn());
    out.WriteInt(7); // a header before the run
    out.BeginProgress(300);
    const std::string piece(100, 'x');
    for (int i = 0; i < 3; ++i)
        out.WriteBytes(piece.data(), 100);
    out.WriteBytes(piece.data(), 0); // nothing to write: not reported
    out.EndProgress();
    EXPECT_FALSE(out.IsProgressOn());
    EXPECT_EQ(calls, (Calls{"Begin " + Writing() + " 1 300 0", "Position 100", "Position 200", "Finish"}));
    EXPECT_EQ(block.GetSize(), 304);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.GetData()) + 4, 300), std::string(300, 'x'));
}

// Nested runs keep the outer display and total; only the outermost end finishes it, and extra
// ends neither finish twice nor leave a count below zero.
TEST_F(SVStreamProgressTest, NestedRunsFinishOnlyAtTheOutermostEnd) {
    SVMemObject block = Data(1000);
    SVIStream in(block);
    char buffer[100];
    in.BeginProgress();
    in.ReadBytes(buffer, 100);
    in.BeginProgress(); // an inner reader brackets its own part
    in.ReadBytes(buffer, 100);
    in.EndProgress();
    EXPECT_TRUE(in.IsProgressOn()); // the outer run still reports
    in.ReadBytes(buffer, 100);
    in.EndProgress();
    in.EndProgress(); // unmatched
    in.ReadBytes(buffer, 100);
    EXPECT_EQ(calls, (Calls{"Begin " + Reading() + " 1 1000 0", "Position 100", "Position 200", "Finish"}));

    // The next run opens a fresh display from where it begins.
    in.BeginProgress();
    EXPECT_EQ(calls.back(), "Begin " + Reading() + " 1 600 0");
    in.ReadBytes(buffer, 100);
    in.ReadBytes(buffer, 100);
    in.EndProgress();
    EXPECT_EQ(calls.back(), "Finish");
    EXPECT_EQ(calls[calls.size() - 2], "Position 100");

    SVMemObject written(0, 256);
    SVOStream out(written);
    out.EndProgress(); // an end before any run does nothing
    out.BeginProgress(200);
    out.BeginProgress(5); // nested: keeps the outer total
    out.WriteBytes(buffer, 100);
    out.WriteBytes(buffer, 100);
    out.EndProgress();
    out.EndProgress();
    out.EndProgress();
    EXPECT_EQ(calls.size(), 10u);
    EXPECT_EQ((Calls(calls.end() - 3, calls.end())),
              (Calls{"Begin " + Writing() + " 1 200 0", "Position 100", "Finish"}));
}

// A read cut short by corrupt data must not leave the display open.
TEST_F(SVStreamProgressTest, AStreamDestroyedDuringARunFinishesIt) {
    SVMemObject block = Data(100);
    {
        SVIStream in(block);
        in.BeginProgress();
        in.BeginProgress();
        char buffer[200];
        EXPECT_THROW(in.ReadBytes(buffer, 200), SVException);
    }
    EXPECT_EQ(calls, (Calls{"Begin " + Reading() + " 1 100 0", "Finish"}));
}

TEST_F(SVStreamProgressTest, WithoutADialogFactoryProgressShowsNothing) {
    SVDialogFactory::Reset();
    SVMemObject block = Data(100);
    SVIStream in(block);
    in.BeginProgress();
    char buffer[50];
    in.ReadBytes(buffer, 50);
    in.EndProgress();
    EXPECT_EQ(buffer[49], 49);
    EXPECT_TRUE(calls.empty());
}

// Output file streams report from the start; the tracker shows nothing until a run begins.
TEST_F(SVStreamProgressTest, OutputFileStreamsStartWithProgressOn) {
    SVTempHome home;
    const std::string path = home.Path("out.bin");
    const SVFile file{SVFileSpec(path)};
    {
        SVFileStream stream(file, SVFileStream::kReplace);
        ASSERT_EQ(stream.GetOpenError(), 0);
        SVOStream out(stream);
        EXPECT_TRUE(out.IsProgressOn());
        out.WriteBytes("head", 4);
        EXPECT_TRUE(calls.empty());
        out.BeginProgress(100);
        const std::string body(100, 'b');
        out.WriteBytes(body.data(), 50);
        out.WriteBytes(body.data(), 50);
        out.EndProgress();
        EXPECT_FALSE(out.IsProgressOn());
        stream.Close();
    }
    EXPECT_EQ(calls, (Calls{"Begin " + Writing() + " 1 100 0", "Position 50", "Finish"}));
    EXPECT_EQ(SVTempHome::ReadFile(path), "head" + std::string(100, 'b'));

    // Input streams over files, and output streams over memory, start with progress off.
    SVFileStream stream(file, SVFileStream::kRead);
    SVIStream in(stream);
    EXPECT_FALSE(in.IsProgressOn());
    SVMemObject block(0, 256);
    SVMemStreamIMP storage(&block);
    SVOStream memoryOut(&storage);
    EXPECT_FALSE(memoryOut.IsProgressOn());
}
