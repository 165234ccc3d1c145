/*
 * Exercises a script document as a whole: what a new one contains, how it reacts to notifications,
 * how replacing its script or elements affects text and undo, and how its data stream form is
 * recognised, refused and read back. Most tests use a bare document; those about the modified flag
 * and the window frame wrap it in a fake platform document, whose state they inspect. The stream
 * tests write into a memory block and open a new input stream over it, so reading starts at the
 * beginning.
 */
#include "model/documents/SVSPDocument.h"

#include "core/kernel/SVException.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/documents/DocumentsTestSupport.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/macros/SVMacroObject.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVDocumentHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SVSPDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { GalleyEngineTestStartUp::Ensure(); }
};

// A script document owned by a recording platform document.
struct PlatformSPDocument {
    PlatformSPDocument() : platform(std::make_unique<SVSPDocument>()) {}
    // The cast holds because the constructor gave the platform an SVSPDocument. The platform owns
    // the document, so the reference must not outlive this struct.
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVFakePlatformDocument platform;
};

// Gives the whole text with paragraphs parted by a carriage return, as in "INT. HOUSE -
// DAY\rRain.", so one comparison covers both the words and the paragraph breaks.
std::string ParagraphTexts(const SVSPText& text) {
    return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

TEST_F(SVSPDocumentTest, ANewDocumentHasTheBuiltInElementsAndTheTwentyDefaultMacros) {
    SVSPDocument document;
    ASSERT_NE(document.GetScript(), nullptr);
    const SVElementList& elements = document.GetScript()->GetElementList();
    ASSERT_GT(elements.GetCount(), 0);
    EXPECT_NE(elements.GetSceneHeadingElement(), nullptr);
    // Every element has a paragraph style of its own.
    for (int i = 0; i < elements.GetCount(); ++i)
        EXPECT_EQ(elements.GetElement(i)->GetParagraphSpec()->GetStyleSheetID(), SVStyleSheetID(i + 1));

    struct Row {
        const char* name;
        const char* text;
        const char* element;
        const char* transition;
        const char* code;
    };
    const Row rows[] = {{"INT", "INT. ", "Scene Heading", "", "0111"},
                        {"DAY", " - DAY", "Scene Heading", "Action", "0114"},
                        {"INTER", "interrupting", "Parenthetical", "Dialogue", "0119"},
                        {"", "", "", "", "0110"},
                        {"CUTTO", "CUT TO:", "Transition", "Scene Heading", "1111"},
                        {"FADEIN", "FADE IN:", "Action", "Scene Heading", "1112"},
                        {"FBLACK", "FADE TO BLACK.", "Transition", "", "1119"},
                        {"", "", "", "", "1110"}};
    // Pairs each row with a position among the twenty macros: rows[2], INTER, is checked against
    // macros[8]. The last digit of a code is the position plus one, modulo ten, so position 8 ends
    // in 9 and position 9 in 0, and the second ten start over at 1.
    const int indexes[] = {0, 3, 8, 9, 10, 11, 18, 19};
    const std::vector<SVMacroObject>& macros = document.GetScriptText()->GetMacros();
    // Fatal, because the loop below indexes up to 19 and would run past the end of a shorter list.
    ASSERT_EQ(macros.size(), 20u);
    EXPECT_EQ(macros, SVSPDocument::DefaultMacros());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const SVMacroObject& macro = macros[static_cast<std::size_t>(indexes[i])];
        SCOPED_TRACE(indexes[i]);
        EXPECT_EQ(macro.GetName(), rows[i].name);
        EXPECT_EQ(macro.GetText(), rows[i].text);
        EXPECT_EQ(macro.GetElement(), rows[i].element);
        EXPECT_EQ(macro.GetTransition(), rows[i].transition);
        EXPECT_EQ(macro.GetShortcutCode(), rows[i].code);
        EXPECT_EQ(macro.GetAliasFlags(), SVMacroObject::kSmartReplace);
        EXPECT_TRUE(macro.GetAliasText().empty());
    }
    // Ctrl+Alt with the digits for the first ten, Ctrl+Shift+Alt for the second ten.
    for (std::size_t i = 0; i < macros.size(); ++i)
        EXPECT_EQ(macros[i].GetShortcutCode().substr(0, 3), i < 10 ? "011" : "111");
}

