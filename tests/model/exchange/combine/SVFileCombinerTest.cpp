/*
 * Writes small scripts into a temporary folder, combines them into a document in memory and
 * compares the result with what the files give when read alone. SaveScript builds a script in a
 * CombineDocument and leaves only its file behind; CombineFiles makes the first path the base and
 * adds the others in order. The tests find headings with OffsetOf and use the offset to ask the
 * text for pages, paragraphs and fonts. Baselines such as file states, page counts and board ids
 * have to be taken before CombineInto runs.
 */
#include "model/exchange/combine/SVFileCombiner.h"

#include "core/files/SVFileSpec.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/kernel/SVException.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/documents/DocumentsTestSupport.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/plotwall/PlotwallFixture.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A test combiner: the target is made by the test.
class TestCombiner : public SVFileCombiner {
public:
    // Does nothing because the tests hand their target straight to CombineInto.
    void Combine() override {}
};

// A script document owned by a recording platform document, its texts on pages.
struct CombineDocument {
    explicit CombineDocument(const std::vector<ScriptRow>& rows = {}) : platform(std::make_unique<SVSPDocument>())
    {
        // Without rows the document keeps the script it was constructed with, which is what the
        // tests need when they load a file or combine into it.
        if (!rows.empty())
            Document().SetScript(ScriptBuilder(rows).ReleaseScript());
        // The page-break rules keep the breaks that paragraphs ask for.
        Document().GetScriptText()->SetApplyPageBreakRules(true);
        Document().GetScriptText()->SetPageView();
        Document().GetTitlePage().SetPageView();
    }
    // The cast is unchecked and holds because the constructor puts an SVSPDocument into the
    // platform document.
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVSPText& Text() const { return *Document().GetScriptText(); }
    std::string Chars() const { return Text().ImpGetText(SVRangeSpec(0, Text().GetTextSize()), 0, 0, 0, 0); }
    std::string TitleChars() const
    {
        SVRTText& title = Document().GetTitlePage();
        return title.ImpGetText(SVRangeSpec(0, title.GetTextSize()), 0, 0, 0, 0);
    }
    void Save(const std::string& path) const { SVSPXMLDocument(Document()).SaveToFile(path); }

    SVFakePlatformDocument platform;
};

// Scenes of a heading and a long action each, about two to a page.
std::vector<ScriptRow> Scenes(const std::string& place, int count)
{
    // Twenty sentences of ten "someone " and one "waits. " make 20 * (80 + 7) = 1740 characters.
    // The page counts expected below depend on this length, so a change here moves them.
    std::string action;
    for (int word = 0; word < 220; ++word)
        action += word % 11 == 10 ? "waits. " : "someone ";
    std::vector<ScriptRow> rows;
    for (int i = 0; i < count; ++i) {
        // Numbers run from 1, so the headings of one place differ and OffsetOf can tell them
        // apart: "INT. HALL 1 - DAY" does not match inside "INT. HALL 15 - DAY".
        rows.push_back({"SH", "INT. " + place + " " + std::to_string(i + 1) + " - DAY"});
        rows.push_back({"A", "In the " + place + " " + action});
    }
    return rows;
}

// The offset of the first character of the text in the document's script text.
int OffsetOf(const CombineDocument& document, const std::string& text)
{
    // The search gives a byte offset, which serves as a text position because the headings and
    // actions searched are plain ASCII.
    const std::size_t at = document.Chars().find(text);
    return at == std::string::npos ? -1 : int(at);
}

class SVFileCombinerTest : public ::testing::Test {
protected:
    void SetUp() override { GalleyEngineTestStartUp::Ensure(); }

