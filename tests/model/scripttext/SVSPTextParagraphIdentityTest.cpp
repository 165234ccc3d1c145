/*
 * Runs a table of editing roads (inserting, typing Enter, pasting, dropping) over a fresh
 * four-paragraph script and compares paragraph identities before and after each. Identities reads
 * them in text order, and Copy supplies the scraps that the paste and the scrap drop put back into
 * the same script. Each road runs inside one undo recording step, so that a single Undo and a
 * single Redo can be compared with the two lists taken around it. The undo manager must be
 * attached before the road runs and detached before it goes out of scope.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/kernel/SVUUID.h"
#include "core/services/events/SVEvent.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The identity of every paragraph of the text, first to last.
std::vector<SVUUID> Identities(const SVGalleyText& text)
{
    // The push comes before the end test, so the list holds at least one entry. The walk stops at
    // the end of the text, or when a range does not get past the current offset, which would
    // otherwise loop for ever.
    std::vector<SVUUID> ids;
    for (int at = 0;;) {
        const SVGenericRange<int> paragraph = text.GetParagraphRange(at);
        ids.push_back(text.GetParagraphDesc(SVRangeSpec(paragraph.start)).GetIdentifier());
        if (paragraph.end >= text.GetTextSize() || paragraph.end <= at)
            break;
        at = paragraph.end;
    }
    return ids;
}

std::unique_ptr<SVGalleyScrapText> Copy(const ScriptBuilder& from, int start, int end)
{
    std::unique_ptr<SVGalleyScrapText> scrap;
    // The text fills the empty pointer handed in; the caller then owns the scrap.
    from.Text().CopyRangeToScrap(scrap, SVRangeSpec(start, end), 0);
    return scrap;
}

class SVSPTextParagraphIdentityTest : public GalleyEngineFixture {};

} // namespace

// Whatever road makes paragraphs in the script, each paragraph it makes has an identity of its
// own, and the paragraphs that were there keep theirs.
TEST_F(SVSPTextParagraphIdentityTest, EveryRoadThatMakesParagraphsGivesEachAnIdentityOfItsOwn)
{
    const std::vector<ScriptRow> rows{{"SH", "INT. HOUSE - DAY"}, {"A", "Rain falls."}, {"C", "JOHN"}, {"D", "Hi."}};
    using Road = std::function<void(ScriptBuilder&)>;
    const struct {
        const char* what;
        Road road;
        // The script starts with four paragraphs and a break adds one: the first road inserts two
        // breaks inside "Rain falls.", giving "Rain One.", "Two." and "Three falls.", so 4 + 2 =
        // 6.
        int paragraphs; // after the road
    } cases[] = {
        {"text with breaks inside a paragraph",
         [](ScriptBuilder& s) { s.Text().InsertText("One.\rTwo.\rThree ", SVRangeSpec(s.ParagraphStart(1) + 5), false, false); },
         6},
        {"text with breaks at a paragraph start",
         [](ScriptBuilder& s) { s.Text().InsertText("One.\rTwo.\r", SVRangeSpec(s.ParagraphStart(1)), false, false); }, 6},
        {"text with breaks at the end of the text",
         [](ScriptBuilder& s) {
             s.Text().InsertText("\rOne.\rTwo.", SVRangeSpec(s.Text().GetTextSize()), false, false);
         },
         6},
        {"Enter typed inside a paragraph",
         [](ScriptBuilder& s) {
             // Enter acts at the selection, so the caret goes first between "Rain" and " falls.";
             // one break makes five.
             s.Text().SetSelection(SVRangeSpec(s.ParagraphStart(1) + 4), false);
             s.Text().CharTyped(SVKeyEvent(false, false, false, SVEvent::GetCurrentTicks(), std::string(), false,
                                           SVKey(SVKey::kEnter)));
         },
         5},
        {"paragraphs of this script pasted",
         [](ScriptBuilder& s) {
             // Three paragraphs are copied and pasted in front of themselves, so 4 + 3 = 7. The
             // copied paragraphs are still in the text, so an identity carried over by the scrap
             // would appear twice.
             std::unique_ptr<SVGalleyScrapText> scrap = Copy(s, s.ParagraphStart(1), s.Text().GetTextSize());
             s.Text().ScrapPaste(*scrap, SVRangeSpec(s.ParagraphStart(1)), true, true);
         },
         7},
        {"paragraphs of this script dropped",
         [](ScriptBuilder& s) {
             std::unique_ptr<SVGalleyScrapText> scrap = Copy(s, 0, s.ParagraphStart(2));
             auto block = std::make_unique<SVMemObject>(0, 256);
             SVOStream out(*block);
             out.WriteObject(*scrap);
             SVTextInterface::DropData data;
             data["example.scrivora.scrap.galley"] = std::move(block);
             s.Text().DropText(data, s.Text().GetTextSize());
         },
         6},
        {"plain text dropped",
         [](ScriptBuilder& s) {
             const std::string dropped = "One.\rTwo.\r";
             auto block = std::make_unique<SVMemObject>();
             block->Write(dropped.data(), static_cast<int>(dropped.size()));
             SVTextInterface::DropData data;
             data["public.utf8-plain-text"] = std::move(block);
             s.Text().DropText(data, s.ParagraphStart(2));
         },
         6},
    };
    for (const auto& c : cases) {
        ScriptBuilder script(rows);
        SVUndoMgr undo;
        script.Text().SetOwnerUndoMgr(&undo);
        const std::vector<SVUUID> before = Identities(script.Text());
        {
            // One step, as a command records it.
            const SVUndoRecordingScope step(&script.Text(), 1);
            c.road(script);
        }
        // The recording step has ended with the block above, so the Undo below has a finished step
        // to take back.
        const std::vector<SVUUID> after = Identities(script.Text());
        ASSERT_EQ(after.size(), std::size_t(c.paragraphs)) << c.what << ": " << script.Dump();
        // The set drops duplicates; its size equals the list's only if no two paragraphs share an
        // identity.
        const std::set<SVUUID> distinct(after.begin(), after.end());
        EXPECT_EQ(distinct.size(), after.size()) << c.what << ": " << script.Dump();
        // A single paragraph with the nil identity would still count as distinct, so the size test
        // alone would not catch it.
        EXPECT_EQ(distinct.count(SVUUID::Nil()), 0u) << c.what;
        for (const SVUUID& id : before)
            EXPECT_EQ(distinct.count(id), 1u) << c.what << ": a paragraph lost its identity";
        // Undo puts the identities back as they were, redo as the road made them.
        undo.Undo();
        // Comparing the lists, not sets, checks the order of the identities too.
        EXPECT_EQ(Identities(script.Text()), before) << c.what;
        undo.Redo();
        EXPECT_EQ(Identities(script.Text()), after) << c.what;
        // The manager is declared after the script and so dies first; the text must not keep a
        // pointer to it.
        script.Text().SetOwnerUndoMgr(nullptr);
    }
}
