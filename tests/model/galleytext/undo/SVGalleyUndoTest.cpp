#include "model/galleytext/undo/SVGalleyUndo.h"

#include "core/services/events/SVEvent.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/undo/SVGalleyUndoAtom.h"
#include "model/galleytext/undo/SVGalleyUndoFailure.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace codes = SVGalleyUndoCodes;

namespace {

// Engine memory requests fail while the scope lives, as if memory ran out.
class OutOfMemory {
public:
    explicit OutOfMemory(memory_ref doc) : mManager(gal_get_memory_manager(doc))
    {
        mManager->block_fault = [](memory_manager*, int64_t) { return true; };
    }
    ~OutOfMemory() { mManager->block_fault = nullptr; }
    OutOfMemory(const OutOfMemory&) = delete;
    OutOfMemory& operator=(const OutOfMemory&) = delete;

private:
    memory_manager* mManager;
};

int64_t LiveBlocks(memory_manager* manager)
{
    const auto* entries = static_cast<const memory_ref*>(manager->block_table->storage);
    const int64_t size = manager->block_table->size / int64_t(sizeof(memory_ref));
    int64_t live = 0;
    for (int64_t i = 0; i < size; ++i)
        live += entries[i] != nullptr;
    return live;
}

// A step part that cannot be undone.
class FailingPart : public SVUndoObject {
public:
    std::unique_ptr<SVUndoObject> Perform() override { throw std::runtime_error("cannot"); }
    bool IsEmpty() const override { return false; }
};

class SVGalleyUndoTest : public GalleyEngineFixture {
protected:
    SVGalleyUndoTest() { text.SetOwnerUndoMgr(&undo); }

    std::u16string Text() const { return wrappertest::TextOf(text); }
    void Caret(int64_t offset) { wrappertest::Select(text, offset, offset); }

    // The typing path: a recording of the key's action, the key reported, then the edit.
    void Type(char16_t c)
    {
        int64_t start = 0;
        int64_t end = 0;
        gal_get_selection_range(text.GetGalleyRef(), &start, &end);
        SVUndoRecordingScope scope(&text, codes::kActionTyping);
        const SVKeyEvent event(SVKey(char32_t(c), 0));
        text.NotifyUndoStep(codes::kKeyEvent, const_cast<SVKeyEvent*>(&event));
        const gal_select_pair pair{start, end};
        if (end > start)
            gal_delete(text.GetGalleyRef(), &pair, gal_draw_none);
        wrappertest::Insert(text, std::u16string(1, c), start);
        Caret(start + 1);
    }
    void Backspace()
    {
        int64_t start = 0;
        int64_t end = 0;
        gal_get_selection_range(text.GetGalleyRef(), &start, &end);
        SVUndoRecordingScope scope(&text, codes::kActionDelete);
        const SVKeyEvent event{SVKey(SVKey::kDelete)};
        text.NotifyUndoStep(codes::kKeyEvent, const_cast<SVKeyEvent*>(&event));
        const gal_select_pair pair{start - 1, start};
        gal_delete(text.GetGalleyRef(), &pair, gal_draw_none);
        Caret(start - 1);
    }
    // A removal of [start, end) reported into the step.
    void Remove(SVGalleyUndo& step, int64_t start, int64_t end)
    {
        step.Notify(codes::kRangeStart, &start);
        step.Notify(codes::kRangeEnd, &end);
        step.Notify(codes::kTextRemoved, nullptr);
        const gal_select_pair pair{start, end};
        gal_delete(text.GetGalleyRef(), &pair, gal_draw_none);
    }

    // An insertion of the units at the offset reported into the step.
    void Insertion(SVGalleyUndo& step, int64_t offset, std::u16string_view units)
    {
        int64_t count = int64_t(units.size());
        step.Notify(codes::kRangeStart, &offset);
        step.Notify(codes::kTextInserted, &count);
        wrappertest::Insert(text, units, offset);
    }