    // Saves a script of that many scenes into the folder.
    std::string SaveScript(const std::string& name, const std::string& place, int scenes,
                           const std::string& trait = std::string())
    {
        // Lives only until the function returns, so a test reads the script back from the file and
        // shares no object with it.
        CombineDocument document(Scenes(place, scenes));
        SVRTText& titlePage = document.Document().GetTitlePage();
        // The range covers the whole title page, so its old text is replaced. The place in the
        // title lets a test see whose title page reached the copy.
        titlePage.SetText(place + " TITLE", SVRangeSpec(0, titlePage.GetTextSize()), false, false);
        titlePage.SetSelection(SVRangeSpec(0), false);
        if (!trait.empty())
            document.Document().GetScript()->GetCharacterTraits()->AddTrait(trait);
        const std::string path = folder.File(name);
        document.Save(path);
        return path;
    }

    // Combines the files into the target, the first as the base.
    static void CombineFiles(CombineDocument& target, const std::vector<std::string>& paths)
    {
        // Goes to CombineInto without calling Open first. The list needs at least one path, since
        // front() of an empty vector is undefined.
        TestCombiner combiner;
        combiner.SetBase(SVFileSpec(paths.front()));
        for (std::size_t i = 1; i < paths.size(); ++i)
            combiner.AddFile(SVFileSpec(paths[i]));
        combiner.CombineInto(&target.Document());
    }

    ScopedDocumentFactory factory;
    SVTempFolder folder;
};

