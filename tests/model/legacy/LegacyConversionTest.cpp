/*
 * Runs the converters for an older script file's data one at a time, on objects built by hand
 * rather than on a whole file. Most tests make the two-paragraph script of OneScene, pass pack
 * objects to a Convert function through ArrayOf and read the result back from the text. The header
 * and note tests embed packed bytes in a text with InsertLegacyObject instead. Where a loop
 * converts into a script, each case gets a fresh one, so none sees what another left behind.
 */
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/legacy/LegacyConversion.h"
#include "model/legacy/LegacyStrings.h"
#include "model/legacy/LegacyTestFile.h"
#include "model/legacy/S4PackObjects.h"
#include "model/macros/SVMacroObject.h"
#include "model/notes/SVScriptNoteEmbeddedRef.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/locks/SVPageRun.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sv::legacy;

namespace {

class LegacyConversionTest : public GalleyEngineFixture {};

// Taking the vector by value lets each object be moved into a unique_ptr of its own for the array.
// A braced list cannot deduce T, so such calls name it, as in ArrayOf<S4Element>({...}).
template <class T>
S4PackObjectArray ArrayOf(std::vector<T> objects)
{
    S4PackObjectArray array;
    for (T& object : objects)
        array.Append(std::make_unique<T>(std::move(object)));
    return array;
}

S4Element ElementEntry(const std::string& name, const std::string& next, int style, int shortcut = 0)
{
    S4Element entry;
    entry.SetName(name);
    entry.nextElement = next;
    entry.styleID = static_cast<std::int16_t>(style);
    entry.paragraphStyleID = static_cast<std::int16_t>(style);
    entry.shortcutKey = static_cast<std::int16_t>(shortcut);
    return entry;
}

// The heading is 15 characters long, so positions 3 and 4 in the tests below lie inside it and 17
// lies in the second paragraph.
ScriptBuilder OneScene() { return ScriptBuilder(std::vector<ScriptRow>{{"SH", "INT. ROOM - DAY"}, {"A", "Quiet."}}); }

} // namespace

TEST_F(LegacyConversionTest, OlderElementNamesBecomeTheStandardOnesExactly)
{
    // Only an exact match converts: a lower-case first letter or a trailing space leaves the name
    // as it is.
    const struct {
        const char* name;
        const char* converted;
    } cases[] = {{"Slug line", "Scene Heading"}, {"Paren", "Parenthetical"}, {"slug line", "slug line"},
                 {"Paren ", "Paren "}, {"Action", "Action"}};
    for (const auto& test : cases)
        EXPECT_EQ(ConvertElementName(test.name), test.converted) << test.name;

    ScriptBuilder script = OneScene();
    // The next-element name goes through the same mapping as the name, even though no entry here
    // is called Paren.
    ConvertElements(script.Text(), ArrayOf<S4Element>({ElementEntry("Slug line", "Paren", 1)}), 0);
    const SVElement* heading = script.Text().GetElementList().GetElement(0);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetName(), "Scene Heading");
    EXPECT_EQ(heading->GetReturnKey(), "Parenthetical");
}

TEST_F(LegacyConversionTest, FunctionKeyShortcutsReadByTheEngineHeaderValue)
{
    // The code is two bytes. With header value 0x100 or 0x1FF, 0x46 is the letter F and the low
    // byte counts from zero: 2 gives F3, and 0xFF, which is -1 as a signed byte, gives F0. With
    // 0x30003 the same code comes out as its two raw bytes. A zero high byte leaves one character,
    // the digit 1.
    const struct {
        int code;
        long long headerValue;
        std::string shortcut;
    } cases[] = {{0x4602, 0x100, "F3"}, {0x4602, 0x30003, std::string("F\x02", 2)}, {0x0031, 0x100, "1"},
                 {0x46FF, 0x1FF, "F0"}};
    for (const auto& test : cases) {
        ScriptBuilder script = OneScene();
        ConvertElements(script.Text(), ArrayOf<S4Element>({ElementEntry("Action", "Action", 1, test.code)}),
                        test.headerValue);
        EXPECT_EQ(script.Text().GetElementList().GetElement(0)->GetShortcut(), test.shortcut) << test.code;
    }
}