    SVUndoMgr undo;
    SVGalleyText text;
};

TEST_F(SVGalleyUndoTest, TheTextRecordsIntoItsOwnersManagerWithStepsOfItsOwn)
{
    SVGalleyText loose;
    EXPECT_EQ(loose.GetUndoMgr(), nullptr);
    loose.NotifyUndoStep(codes::kTextRemoved, nullptr); // no manager: nothing happens
    EXPECT_EQ(text.GetUndoMgr(), &undo);
    const std::unique_ptr<SVUndoObject> step = text.CreateUndoObject(7);
    const auto* textStep = dynamic_cast<const SVGalleyUndo*>(step.get());
    ASSERT_NE(textStep, nullptr);
    EXPECT_EQ(textStep->GetType(), 7);
    EXPECT_EQ(textStep->GetText(), &text);
    EXPECT_TRUE(textStep->IsEmpty());
}

TEST_F(SVGalleyUndoTest, TypingAtOnePlaceIsOneStepAndMovingTheCaretStartsAnother)
{
    wrappertest::Insert(text, u"Hello ");
    Caret(6);
    for (char16_t c : std::u16string(u"abc"))
        Type(c);
    EXPECT_EQ(Text(), u"Hello abc");
    ASSERT_EQ(undo.GetUndoCount(), 1U);

    Caret(0);
    Type(u'X');
    Type(u'Y');
    EXPECT_EQ(Text(), u"XYHello abc");
    ASSERT_EQ(undo.GetUndoCount(), 2U);

    undo.Undo();
    EXPECT_EQ(Text(), u"Hello abc");
    undo.Undo();
    EXPECT_EQ(Text(), u"Hello ");
    undo.Redo();
    EXPECT_EQ(Text(), u"Hello abc");
    // The redone step is no typing record: a key after it makes a step of its own.
    Caret(9);
    Type(u'd');
    EXPECT_EQ(undo.GetUndoCount(), 2U);
    undo.Undo();
    EXPECT_EQ(Text(), u"Hello abc");
}

TEST_F(SVGalleyUndoTest, DeletesAtOnePlaceMergeButNotIntoTyping)
{
    wrappertest::Insert(text, u"Hello");
    Caret(5);
    Type(u'!');
    Backspace();
    Backspace();
    Backspace();
    EXPECT_EQ(Text(), u"Hel");
    ASSERT_EQ(undo.GetUndoCount(), 2U);
    undo.Undo();
    EXPECT_EQ(Text(), u"Hello!");
    undo.Undo();
    EXPECT_EQ(Text(), u"Hello");

    // Delete at the text start records nothing, and no step is kept.
    Caret(0);
    {
        SVUndoRecordingScope scope(&text, codes::kActionDelete);
        const SVKeyEvent event{SVKey(SVKey::kDelete)};
        text.NotifyUndoStep(codes::kKeyEvent, const_cast<SVKeyEvent*>(&event));
    }
    EXPECT_EQ(undo.GetUndoCount(), 0U);
}

TEST_F(SVGalleyUndoTest, APasteIsUndoneAndRedone)
{
    wrappertest::Insert(text, u"Hello");
    SVGalleyText source;
    wrappertest::Insert(source, u"XYZ");
    wrappertest::Select(text, 1, 3);
    {
        SVUndoRecordingScope scope(&text, 5);
        text.NotifyUndoStep(codes::kPaste, source.GetGalleyRef());
        gal_paste_doc(text.GetGalleyRef(), source.GetGalleyRef(), -1, 0, gal_draw_none);
    }
    EXPECT_EQ(Text(), u"HXYZlo");
    undo.Undo();
    EXPECT_EQ(Text(), u"Hello");
    undo.Redo();
    EXPECT_EQ(Text(), u"HXYZlo");
    undo.Undo();
    EXPECT_EQ(Text(), u"Hello");
}

TEST_F(SVGalleyUndoTest, ChangesOfOneStepAreUndoneNewestFirst)
{
    wrappertest::Insert(text, u"Hello World");
    {
        SVUndoRecordingScope scope(&text, 9);
        codes::NotifyRemoval(text, 0, 6);
        const gal_select_pair pair{0, 6};
        gal_delete(text.GetGalleyRef(), &pair, gal_draw_none);
        codes::NotifyInsertion(text, 5, 1);
        wrappertest::Insert(text, u"!", 5);
    }
    EXPECT_EQ(Text(), u"World!");
    ASSERT_EQ(undo.GetUndoCount(), 1U);
    const auto* step = dynamic_cast<const SVGalleyUndo*>(undo.GetTopUndoObject());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetAtoms().size(), 2U);
    undo.Undo();
    EXPECT_EQ(Text(), u"Hello World");
    undo.Redo();
    EXPECT_EQ(Text(), u"World!");
}

TEST_F(SVGalleyUndoTest, AFailedEngineUndoRaisesAndKeepsTheStepWhole)
{
    wrappertest::Insert(text, u"Hello");
    SVGalleyUndo step(9, text);
    Insertion(step, 5, u" World");
    EXPECT_EQ(Text(), u"Hello World");

    {
        const OutOfMemory noMemory(text.GetGalleyRef());
        EXPECT_THROW(step.Perform(), SVGalleyUndoFailure);
    }
    EXPECT_EQ(Text(), u"Hello World");
    ASSERT_EQ(step.GetAtoms().size(), 1U);
    EXPECT_FALSE(step.IsEmpty());

    // Once memory is back, the same step undoes the change.
    const std::unique_ptr<SVUndoObject> inverse = step.Perform();
    EXPECT_EQ(Text(), u"Hello");
    ASSERT_NE(inverse, nullptr);
    EXPECT_FALSE(inverse->IsEmpty());
}