TEST_F(SVFileCombinerTest, ATenPageBaseAndASecondScriptAreListedAtPagesOneAndEleven)
{
    // The two names are edge cases for the contents list: one has a dot inside the name, the other
    // has nothing before its extension.
    const std::string base = SaveScript("Act.One.svx", "HALL", 15, "Accent");
    const std::string second = SaveScript(".svx", "YARD", 3, "Hair");
    int basePages = 0;
    {
        // Reads the base alone to fix its length at ten pages, so that the expected page eleven
        // below comes from a measured count.
        CombineDocument check;
        auto xml = factory->CreateFromFile(base);
        ASSERT_NE(xml, nullptr);
        check.Document().LoadXMLDocument(*xml, "base");
        check.Text().SetPageView();
        basePages = check.Text().CountPages(0);
        ASSERT_EQ(basePages, 10);
    }
    const DocumentFileState baseBefore = DocumentFileState::Of(base);
    const DocumentFileState secondBefore = DocumentFileState::Of(second);

    CombineDocument target;
    TestCombiner combiner;
    combiner.SetBase(SVFileSpec(base));
    combiner.AddFile(SVFileSpec(second));
    // Open answers the file it refuses, so no value means that both files can be combined.
    ASSERT_EQ(combiner.Open(), std::nullopt);
    combiner.CombineInto(&target.Document());

    // The base's scenes, then the second script's, its first paragraph asking for a new page.
    EXPECT_EQ(OffsetOf(target, "INT. HALL 1 - DAY"), 0);
    const int yard = OffsetOf(target, "INT. YARD 1 - DAY");
    ASSERT_GT(yard, OffsetOf(target, "INT. HALL 15 - DAY"));
    // The character before the second script's heading is a paragraph mark, so the heading begins
    // a paragraph instead of running on from the base's last one.
    EXPECT_EQ(target.Chars().substr(std::size_t(yard) - 1, 1), "\r");
    EXPECT_TRUE(target.Text().GetParagraphDesc(SVRangeSpec(yard, yard + 1)).GetNewPage());
    // Page indexes count from 0 and the contents list counts from 1: index 10 is page 11, one past
    // the base's ten pages.
    const int yardPage = target.Text().GetPageIndexAt(SVPositionSpec(yard), 0) + 1;
    EXPECT_EQ(yardPage, basePages + 1);

    // The contents list, on a title page of its own: name, dotted tab, page.
    const std::string title = target.TitleChars();
    // The first line takes 7 + 1 + 1 + 1 = 10 characters and the second 4 + 1 + 2 + 1 = 8, 18 in
    // all. The offsets start + 7 and start + 10 below follow from these lengths.
    const std::string contents = "Act.One\t1\r.svx\t11\r";
    // Asks for at least one character before the list, which also keeps the subtraction in the
    // next check from wrapping around.
    ASSERT_GE(title.size(), contents.size() + 1);
    EXPECT_EQ(title.substr(title.size() - contents.size()), contents) << title;
    SVRTText& page = target.Document().GetTitlePage();
    const int start = page.GetTextSize() - int(contents.size());
    EXPECT_TRUE(page.GetParagraphDesc(SVRangeSpec(start)).GetNewPage());
    // "Act.One" has seven characters, so the tab of the first line stands at start + 7.
    const int tab = start + 7;
    EXPECT_EQ(page.GetFontDesc(SVRangeSpec(tab, tab + 1)).GetStyle() & SVFontSpec::kDottedUnderline,
              std::uint64_t(SVFontSpec::kDottedUnderline));
    // The dots belong to the tab alone; the page number after it and the name before it must stay
    // plain.
    EXPECT_EQ(page.GetFontDesc(SVRangeSpec(tab + 1, tab + 2)).GetStyle() & SVFontSpec::kDottedUnderline, 0u);
    EXPECT_EQ(page.GetFontDesc(SVRangeSpec(start, start + 1)).GetStyle() & SVFontSpec::kDottedUnderline, 0u);
    // The base's title page comes first; only the list's first line starts a page.
    EXPECT_EQ(title.rfind("HALL TITLE", 0), 0u) << title;
    // The first match in the whole title text must be the one at the end, so the list is not there
    // twice.
    EXPECT_EQ(title.find("Act.One\t1"), std::size_t(start)) << title;
    EXPECT_FALSE(page.GetParagraphDesc(SVRangeSpec(start + 10)).GetNewPage());
    // The position after the last paragraph mark is the empty paragraph that ends the page. A page
    // break there would add a blank page after the list.
    EXPECT_FALSE(page.GetParagraphDesc(SVRangeSpec(page.GetTextSize())).GetNewPage());
    for (const int line : {start, start + 10}) {  // both lines
        EXPECT_EQ(page.GetParagraphDesc(SVRangeSpec(line)).GetRightIndent(), SVFileCombiner::kContentsRightIndent);
        const std::vector<SVTabStop> stops = page.GetTabStops(SVRangeSpec(line));
        // Stops the test before front() is called on an empty vector.
        ASSERT_FALSE(stops.empty()) << line;
        EXPECT_EQ(stops.front().GetPosition(), SVFileCombiner::kContentsTabPosition);
        EXPECT_EQ(stops.front().GetKind(), SVTabStop::kRight);
    }

    // Both scripts' traits; the copy is modified; the originals untouched.
    SVCharacterTraits& traits = *target.Document().GetScript()->GetCharacterTraits();
    // "Accent" was saved only in the base and "Hair" only in the second script, so finding both
    // shows that the traits were merged and not replaced.
    EXPECT_TRUE(traits.HasTrait("Accent"));
    EXPECT_TRUE(traits.HasTrait("Hair"));
    EXPECT_TRUE(target.Document().IsModified());
    // The selection is an empty one at the start of the text, not at the place where the last
    // script was added.
    EXPECT_EQ(target.Text().GetRange(SVSelectionRangeSpec()), SVGenericRange<int>(0, 0));
    EXPECT_EQ(DocumentFileState::Of(base), baseBefore);
    EXPECT_EQ(DocumentFileState::Of(second), secondBefore);
}

