/*
 * Drives one script text through a table of editing roads and checks that the engine's revision
 * number is strictly higher after each. A road has a preparation and an edit; the revision is read
 * between the two, so changes made while preparing do not count as the edit's. The fixture holds
 * the script and the undo manager that the roads share, and the loop resets both before each road.
 * Adding a road means adding one table row whose edit does a single thing.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/kernel/SVUUID.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/records/gal_engine.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Paragraph starts: 0 SH "INT. HOUSE - DAY" / 17 A "Rain." / 23 C "JOHN" / 28 D "Hi there." / 38 A "Out".
const std::vector<ScriptRow> kRows{
    {"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"C", "JOHN"}, {"D", "Hi there."}, {"A", "Out"}};

// Public: the roads' table reaches the script through the fixture.
class SVSPTextRevisionTest : public GalleyEngineFixture {
public:
    // The lookup goes through the builder each time, so no reference to the text is kept in the
    // fixture.
    SVSPText& Text() const { return script.Text(); }
    std::uint64_t Revision() const { return gal_get_revision(Text().GetGalleyRef()); }
    SVStyleSheetID SheetOf(const char* element) const
    {
        // The style sheet comes from the element the script holds at the time of the call, so the
        // roads need no fixed sheet numbers.
        return script.Element(element)->GetParagraphSpec()->GetStyleSheetID();
    }

    // The undo manager is declared after the script and is therefore destroyed before it, which is
    // why the loop detaches it after each road.
    ScriptBuilder script{kRows};
    SVUndoMgr undo;
};

// Every road by which the text's characters, formats, style sheets or objects change leaves the
// engine's revision higher than before, so that one revision always stands for one content
// (what the dual dialogues' collapse and the header bands keep by revision relies on it).
TEST_F(SVSPTextRevisionTest, EveryEditRoadRaisesTheRevision)
{
    struct Road {
        const char* what;
        std::function<void(SVSPTextRevisionTest&)> prepare; // before the revision is taken
        std::function<void(SVSPTextRevisionTest&)> edit;
    };
    // The loop calls the preparation without testing it, and calling an empty std::function
    // throws; roads without one therefore need this lambda that does nothing.
    const auto none = [](SVSPTextRevisionTest&) {};
    const auto picture = [](SVSPTextRevisionTest& t) {
        // Offset 20 lies inside "Rain.", and the object takes two characters, 20 and 21. A failed
        // ASSERT leaves only this lambda, so the loop still goes on to the edit and the
        // comparison.
        ASSERT_NE(t.Text().InsertEmbeddedRef(SVEmbeddedImage(SVUUID::Generate(), {120, 90}), SVPositionSpec(20), false),
                  nullptr);
    };
    const auto insertWithUndo = [](SVSPTextRevisionTest& t) {
        // The manager has to be attached before the insertion, or there would be no recorded step
        // for the undo and redo roads to work on.
        t.Text().SetOwnerUndoMgr(&t.undo);
        t.Text().InsertText("x", SVRangeSpec(30, 30), false, false);
        ASSERT_TRUE(t.undo.CanUndo());
    };
    // Offsets refer to the rows above: 28 to 30 is "Hi" in the dialogue and 30 the caret behind
    // it. Two roads put back what is already there ("Hi" over "Hi", and the same rows again); they
    // too must raise the revision, although the characters end up equal.
    const std::vector<Road> roads{
        {"typing at the caret", [](SVSPTextRevisionTest& t) { t.Text().SetSelection(SVRangeSpec(30, 30), false); },
         [](SVSPTextRevisionTest& t) { t.Text().TypeText("x"); }},
        {"typing over a selection",
         [](SVSPTextRevisionTest& t) { t.Text().SetSelection(SVRangeSpec(28, 30), false); },
         [](SVSPTextRevisionTest& t) { t.Text().TypeText("Yo"); }},
        {"plain insert", none,
         [](SVSPTextRevisionTest& t) { t.Text().InsertText("x", SVRangeSpec(30, 30), false, false); }},
        {"string insert", none, [](SVSPTextRevisionTest& t) { t.Text().InsertString("x", SVRangeSpec(30, 30)); }},
        {"delete", none, [](SVSPTextRevisionTest& t) { t.Text().DeleteText(SVRangeSpec(28, 31), 0); }},
        {"remove", none, [](SVSPTextRevisionTest& t) { t.Text().RemoveText(SVRangeSpec(28, 31)); }},
        {"replace", none,
         [](SVSPTextRevisionTest& t) { t.Text().SetText("Yo", SVRangeSpec(28, 30), false, false); }},
        {"replace by the same characters", none,
         [](SVSPTextRevisionTest& t) { t.Text().SetText("Hi", SVRangeSpec(28, 30), false, false); }},
        {"replace with UTF-16", none,
         [](SVSPTextRevisionTest& t) { t.Text().SetSVText(u"Yo", SVRangeSpec(28, 30), false, false); }},
        {"text appended at the end", none,
         [](SVSPTextRevisionTest& t) { t.Text().AppendTextAtEnd(std::u16string_view(u" later")); }},
        {"paragraph appended at the end",
         none,
         [](SVSPTextRevisionTest& t) { t.Text().AppendParagraphAtEnd(SVParagraphDesc::OnlyLeftIndent(72), true); }},
        {"format of an empty last paragraph",
         [](SVSPTextRevisionTest& t) { t.Text().AppendTextAtEnd(std::u16string_view(u"\r")); },
         [](SVSPTextRevisionTest& t) { t.Text().AppendParagraphAtEnd(SVParagraphDesc::OnlyLeftIndent(72), false); }},
        {"prepared paragraph and its text appended at the end", none,
         [](SVSPTextRevisionTest& t) {
             // The two calls belong together: the first fills the prepared paragraph, the second
             // appends it with its text. The revision is compared only after both.
             SVGalleyText::NewParagraph prepared;
             ASSERT_TRUE(t.Text().PrepareNewParagraphAtEnd(SVParagraphDesc::OnlyLeftIndent(72), prepared));
             t.Text().AppendNewParagraphAtEnd(prepared, u"Fade.");
         }},
        {"character format", none,
         [](SVSPTextRevisionTest& t) {
             t.Text().SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(28, 30), false, false);
         }},
        {"formatting cleared",
         [](SVSPTextRevisionTest& t) {
             // The bold is set while preparing, so that clearing has a format to remove and the
             // bold itself is not counted.
             t.Text().SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(28, 30), false, false);
         },
         [](SVSPTextRevisionTest& t) { t.Text().ClearFormatting(SVRangeSpec(28, 30)); }},
        {"paragraph style", none,
         [](SVSPTextRevisionTest& t) { t.Text().SetStyleSheetID(t.SheetOf("A"), SVRangeSpec(28, 30)); }},
        {"style sheet applied", none,
         [](SVSPTextRevisionTest& t) { t.Text().ApplyStyleSheetAt(t.SheetOf("A"), SVPositionSpec(29), false); }},
        {"paragraph format", none,
         [](SVSPTextRevisionTest& t) { t.Text().SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(36), SVRangeSpec(29, 29)); }},
        {"style sheet defined again", none,
         [](SVSPTextRevisionTest& t) {
             // The definition is copied and its left indent raised by 36, so the sheet really
             // differs from the one in use. No characters are edited; the change comes through the
             // style sheet alone.
             const SVElement& dialogue = *t.script.Element("D");
             SVParagraphSpec spec = *dialogue.GetParagraphSpec();
             spec.SetLeftIndent(spec.GetLeftIndent() + 36);
             t.Text().DefineStyle(dialogue.GetFontSpec(), spec, true);
         }},
        {"object inserted", none, picture},
        {"object replaced", picture,
         [](SVSPTextRevisionTest& t) {
             // Selects exactly the two characters of the picture inserted while preparing, so the
             // new one takes its place.
             t.Text().SetSelection(SVRangeSpec(20, 22), false);
             ASSERT_NE(t.Text().InsertEmbeddedRefAtSelection(SVEmbeddedImage(SVUUID::Generate(), {60, 40})), nullptr);
         }},
        {"undo", insertWithUndo, [](SVSPTextRevisionTest& t) { t.undo.Undo(); }},
        {"redo",
         [insertWithUndo](SVSPTextRevisionTest& t) {
             // Inserting and undoing both happen before the revision is read, which leaves the
             // redo as the only change measured.
             insertWithUndo(t);
             t.undo.Undo();
         },
         [](SVSPTextRevisionTest& t) { t.undo.Redo(); }},
        {"text set whole", none,
         [](SVSPTextRevisionTest& t) { t.script.SetRows({{"A", "Night."}, {"C", "MARY"}, {"D", "Yo."}}); }},
        {"text set whole to the same rows", none, [](SVSPTextRevisionTest& t) { t.script.SetRows(kRows); }},
    };
    for (const Road& road : roads) {
        SVSPTextRevisionTest& t = *this;
        // Fresh rows keep the offsets of the table valid whatever the road before did; the stacks
        // are cleared so that no earlier step can be undone by mistake.
        script.SetRows(kRows);
        undo.ClearUndoStacks();
        Text().SetOwnerUndoMgr(nullptr);
        road.prepare(t);
        // Must stay between the two calls: read any earlier, a preparation that edits would hide
        // an edit that fails to raise the number.
        const std::uint64_t before = Revision();
        road.edit(t);
        EXPECT_GT(Revision(), before) << road.what;
        Text().SetOwnerUndoMgr(nullptr);
    }
}

} // namespace