// Changed from the older program: an element the current list does not hold takes the default
// level of its name, not the level of the entry before it (a user element would otherwise show
// in the outline as a scene).
TEST_F(LegacyConversionTest, AnUnknownElementTakesTheDefaultOutlineLevel)
{
    ScriptBuilder script = OneScene();
    // The heading has to come first: were the level carried over from the entry before, Flashback
    // would get the heading's 2.
    ConvertElements(script.Text(),
                    ArrayOf<S4Element>({ElementEntry("Slug line", "Action", 1), ElementEntry("Flashback", "Action", 2)}),
                    0);
    const SVElementList& list = script.Text().GetElementList();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetElement(0)->GetOutlineLevel(), 2);
    EXPECT_EQ(list.GetElement(1)->GetOutlineLevel(), SVElement::DefaultOutlineLevel("Flashback"));
}

TEST_F(LegacyConversionTest, TwentyMacrosTakeTheDefaultShortcutsAndNineteenKeepTheirs)
{
    for (const int count : {19, 20}) {
        std::vector<S4MacroName> macros(static_cast<std::size_t>(count));
        for (S4MacroName& macro : macros)
            macro.strings[S4MacroName::kShortcut] = "1010";
        ScriptBuilder script = OneScene();
        ConvertMacros(script.Text(), ArrayOf(std::move(macros)));
        std::vector<std::string> codes;
        for (const SVMacroObject& macro : script.Text().GetMacros())
            codes.push_back(macro.GetShortcutCode());
        if (count == 19) {
            EXPECT_EQ(codes, std::vector<std::string>(19, "1010"));
            continue;
        }
        // The defaults run 0111 to 0119 and then 0110 for the first ten macros, and 1111 to 1119
        // and then 1110 for the other ten. None equals the 1010 each macro started with, so a
        // shortcut left alone would show.
        std::vector<std::string> expected;
        for (const char* prefix : {"011", "111"})
            for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"})
                expected.push_back(std::string(prefix) + digit);
        EXPECT_EQ(codes, expected);
    }
}

