/*
 * Tests how SVImportObject::Run drives an import and announces it. ChunkImport reads a memory
 * block in small steps and can be told to throw, while Opening records the notifications sent at
 * the start and the end of a run. The tests then compare the log, the sender and whether the
 * stream was used up.
 */
#include "model/exchange/import/SVImportObject.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Reads its stream four bytes a step; throws at the step given (0: never).
class ChunkImport : public SVImportObject {
public:
    ChunkImport(SVGalleyText* text, SVIStream* source, int throwAtStep = 0)
        : SVImportObject(text, source, "Pilot"), mThrowAt(throwAtStep) {}
    bool DoStep(int& progress) override {
        // Steps count from 1, so a mThrowAt of 0 matches none. The throw comes before the read, so
        // the failing step takes no bytes.
        if (++mSteps == mThrowAt)
            throw std::runtime_error("step failed");
        SVIStream& in = *GetSource();
        // The last step takes what is left: 10 bytes are read as 4, 4 and 2. At the end of the
        // stream count is 0 and nothing is read.
        const int count = std::min(4, in.GetSize() - in.GetPosition());
        char bytes[4];
        if (count > 0)
            in.ReadBytes(bytes, count);
        // Progress is the position in the whole stream, the same scale as GetTotal, so bytes
        // skipped before the run count as done.
        progress = in.GetPosition();
        return in.GetPosition() < in.GetSize();
    }
    int GetTotal() override { return GetSource()->GetSize(); }
    void End() override {}
    int mSteps = 0;

private:
    int mThrowAt;
};

// Observes the opening notifications for as long as it lives. The log is declared before the
// observer that points to it, so it is built first and destroyed last.
struct Opening {
    Opening() {
        SVNotificationCenter::GetInstance().AddObserver(&observer, SVGalleyDocument::kDocumentIsBeingOpened);
        SVNotificationCenter::GetInstance().AddObserver(&observer, SVGalleyDocument::kDocumentHasFinishedOpening);
    }
    ~Opening() { SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string()); }
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"seen", &log};
};

SVMemObject Block(const std::string& bytes) {
    SVMemObject block;
    if (!bytes.empty())
        block.Write(bytes.data(), static_cast<int>(bytes.size()));
    return block;
}

TEST(SVImportObjectTest, ARunIsAnnouncedByTheTextAndConsumesTheStream) {
    ScriptBuilder script;
    struct Row {
        std::string bytes;
        bool withText;
        int skip; // bytes consumed before the run
    };
    // The cases are a run of several steps, one without a text, an empty stream, and a stream
    // already at its end. The last two have nothing to read but are still announced and complete.
    const Row rows[] = {{"FADE IN: on a quiet street.", true, 0}, {"abc", false, 0}, {"", true, 0}, {"done", false, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        // A new one for each row, so that the log starts empty and holds just this run's two
        // entries.
        Opening opening;
        SVMemObject block = Block(row.bytes);
        SVIStream in(block);
        in.SetPosition(row.skip);
        SVGalleyText* text = row.withText ? &script.Text() : nullptr;
        ChunkImport import(text, &in);
        EXPECT_EQ(SVImportObject::Run(import, true), 0);
        EXPECT_TRUE(import.ConsumedAll());
        ASSERT_EQ(opening.log.size(), 2u);
        EXPECT_EQ(opening.log[0].name, SVGalleyDocument::kDocumentIsBeingOpened);
        EXPECT_EQ(opening.log[1].name, SVGalleyDocument::kDocumentHasFinishedOpening);
        // Converted to the base class for the comparison with the recorded sender; without a text
        // it is null, and a null sender is expected.
        SVSubject* sender = text;
        EXPECT_EQ(opening.log[0].sender, sender);
        EXPECT_EQ(opening.log[1].sender, sender);
    }
}

// A step that throws still closes the opening, so that nothing waits for it forever.
TEST(SVImportObjectTest, AThrowingStepStillFinishesTheOpening) {
    Opening opening;
    SVMemObject block = Block("0123456789abcdef");
    SVIStream in(block);
    // Step 1 reads 4 of the 16 bytes and step 2 throws, so 12 bytes remain and ConsumedAll must be
    // false.
    ChunkImport import(nullptr, &in, 2);
    EXPECT_THROW(SVImportObject::Run(import, false), std::runtime_error);
    EXPECT_FALSE(import.ConsumedAll());
    ASSERT_EQ(opening.log.size(), 2u);
    EXPECT_EQ(opening.log[1].name, SVGalleyDocument::kDocumentHasFinishedOpening);
}

TEST(SVImportObjectTest, AStreamLeftShortFailsTheCompletionTest) {
    SVMemObject block = Block("0123456789");
    SVIStream in(block);
    // No import runs here; the position alone decides. At 6 of 10 bytes the stream is short, at 10
    // it is read to the end.
    in.SetPosition(6);
    EXPECT_FALSE(IsReadToEnd(in));
    in.SetPosition(10);
    EXPECT_TRUE(IsReadToEnd(in));
}

} // namespace