// The identity of a file is the uuid of its document's current reference; the copy lists these
// uuids among its references.
TEST_F(SVFileCombinerTest, TheCopyKeepsTheIdentityOfEveryFileInOrder)
{
    const std::string base = SaveScript("Base.svx", "HALL", 1);
    const std::string secondPath = SaveScript("Second.svx", "YARD", 1);
    const std::string third = SaveScript("Third.svx", "ROOF", 1);
    std::vector<std::string> identities;
    // Loads each file into a document of its own to learn its uuid. The list follows the order in
    // which the files are combined below.
    for (const std::string& path : {base, secondPath, third}) {
        CombineDocument read;
        auto xml = factory->CreateFromFile(path);
        ASSERT_NE(xml, nullptr);
        read.Document().LoadXMLDocument(*xml, "read");
        identities.push_back(read.Document().GetCurrentReference().uuid.ToString());
    }

    CombineDocument target;
    CombineFiles(target, {base, secondPath, third});

    std::vector<std::string> kept;
    for (const SVDocumentReference& reference : target.Document().GetReferences())
        kept.push_back(reference.uuid.ToString());
    // Comparing whole vectors also catches a missing, doubled or additional reference, besides a
    // wrong order.
    EXPECT_EQ(kept, identities);
    // One contents line each, in the order of combining.
    const std::string title = target.TitleChars();
    // Each search starts at the match before it, so the names are found only in the order Base,
    // Second, Third. The page numbers of the last two are left to another test.
    const std::size_t first = title.find("Base\t1\r");
    ASSERT_NE(first, std::string::npos) << title;
    const std::size_t second = title.find("\rSecond\t", first);
    ASSERT_NE(second, std::string::npos) << title;
    EXPECT_NE(title.find("\rThird\t", second), std::string::npos) << title;
}

// Scripts shorter than a page each start a page of their own in the copy, and keep their pages
// through a save and a reopening.
TEST_F(SVFileCombinerTest, ShortScriptsStartPagesOfTheirOwn)
{
    const std::string base = SaveScript("Base.svx", "HALL", 1);
    const std::string second = SaveScript("Second.svx", "YARD", 1);
    const std::string third = SaveScript("Third.svx", "ROOF", 1);
    CombineDocument target;
    CombineFiles(target, {base, second, third});
    // With one scene each, the scripts would fit on fewer than three pages if they ran on, so the
    // numbers 1, 2, 3 show that page breaks separate them.
    EXPECT_NE(target.TitleChars().find("Base\t1\rSecond\t2\rThird\t3\r"), std::string::npos) << target.TitleChars();

    const std::string saved = folder.File("Combined.svx");
    target.Save(saved);
    CombineDocument reopened;
    auto xml = factory->CreateFromFile(saved);
    ASSERT_NE(xml, nullptr);
    reopened.Document().LoadXMLDocument(*xml, "combined");
    reopened.Text().SetPageView();
    // The same checks run on the copy in memory and on the one read from its file, so a break that
    // is lost in saving shows up under "reopened".
    for (const CombineDocument* document : {&target, &reopened}) {
        const char* road = document == &target ? "combined" : "reopened";
        EXPECT_EQ(document->Text().CountPages(0), 3) << road;
        const std::vector<std::string> headings = {"INT. HALL 1 - DAY", "INT. YARD 1 - DAY", "INT. ROOF 1 - DAY"};
        for (std::size_t i = 0; i < headings.size(); ++i) {
            const int at = OffsetOf(*document, headings[i]);
            ASSERT_GE(at, 0) << road << " " << headings[i];
            // The position in the list is the expected page index: HALL on 0, YARD on 1, ROOF on
            // 2.
            EXPECT_EQ(document->Text().GetPageIndexAt(SVPositionSpec(at), 0), static_cast<int>(i)) << road << " " << headings[i];
        }
    }
}