TEST_F(LegacyConversionTest, TheTitlePageTakesTheLastThreeOfAtLeastThreeEntries)
{
    const auto entries = [](std::vector<std::string> texts) {
        std::vector<S4TitlePageObject> objects(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            objects[i].text = texts[i];
        return ArrayOf(std::move(objects));
    };
    SVSPDocument document;
    SVRTText& page = document.GetTitlePage();
    // Two entries are too few, so the page must keep exactly this text. The size is asked for
    // again at each read, since a conversion can change it.
    const std::string before = page.GetText(SVRangeSpec(0, page.GetTextSize()), 0, 0, 0, 0);
    ConvertTitlePage(document, entries({"contact", "writer"}));
    EXPECT_EQ(page.GetText(SVRangeSpec(0, page.GetTextSize()), 0, 0, 0, 0), before);
    ConvertTitlePage(document, entries({"first", "contact", "by\rwriter", "TITLE"}));
    const std::string after = page.GetText(SVRangeSpec(0, page.GetTextSize()), 0, 0, 0, 0);
    // Of the four entries the last three count, and the very last opens the page. The return
    // inside an entry stays, so one entry can fill two lines.
    EXPECT_EQ(after.find("TITLE"), 0u);
    EXPECT_NE(after.find("by\rwriter"), std::string::npos);
    EXPECT_NE(after.find("contact"), std::string::npos);
    EXPECT_EQ(after.find("first"), std::string::npos);
}

TEST_F(LegacyConversionTest, LockedPagesAllAtLevelZeroAreNumberedInOrder)
{
    const auto locked = [](std::vector<std::pair<int, int>> entries) {
        std::vector<S4LockedDataObject> objects;
        for (const auto& [position, index] : entries) {
            S4LockedDataObject object;
            object.position = position;
            object.levelIndex = static_cast<std::int16_t>(index);
            objects.push_back(object);
        }
        return ArrayOf(std::move(objects));
    };
    const auto indexes = [](const SVLockedPageMgr& manager) {
        std::vector<int> out;
        for (const SVPageRun& run : manager.GetRuns())
            out.push_back(run.GetIndex());
        return out;
    };
    // With every index 0 the runs are numbered by their order: 0, 1, 2. A single index other than
    // 0 is enough to have all of them taken as stored, so the second script expects 0, 3, 0 and
    // not 0, 3, 2.
    ScriptBuilder script = OneScene();
    ConvertLockedPages(script.Text(), locked({{0, 0}, {5, 0}, {17, 0}}));
    EXPECT_EQ(indexes(script.Text().GetLockedPageMgr()), (std::vector<int>{0, 1, 2}));
    ScriptBuilder other = OneScene();
    ConvertLockedPages(other.Text(), locked({{0, 0}, {5, 3}, {17, 0}}));
    EXPECT_EQ(indexes(other.Text().GetLockedPageMgr()), (std::vector<int>{0, 3, 0}));
}

// A damaged file's positions outside the text are dropped, not handed to the targets.
TEST_F(LegacyConversionTest, PositionsOutsideTheTextAreDropped)
{
    ScriptBuilder script = OneScene();
    SVSPText& text = script.Text();
    const int size = text.GetTextSize();

    std::vector<S4DeletionDataObject> deletions(4);
    for (S4DeletionDataObject& deletion : deletions)
        deletion.revisionID = 1;
    // Only this first entry may survive. Entry 3 has a usable position but revision 0, entry 1
    // lies beyond the end of the text and entry 2 before its start.
    deletions[0].position = 3;
    deletions[3].position = 4;
    deletions[3].revisionID = 0;
    deletions[1].position = size + 1;
    deletions[2].position = -4;
    ConvertDeletions(text, ArrayOf(std::move(deletions)));
    ASSERT_EQ(script.Script().GetDeletionMgr()->GetRuns().size(), 1u);
    EXPECT_EQ(script.Script().GetDeletionMgr()->GetRuns()[0].GetPosition(), 3);

    std::vector<S4DualDialogObject> duals(2);
    // 0x7FFFFFF0 is 15 below the largest int, so a bounds check that adds 16 or more to it would
    // overflow instead of refusing it.
    duals[0].position = 0x7FFFFFF0;
    duals[1].position = -1;
    ConvertDualDialogues(text, ArrayOf(std::move(duals)));
    EXPECT_TRUE(text.GetExpandedDualDialogues().empty());
    text.CollapseAllDualDialogues();

    std::vector<S4LockedDataObject> locked(1);
    locked[0].position = size + 100;
    ConvertLockedPages(text, ArrayOf(std::move(locked)));
    EXPECT_TRUE(text.GetLockedPageMgr().GetRuns().empty());
}

TEST_F(LegacyConversionTest, MarginsTheLayoutWouldRefuseAreTheDefaults)
{
    // Top and bottom fall back to 72, header and footer to 36. A negative top resets only itself,
    // while 400 and 400, which add up to 800, reset both. In the last row -5 and 32000 each become
    // 36 and the other two margins stay.
    const struct {
        std::int16_t top, bottom, header, footer;
        int expectTop, expectBottom, expectHeader, expectFooter;
    } cases[] = {{60, 54, 30, 24, 60, 54, 30, 24},
                 {-20, 54, 30, 24, 72, 54, 30, 24},
                 {400, 400, 30, 24, 72, 72, 30, 24},
                 {60, 54, 0, 0, 60, 54, 36, 36},
                 {60, 54, -5, 32000, 60, 54, 36, 36}};
    for (const auto& test : cases) {
        S4PageLayout layout;
        layout.values[S4PageLayout::kTopMargin] = test.top;
        layout.values[S4PageLayout::kBottomMargin] = test.bottom;
        layout.values[S4PageLayout::kHeaderMargin] = test.header;
        layout.values[S4PageLayout::kFooterMargin] = test.footer;
        if (test.header == 0 && test.footer == 0)
            layout.values[S4PageLayout::kHeaderMargin] = layout.values[S4PageLayout::kFooterMargin] = 36;
        ScriptBuilder script = OneScene();
        ConvertPageLayout(script.Text(), layout);
        EXPECT_EQ(script.Text().GetStoredTopMargin(), test.expectTop) << test.top;
        EXPECT_EQ(script.Text().GetStoredBottomMargin(), test.expectBottom) << test.bottom;
        EXPECT_EQ(script.Text().GetStoredHeaderMargin(), test.expectHeader) << test.header;
        EXPECT_EQ(script.Text().GetStoredFooterMargin(), test.expectFooter) << test.footer;
    }
}

TEST_F(LegacyConversionTest, StringsAreUTF8WhenValidElseMacRoman)
{
    // The choice is made for the whole string. C3 89 alone is valid UTF-8 for E acute; with 83
    // after it each byte is read as Mac OS Roman: square root, a circumflex, E acute. A zero byte
    // is dropped, and that row gives its length, 3, because a plain literal would end at the zero.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {{"JOSE", "JOSE"},
                 {"JOS\xC3\x89", "JOS\xC3\x89"},             // already UTF-8
                 {"JOS\x83", "JOS\xC3\x89"},                 // Mac OS Roman E acute
                 {"caf\x8E \xD2ok\xD3", "caf\xC3\xA9 \xE2\x80\x9Cok\xE2\x80\x9D"},
                 {"\xC3\x89\x83", "\xE2\x88\x9A\xC3\xA2\xC3\x89"}, // one invalid byte: all Mac OS Roman
                 {std::string("A\0B", 3), "AB"}};
    for (const auto& test : cases)
        EXPECT_EQ(LegacyStringToUTF8(test.bytes), test.text) << test.text;
}

