#include "model/scripttext/undo/SVGalleyUndoAttrStrsAtom.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/undo/SVUnrecordedEditScope.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

namespace codes = SVGalleyUndoCodes;
using Atom = SVGalleyUndoAttrStrsAtom;

class SVGalleyUndoAttrStrsAtomTest : public GalleyEngineFixture {
protected:
    SVGalleyUndoAttrStrsAtomTest()
    {
        text.SetOwnerUndoMgr(&undo);
        wrappertest::Insert(text, u"0123456789\rabcdefghi\r0123456789");
    }

    // An atom that received the start, the end and then the kind.
    std::unique_ptr<Atom> Record(std::int64_t start, std::int64_t end, int kind)
    {
        auto atom = std::make_unique<Atom>(kind, text);
        atom->Notify(codes::kRangeStart, &start);
        atom->Notify(codes::kRangeEnd, &end);
        atom->Notify(kind, nullptr);
        return atom;
    }
    bool BoldAt(int offset) const
    {
        return text.GetFontDesc(SVRangeSpec(offset, offset + 1)).HasStyles(SVFontSpec::kBold);
    }
    std::u16string Text() const { return wrappertest::TextOf(text); }
    // Performs the atom as its step does, its edits kept out of the history (checked).
    std::unique_ptr<SVUndoObject> Perform(SVUndoObject& atom)
    {
        const std::size_t steps = undo.GetUndoCount();
        std::unique_ptr<SVUndoObject> inverse;
        {
            const SVUnrecordedEditScope unrecorded(text);
            inverse = atom.Perform();
        }
        EXPECT_EQ(undo.GetUndoCount(), steps);
        return inverse;
    }

    SVUndoMgr undo;
    SVGalleyText text;
};

// An inserted range (15) is removed; its inverse (4) puts the text and its paragraph formats back.
TEST_F(SVGalleyUndoAttrStrsAtomTest, AnInsertionIsRemovedAndItsInverseInsertsItAgainWithItsParagraphs)
{
    text.SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(36), SVRangeSpec(12, 12));
    const std::u16string all = Text();
    std::unique_ptr<Atom> atom = Record(10, 20, Atom::kTextInserted);
    ASSERT_TRUE(atom->IsValid());
    EXPECT_FALSE(atom->IsEmpty());

    std::unique_ptr<SVUndoObject> inverse = Perform(*atom);
    EXPECT_EQ(Text(), u"0123456789\r0123456789");
    auto* back = dynamic_cast<Atom*>(inverse.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetKind(), Atom::kTextRemoved);
    EXPECT_EQ(back->GetAttributedString().GetText(), "\rabcdefghi");

    text.SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(0), SVRangeSpec(0, text.GetTextSize()));
    std::unique_ptr<SVUndoObject> again = Perform(*back);
    EXPECT_EQ(Text(), all);
    EXPECT_EQ(text.GetParagraphDesc(SVRangeSpec(12, 12)).GetLeftIndent(), 36);
    EXPECT_EQ(dynamic_cast<Atom&>(*again).GetKind(), Atom::kTextInserted);
}

// A change of formats (3) is undone by the captured runs, text unchanged; the inverse (14) holds
// the formats the range had just before, and the inverse of that is 3 again.
TEST_F(SVGalleyUndoAttrStrsAtomTest, AFormatChangeIsUndoneByTheCapturedRunsAndRedoneByTheInverse)
{
    std::unique_ptr<Atom> atom = Record(10, 20, Atom::kFormatsChanged);
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(12, 15), false);
    const std::u16string all = Text();
    ASSERT_TRUE(BoldAt(13));

    std::unique_ptr<SVUndoObject> inverse = Perform(*atom);
    EXPECT_EQ(Text(), all);
    EXPECT_FALSE(BoldAt(13));
    auto& back = dynamic_cast<Atom&>(*inverse);
    EXPECT_EQ(back.GetKind(), Atom::kFormatsChangedBack);

    std::unique_ptr<SVUndoObject> again = Perform(back);
    EXPECT_TRUE(BoldAt(13));
    EXPECT_FALSE(BoldAt(11));
    EXPECT_EQ(dynamic_cast<Atom&>(*again).GetKind(), Atom::kFormatsChanged);
}

// Codes outside the protocol change nothing, and an atom that never got its kind is not valid:
// performing it does nothing.
TEST_F(SVGalleyUndoAttrStrsAtomTest, AnAtomWithoutItsKindIsNotValidAndOtherCodesAreIgnored)
{
    Atom atom(0, text);
    std::int64_t start = 2;
    atom.Notify(codes::kRangeStart, &start);
    atom.Notify(codes::kRangeEnd, nullptr);
    atom.RecordChange(16, 1);
    atom.RecordChange(1030, 1);
    EXPECT_FALSE(atom.IsValid());
    EXPECT_TRUE(atom.IsEmpty());
    const std::u16string all = Text();
    EXPECT_EQ(atom.Perform(), nullptr);
    EXPECT_EQ(Text(), all);
}

} // namespace