// Both ways of meeting a bad file are covered: Open answers it, and CombineInto, called all the
// same, throws an exception that names it.
TEST_F(SVFileCombinerTest, AFileThatCannotBeCombinedStopsItBeforeTheTargetChanges)
{
    struct Case {
        const char* what;
        const char* name;
        std::string bytes; // empty: the file is not made
        bool asBase;
    };
    const std::vector<Case> cases = {
        {"not XML", "Broken.svx", "this is no document", false},
        {"cut short", "Short.svx", "<?xml version=\"1.0\"?><Scrivora Version=\"6\" DocumentType=\"Script\"><Content>", false},
        {"another root", "Other.svx", "<?xml version=\"1.0\"?><Other/>", false},
        {"missing", "Gone.svx", "", false},
        {"a missing base", "GoneBase.svx", "", true},
    };
    // These two files are readable in all cases, so a refusal can only come from the case's own
    // file.
    const std::string good = SaveScript("Good.svx", "HALL", 2);
    const std::string other = SaveScript("Other base.svx", "YARD", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder.File(c.name);
        if (!c.bytes.empty())
            WriteDocumentBytes(path, c.bytes);
        const DocumentFileState goodBefore = DocumentFileState::Of(good);

        // The target starts with text and an unmodified state, so that a partial change would be
        // visible in either.
        CombineDocument target(std::vector<ScriptRow>{{"SH", "INT. START - DAY"}});
        target.Document().SetModified(false);
        const std::string before = target.Chars();
        const std::string titleBefore = target.TitleChars();
        TestCombiner combiner;
        combiner.SetBase(SVFileSpec(c.asBase ? path : other));
        // The good script is added before the bad one. A combiner that wrote each file into the
        // target as it read it would already have changed the target when it reached the failure.
        combiner.AddFile(SVFileSpec(good));
        combiner.AddFile(SVFileSpec(path));

        // The file name is compared as well, because with three files a refusal alone would not
        // show which one was meant.
        const std::optional<SVFileSpec> refused = combiner.Open();
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->GetName(), c.name);
        try {
            combiner.CombineInto(&target.Document());
            // Reached only when nothing was thrown. The failure is recorded and the checks of the
            // target below still run.
            ADD_FAILURE() << "combined";
        } catch (const SVException& e) {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
        EXPECT_EQ(target.Chars(), before);
        EXPECT_EQ(target.TitleChars(), titleBefore);
        EXPECT_FALSE(target.Document().IsModified());
        EXPECT_EQ(DocumentFileState::Of(good), goodBefore);
    }
}

// Needs no fixture, since ContentsName is static and works on the name alone.
TEST(SVFileCombinerNameTest, TheContentsLineNamesTheFileWithoutItsExtension)
{
    // Only what follows the last dot is dropped, and a dot that begins the name does not count:
    // "Act.One.svx" gives "Act.One" while ".svx" stays whole. A dot at the end goes too, and UTF-8
    // bytes pass through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Act.One.svx", "Act.One"}, {".svx", ".svx"}, {"Pilot", "Pilot"},
        {"Pilot.svx", "Pilot"},     {"a.", "a"},      {"Caf\xC3\xA9.svx", "Caf\xC3\xA9"},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(SVFileCombiner::ContentsName(name), shown) << name;
}

} // namespace