// The empty paragraph of a new script is an action with the action's format (the element the
// status line names), and text typed into it is formatted as text of a built action; setting it
// up is no step to undo.
TEST_F(SVSPDocumentTest, ANewScriptStartsWithAnActionParagraph) {
    SVSPDocument document;
    SVSPText& text = *document.GetScriptText();
    const SVElement* action = document.GetScript()->GetElementList().GetActionElement();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(text.GetElementPtrAt(SVRangeSpec(0)), action);
    const SVParagraphDesc desc = text.GetParagraphDesc(SVRangeSpec(0, 0));
    EXPECT_EQ(desc.GetLeftIndent(), action->GetParagraphSpec()->GetLeftIndent());
    EXPECT_EQ(desc.GetRightIndent(), action->GetParagraphSpec()->GetRightIndent());
    EXPECT_FALSE(document.CanUndo());

    text.TypeText("Rain.", false);
    // The yardstick is a second document that gets the same letters by the other way: a plain
    // insert, then the action element applied to the range 0 to 5. Typing into the new script must
    // end with the same font name and style sheet.
    SVSPDocument built;
    SVSPText& builtText = *built.GetScriptText();
    builtText.InsertText("Rain.", SVRangeSpec(0, 0), false, false);
    built.GetScript()->ApplyElement(built.GetScript()->GetElementList().GetActionElement(), SVRangeSpec(0, 5), true,
                                    true, false, false);
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(0, 5)).GetName(), builtText.GetFontDesc(SVRangeSpec(0, 5)).GetName());
    EXPECT_EQ(text.GetStyleSheetID(SVRangeSpec(0, 5)), builtText.GetStyleSheetID(SVRangeSpec(0, 5)));
    // desc was taken while the paragraph was still empty, so this shows that typing left the
    // indent alone.
    EXPECT_EQ(text.GetParagraphDesc(SVRangeSpec(0, 5)).GetLeftIndent(), desc.GetLeftIndent());
}

TEST_F(SVSPDocumentTest, TheTitlePageLabelsItsPagesInLowerCaseRomanNumerals) {
    SVSPDocument document;
    // Page indexes count from zero: index 3 is labelled "iv" on the title page and "4" in the
    // script text, and the label "xii" goes back to index 11.
    EXPECT_EQ(document.GetTitlePage().GetPageLabel(0, 0), "i");
    EXPECT_EQ(document.GetTitlePage().GetPageLabel(3, 0), "iv");
    EXPECT_EQ(document.GetTitlePage().PageLabelToIndex("xii"), 11);
    EXPECT_EQ(document.GetScriptText()->GetPageLabel(3, 0), "4");
}

TEST_F(SVSPDocumentTest, ScriptNotificationsMarkTheDocumentModifiedOnlyOnceObservingAndOnlyFromItsOwnScript) {
    PlatformSPDocument owned;
    SVSPDocument& document = owned.Document();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Posted before StartObserving, so even a notification about the document's own script must
    // leave it unmodified.
    centre.PostNotification(SVSPDocument::kDocModified, document.GetScript());
    EXPECT_FALSE(document.IsModified());
    document.StartObserving();
    ScriptBuilder other(std::vector<ScriptRow>{{"A", "Elsewhere."}});
    // The notification centre is shared by the whole process, so posts about other scripts reach
    // this document too; it has to compare the subject with its own script before marking itself
    // modified.
    centre.PostNotification(SVSPDocument::kDocModified, &other.Script());
    centre.PostNotification(SVSPDocument::kScriptChanged, &other.Script());
    EXPECT_FALSE(document.IsModified());
    centre.PostNotification(SVSPDocument::kScriptChanged, document.GetScript());
    EXPECT_TRUE(document.IsModified());
    // Clears the flag, so that the last expectation rests on the next post alone.
    document.SetModified(false);
    // The script's text subject counts as the document's own as well, not just the script object.
    centre.PostNotification(SVSPDocument::kDocModified, document.GetScript()->GetScriptTextSubject());
    EXPECT_TRUE(document.IsModified());
}