namespace {

// The kinds of the objects of the text, in order: the program's own kind, or -1 for an object of
// the older program.
std::vector<int> ObjectKinds(const SVGalleyText& text)
{
    std::vector<int> kinds;
    for (int offset = 0; offset < text.GetTextSize(); ++offset) {
        const SVEmbeddedRef object = text.GetEmbeddedRef(offset);
        if (object.IsValid()) {
            kinds.push_back(object.GetKind());
            // An object fills two positions; this step and the loop's own pass both, so it is
            // counted once.
            ++offset;
        }
    }
    return kinds;
}

std::string NoteData(const std::string& text, int definition)
{
    S4ScriptNoteEmbeddedRef note;
    note.text = text;
    note.definitionID = definition;
    return note.PackToBytes();
}

} // namespace

// Fields of kinds 1 to 5 become header fields; an object of another kind, which the program cannot
// show or save, goes (changed from the older program, which left it in the text).
TEST_F(LegacyConversionTest, HeaderFieldsOfKindsOneToFiveBecomeFields)
{
    SVGalleyText header;
    header.SetText("Page  of ", SVRangeSpec(0), false, false);
    S4HeaderEmbeddedRef field;
    field.kind = 1;
    field.text = "Page #";
    // The text is 9 characters. The object at 8 goes in first, so that the insertion at 5 does not
    // upset its offset. Both carry the same bytes; the kinds given to the records, 6 and 1, tell
    // them apart. 9 + 2 + 2 makes 13, and losing the object of kind 6 leaves 11.
    legacytest::InsertLegacyObject(header, 8, field.PackToBytes(), 6);
    legacytest::InsertLegacyObject(header, 5, field.PackToBytes(), 1);
    ConvertHeaderFields(header);
    EXPECT_EQ(ObjectKinds(header), std::vector<int>{kEmbeddedHeaderField});
    EXPECT_EQ(header.GetTextSize(), 11);
    const SVEmbeddedRef converted = header.GetEmbeddedRef(5);
    EXPECT_EQ(converted.GetKind(), kEmbeddedHeaderField);
}

// A note's own notes are converted as far down as eight levels below the text; a deeper one stays
// in its note's text as it was (no recursion without end on a hostile file).
TEST_F(LegacyConversionTest, NotesInsideNotesAreConvertedEightLevelsDown)
{
    std::string data = NoteData(std::string(), 0);
    // Builds from the inside out: an empty note, then eleven bodies that each hold the note made
    // before, so twelve notes are nested once the outermost is in the script.
    for (int level = 0; level < 11; ++level) {
        SVGalleyText body;
        body.SetText("note", SVRangeSpec(0), false, false);
        legacytest::InsertLegacyObject(body, 2, data);
        data = NoteData(legacytest::EngineFile(body), level);
    }
    ScriptBuilder script = OneScene();
    legacytest::InsertLegacyObject(script.Text(), 3, data);
    ConvertScriptNotes(script.Text());
    int levels = 0;
    const SVGalleyText* text = &script.Text();
    std::unique_ptr<SVScriptNoteEmbeddedRef> note;
    while (true) {
        int offset = 0;
        const SVEmbeddedRef found = text->FindEmbeddedRef(offset, kEmbeddedScriptNote);
        if (!found.IsValid())
            break;
        // The new note is built from the record before the assignment destroys the old note, whose
        // text was searched for it. The text pointer then has to be set again, as it pointed into
        // the old note.
        note = std::make_unique<SVScriptNoteEmbeddedRef>(found.GetRecord(), nullptr);
        ++levels;
        text = &note->GetText();
        // Keeps the walk finite; a count above 20 fails the check below.
        if (levels > 20)
            break;
    }
    // The note in the script's own text and eight levels inside it; the three innermost stay
    // unconverted.
    EXPECT_EQ(levels, 9);
}