TEST_F(SVGalleyUndoTest, AnUndoThatFailedHalfwayIsNeverPerformedTwice)
{
    wrappertest::Insert(text, u"Hello World");
    SVGalleyUndo step(9, text);
    Remove(step, 0, 6);
    {
        // The engine puts the text back before it makes the redo record, which fails.
        const OutOfMemory noMemory(text.GetGalleyRef());
        EXPECT_THROW(step.Perform(), SVGalleyUndoFailure);
    }
    const std::u16string after = Text();
    EXPECT_THROW(step.Perform(), SVGalleyUndoFailure);
    EXPECT_EQ(Text(), after);
}

TEST_F(SVGalleyUndoTest, AStepThatFailsHalfwayPutsBackWhatItUndid)
{
    wrappertest::Insert(text, u"Hello World");
    SVGalleyUndo step(9, text);
    step.AddAtom(std::make_shared<FailingPart>()); // the oldest part, undone last
    Remove(step, 0, 6);
    EXPECT_THROW(step.Perform(), std::runtime_error);
    EXPECT_EQ(Text(), u"World");
    EXPECT_EQ(step.GetAtoms().size(), 2U);
}

TEST_F(SVGalleyUndoTest, AFailedUndoIsReportedToTheManagerAndNeverTakenForDone)
{
    wrappertest::Insert(text, u"Hello");
    {
        SVUndoRecordingScope scope(&text, 9);
        codes::NotifyInsertion(text, 5, 6);
        wrappertest::Insert(text, u" World", 5);
    }
    ASSERT_EQ(undo.GetUndoCount(), 1U);
    {
        const OutOfMemory noMemory(text.GetGalleyRef());
        undo.Undo();
    }
    // No half-done undo and no silent redo step: the text is as it was, and the manager, told of
    // the failure, has dropped its history rather than pretend the step was undone.
    EXPECT_EQ(Text(), u"Hello World");
    EXPECT_EQ(undo.GetRedoCount(), 0U);
}

TEST_F(SVGalleyUndoTest, AStepWhoseTextIsGoneRefusesToPerform)
{
    std::unique_ptr<SVGalleyUndo> step;
    {
        SVGalleyText gone;
        wrappertest::Insert(gone, u"abc");
        step = gone.CreateUndo(9);
        int64_t start = 0;
        int64_t end = 1;
        step->Notify(codes::kRangeStart, &start);
        step->Notify(codes::kRangeEnd, &end);
        step->Notify(codes::kTextRemoved, nullptr);
    }
    EXPECT_EQ(step->GetText(), nullptr);
    EXPECT_THROW(step->Perform(), std::runtime_error);
}

TEST_F(SVGalleyUndoTest, EveryEngineRecordIsFreedWithItsSteps)
{
    // Steps that outlive their text still free their records.
    memory_manager* manager = gal_get_memory_manager(text.GetGalleyRef());
    const int64_t before = LiveBlocks(manager);
    {
        SVUndoMgr history;
        {
            SVGalleyText other;
            other.SetOwnerUndoMgr(&history);
            wrappertest::Insert(other, u"Hello");
            wrappertest::Select(other, 5, 5);
            for (char16_t c : std::u16string(u"xyz")) {
                SVUndoRecordingScope scope(&other, codes::kActionTyping);
                const SVKeyEvent event(SVKey(char32_t(c), 0));
                other.NotifyUndoStep(codes::kKeyEvent, const_cast<SVKeyEvent*>(&event));
                const int64_t at = other.GetTextSize();
                wrappertest::Insert(other, std::u16string(1, c), at);
                wrappertest::Select(other, at + 1, at + 1);
            }
            {
                SVUndoRecordingScope scope(&other, 9);
                codes::NotifyRemoval(other, 0, 2);
                const gal_select_pair pair{0, 2};
                gal_delete(other.GetGalleyRef(), &pair, gal_draw_none);
            }
            history.Undo();
            history.Undo();
            history.Redo();
            ASSERT_EQ(history.GetUndoCount(), 1U);
            ASSERT_EQ(history.GetRedoCount(), 1U);
        }
        EXPECT_GT(LiveBlocks(manager), before); // the records the steps hold
    }
    EXPECT_EQ(LiveBlocks(manager), before);
}

} // namespace