TEST_F(SVSPDocumentTest, TrackChangesForwardToTheScriptText) {
    SVSPDocument document;
    EXPECT_FALSE(document.HasTrackedChanges());
    document.SetTrackChanges(true, true);
    EXPECT_TRUE(document.GetScriptText()->IsTrackingChanges());
    document.SetTrackChanges(false, true);
    EXPECT_FALSE(document.GetScriptText()->IsTrackingChanges());
    // A document may be left without a script; asking it for tracked changes must then answer
    // false, and its script text is null.
    document.SetScript(nullptr);
    EXPECT_FALSE(document.HasTrackedChanges());
    EXPECT_EQ(document.GetScriptText(), nullptr);
}

TEST_F(SVSPDocumentTest, ASetScriptTakesAwayTheUndoStepsOfTheScriptItReplaces) {
    SVSPDocument document;
    SVSPText& text = *document.GetScriptText();
    text.InsertText("Rain.", SVRangeSpec(0, 0), false, false);
    // Besides the insert, a registered note gets a new title, which takes the text and a writer.
    // Steps of this kind refer to objects of the old script, so they must not outlive it in the
    // document.
    auto note = std::make_shared<SVScriptNote>();
    const SVScriptNote::Time now = SVScriptNote::Now();
    text.GetScriptNoteMgr()->RegisterScriptNote(note, {0, 4, false}, note->GetRefID(), "Wet", SVColor(), "", SVWriter(),
                                                now, now, false, SVUUID::Nil());
    std::string title = "Dry";
    ASSERT_TRUE(note->SetTitle(text, title, SVWriter::GetCurrentWriter()));
    // Without a step to undo at this point the checks after SetScript would prove nothing.
    ASSERT_TRUE(document.CanUndo());

    document.SetScript(ScriptBuilder(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}}).ReleaseScript());
    EXPECT_FALSE(document.CanUndo());
    // With nothing left to undo this call must do nothing; a step kept from the old script would
    // show as a change in the new text.
    document.Undo();
    EXPECT_EQ(ParagraphTexts(*document.GetScriptText()), "INT. HOUSE - DAY");
}

TEST_F(SVSPDocumentTest, ReplaceElementsReappliesTheListToTheScript) {
    SVSPDocument document;
    document.SetScript(ScriptBuilder(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}}).ReleaseScript());
    // The list is edited outside the document and handed back whole. The new size must then be
    // found in the script's elements, while the paragraphs keep their words.
    SVElementList elements = document.GetScript()->GetElementList();
    elements.GetElement(0)->GetFontSpec().SetSize(20);
    document.ReplaceElements(elements);
    EXPECT_EQ(document.GetScript()->GetElementList().GetElement(0)->GetFontSpec().GetSize(), 20);
    EXPECT_EQ(ParagraphTexts(*document.GetScriptText()), "INT. HOUSE - DAY\rRain.");
}

// A header record as another writer may have made it.
class SPForeignHeader : public SVStreamObject {
public:
    SPForeignHeader(std::int32_t kind, std::int32_t first, std::int32_t second)
        : mKind(kind), mFirst(first), mSecond(second) {}
    // Empty because the record is only ever written here; the document's own header code does the
    // reading.
    void Read(SVIStream&) override {}
    void Write(SVOStream& out) const override {
        // The order and widths are the format: two strings, a short, then three ints. Changing any
        // of them would shift the numbers the cases below vary, and the refusals would no longer
        // be about those numbers.
        out.WriteString("Someone").WriteString("Scrivora").WriteShort(0).WriteInt(mKind).WriteInt(mFirst).WriteInt(mSecond);
    }

private:
    std::int32_t mKind, mFirst, mSecond;
};