namespace {

// Every paragraph's format and every character's format of the range, as text.
std::string Formats(SVSPText& text, int start, int end)
{
    std::string formats;
    // The end is not included. Each position adds one entry of style, size, style sheet and left
    // indent, so two ranges of different length never give equal strings.
    for (int at = start; at < end; ++at) {
        const SVFontDesc font = text.GetFontDesc(SVRangeSpec(at, at + 1));
        formats += std::to_string(font.GetStyle()) + "/" + std::to_string(font.GetSize()) + "/" +
                   std::to_string(text.GetStyleSheetID(SVRangeSpec(at)).GetStyleID()) + "/" +
                   std::to_string(text.GetParagraphDesc(SVRangeSpec(at, at + 1)).GetLeftIndent()) + ";";
    }
    return formats;
}

TEST_F(SVFileCombinerTest, AnAppendedScriptKeepsTheFormatsItHasReadAlone)
{
    // One row for each of six element types, so that style sheets and indents vary along the text
    // and a shift by one paragraph would be noticed.
    CombineDocument styled(std::vector<ScriptRow>{{"SH", "INT. HALL - DAY"},
                                                  {"A", "Bold and italic words here."},
                                                  {"C", "MARTA"},
                                                  {"P", "quietly"},
                                                  {"D", "It is ready."},
                                                  {"T", "CUT TO:"}});
    // The heading fills 0 to 14 and its paragraph mark is at 15, so the action starts at 16:
    // "Bold" is 16 to 20 and "italic", nine characters on, is 25 to 31.
    styled.Text().SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(16, 20), false);
    styled.Text().SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(25, 31), false);
    const std::string second = folder.File("Styled.svx");
    styled.Save(second);
    const std::string base = SaveScript("Base.svx", "YARD", 1);

    CombineDocument alone;
    auto xml = factory->CreateFromFile(second);
    ASSERT_NE(xml, nullptr);
    alone.Document().LoadXMLDocument(*xml, "alone");

    CombineDocument target;
    TestCombiner combiner;
    combiner.SetBase(SVFileSpec(base));
    combiner.AddFile(SVFileSpec(second));
    combiner.CombineInto(&target.Document());

    const int start = OffsetOf(target, "INT. HALL - DAY");
    ASSERT_GT(start, 0);
    // The comparison runs to the end of the copy, so nothing may follow the added script either.
    EXPECT_EQ(target.Chars().substr(std::size_t(start)), alone.Chars());
    EXPECT_EQ(Formats(target.Text(), start, target.Text().GetTextSize()),
              Formats(alone.Text(), 0, alone.Text().GetTextSize()));
    // The base before it is as the base reads alone.
    CombineDocument baseAlone;
    auto baseXML = factory->CreateFromFile(base);
    ASSERT_NE(baseXML, nullptr);
    baseAlone.Document().LoadXMLDocument(*baseXML, "base");
    // Position start - 1 holds the paragraph mark before the added heading. The range stops short
    // of it and covers the base's text alone.
    EXPECT_EQ(Formats(target.Text(), 0, start - 1), Formats(baseAlone.Text(), 0, start - 1));
}

} // namespace

// The copy's boards keep their own ids while the files are read into it, so the copy and the
// scripts it was made from never share a board.
TEST_F(SVFileCombinerTest, TheCopysBoardsKeepTheirOwnIds)
{
    const PlotwallKind plotwall;
    const auto boardOf = [](const CombineDocument& document) {
        return document.Document().GetScript()->GetBoard(1, 0);
    };
    std::vector<std::string> paths;
    std::vector<SVUUID> fileIds;
    for (const char* place : {"HALL", "YARD"}) {
        CombineDocument document(Scenes(place, 1));
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening",
                                                             document.Document().GetScript());
        const std::shared_ptr<SVDisplayBoard> board = boardOf(document);
        // Checks the type before the static_cast below, which would be undefined on another kind
        // of board.
        ASSERT_TRUE(std::dynamic_pointer_cast<SVBeatDisplayBoard>(board));
        auto& beats = static_cast<SVBeatDisplayBoard&>(*board);
        ASSERT_FALSE(beats.CreateItemInRect({100, 100, 240, 100}, SVItemType::Beat, SVUUID::Generate()).is_nil());
        // Noted before the save, as this id goes into the file and must not turn up in the copy.
        fileIds.push_back(board->GetID());
        paths.push_back(folder.File(std::string(place) + ".svx"));
        document.Save(paths.back());
    }
    // If the ids were equal, the search for both at the end would prove no more than the search
    // for one.
    ASSERT_NE(fileIds[0], fileIds[1]);

    CombineDocument target;
    SVScript& script = *target.Document().GetScript();
    const std::shared_ptr<SVDisplayBoard> board = boardOf(target);
    ASSERT_TRUE(board);
    const SVUUID own = board->GetID();
    CombineFiles(target, paths);
    // The copy must still hold the very same board object, with its id unchanged and still found
    // under it. A board replaced by one from a file would fail here even if it carried the old id.
    EXPECT_EQ(boardOf(target), board);
    EXPECT_EQ(board->GetID(), own);
    EXPECT_EQ(script.FindBoard(own), board);
    for (const SVUUID& id : fileIds)
        EXPECT_FALSE(script.FindBoard(id));
    // Files opened later adopt their ids again.
    EXPECT_TRUE(script.AdoptsBoardIds());
}