SVMemObject SPHeaderBytes(std::int32_t kind, std::int32_t first, std::int32_t second) {
    SVMemObject block;
    SVOStream out(block);
    // WriteObject, rather than a direct call of Write, puts the stream's object framing around the
    // record, which the reader expects before the fields.
    out.WriteObject(SPForeignHeader(kind, first, second));
    return block;
}

TEST_F(SVSPDocumentTest, OnlyScriptHeadersOfThisFormatAreScriptDataAndTheStreamPositionStays) {
    // The header written by the document itself is the reference for the framing.
    SVSPDocument written;
    SVMemObject own;
    {
        SVOStream out(own);
        written.Write(out);
    }
    SVIStream ownIn(own);
    EXPECT_TRUE(SVSPDocument::IsScriptDataFile(ownIn));
    EXPECT_EQ(ownIn.GetPosition(), 0);

    struct Case {
        std::int32_t kind, first, second;
        bool accepted;
    };
    // The cases move one number at a time from the accepted 1, 500, 500. The first number may be
    // higher, as 501 shows, but not lower; the second may not be 501; and kinds 0 and 2 are
    // refused whatever follows.
    const Case cases[] = {{1, 500, 500, true}, {1, 501, 500, true}, {1, 499, 500, false},
                          {1, 500, 501, false}, {2, 500, 500, false}, {0, 500, 500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.first << " " << c.second);
        SVMemObject block = SPHeaderBytes(c.kind, c.first, c.second);
        SVIStream in(block);
        EXPECT_EQ(SVSPDocument::IsScriptDataFile(in), c.accepted);
        // The check has to put the position back whether it accepts or refuses, since a caller
        // goes on to read the same stream from its start.
        EXPECT_EQ(in.GetPosition(), 0);
        // A refused header must also stop a real read with an exception. The read gets a target
        // and a stream of its own, so it does not lean on what the check did.
        if (!c.accepted) {
            SVSPDocument target;
            SVIStream again(block);
            EXPECT_THROW(target.Read(again), SVNotAScrivoraFileException);
        }
    }
    // A stream with no bytes is answered with false, not with an exception.
    SVMemObject empty;
    SVIStream emptyIn(empty);
    EXPECT_FALSE(SVSPDocument::IsScriptDataFile(emptyIn));
}

TEST_F(SVSPDocumentTest, TheDataStreamFormReadsBackTheScriptAndATemplateKeepsTheWindowWhereItIs) {
    for (const bool asTemplate : {false, true}) {
        SCOPED_TRACE(asTemplate);
        PlatformSPDocument source;
        source.Document().SetScript(
            ScriptBuilder({{"SH", "EXT. FIELD - NIGHT"}, {"C", "ANNA"}, {"D", "Look."}}).ReleaseScript());
        // Source and target start with different frames, so it can be told afterwards whether the
        // read moved the target's window.
        source.platform.window.frame = SVGenericRect<int>(10, 20, 300, 400);
        // Set before Write, because the choice has to travel in the written bytes: the target is
        // never told that it reads a template.
        source.Document().SetSavingAsTemplate(asTemplate);
        SVMemObject block;
        {
            SVOStream out(block);
            source.Document().Write(out);
        }
        PlatformSPDocument target;
        target.platform.window.frame = SVGenericRect<int>(1, 2, 3, 4);
        SVIStream in(block);
        target.Document().Read(in);
        EXPECT_EQ(ParagraphTexts(*target.Document().GetScriptText()), "EXT. FIELD - NIGHT\rANNA\rLook.");
        // The text has one scene heading, so a count of 1 shows that the scenes are known after
        // the read without a further call.
        EXPECT_EQ(target.Document().GetScript()->GetSceneCount(), 1);
        // The comparison is true when the target's frame is still 1, 2, 3, 4. That must be so for
        // a template and must not be so for an ordinary document.
        EXPECT_EQ(target.platform.window.frame == SVGenericRect<int>(1, 2, 3, 4), asTemplate);
    }
}

} // namespace
