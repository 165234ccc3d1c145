/*
 * Loads rich-text files, saves them, loads the result again and compares characters, formats,
 * runs, layout and written bytes. Text enters a document through SVTextXMLDocument or through
 * editing calls and leaves it through SaveToString; the helpers copy what the galley records hold
 * into plain values that can be compared later. Two subclasses of the document class push a save
 * or a load onto its other route, so that the usual route can be held against it. Identifiers and
 * save times are masked wherever two saves may differ in them.
 */
#include "model/documents/DocumentsTestSupport.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "galley/support/GalleyDocumentCheck.h"
#include "galley/records/gal_engine.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/text/SVTemporaryGalleyText.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/xml/SVPugiXMLFactory.h"
#include "model/xml/paragraphs/SVXMLText.h"
#include "model/xml/writing/SVXMLStreamWriter.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Identities differ from one save to the next; everything else must not.
std::string WithoutIdentities(const std::string& text) {
    // Matches the 8-4-4-4-12 hexadecimal form in either letter case. Each match becomes the same
    // word, so the result no longer tells whether two places that shared an identifier still share
    // it.
    static const std::regex uuid("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");
    static const std::regex time("DateTime=\"[^\"]*\"");
    return std::regex_replace(std::regex_replace(text, uuid, "UUID"), time, "DateTime=\"T\"");
}

// Where the lines and pages of a text fall: the line number of every paragraph start and of
// every 50th character, the line count and the page count, laid out from scratch when asked.
struct RoundTripLayout {
    // Holds line numbers without the positions they were taken at, so two lists can be compared
    // only when both texts have the same length and the same paragraph breaks.
    std::vector<long long> lines;
    long long lineCount = 0;
    int pages = 0;
    // Being defaulted, it takes in any field added to the struct later.
    bool operator==(const RoundTripLayout&) const = default;

    // With cold set, the whole text is marked invalid before the lines are built, so lines kept
    // from loading or editing can't supply the answer. Without it, the build starts from whatever
    // state the text is in when the call is made.
    static RoundTripLayout Of(SVRTText& text, bool cold) {
        RoundTripLayout layout;
        const memory_ref doc = text.GetGalleyRef();
        {
            // The lock ends with this block, before the calls below that work from the reference
            // itself.
            const gal_locked<galley_rec> record(doc);
            if (cold)
                gal_invalidate_range(doc, 0, record->text_size);
            gal_build_all_lines(record.get());
        }
        const int size = text.GetTextSize();
        // The end position is included so that an empty last paragraph counts too. For "ab\rcd",
        // of size 5, numbers are taken at 0 (a multiple of 50) and at 3 (just after the break).
        for (int at = 0; at <= size; ++at) {
            if (at % 50 == 0 || (at > 0 && text.GetCharacterAt(at - 1) == u'\r'))
                layout.lines.push_back(gal_line_number(doc, at, false));
        }
        layout.lineCount = gal_line_count(doc);
        layout.pages = text.CountPages(1);
        return layout;
    }
};

class SVTextXMLDocumentRoundTripTest : public GalleyEngineFixture {
protected:
    SVScopedDialogFactory<> dialogs;
};

TEST_F(SVTextXMLDocumentRoundTripTest, ARichTextFileReadsAndWritesBackAlike) {
    PlatformRTDocument first;
    auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromFile(DocumentFixturePath("text-v6.svx"));
    ASSERT_NE(xml, nullptr);
    first.Document().LoadXMLDocument(*xml, "text-v6.svx");
    const std::string chars = first.Document().GetText().ImpGetText(SVRangeSpec(0, first.Document().GetText().GetTextSize()), 0, 0, 0, 0);
    EXPECT_NE(chars.find("The first paragraph of a rich text."), std::string::npos);
    EXPECT_NE(chars.find("Bold and centred with a plain tail."), std::string::npos);
    // Loading has just filled the text, yet the document must still count as unchanged.
    EXPECT_FALSE(first.Document().IsModified());

    SVTextXMLDocument saveFirst(first.Document());
    const std::string written = saveFirst.SaveToString();

    PlatformRTDocument second;
    auto again = SVXMLDocumentFactory::GetInstance()->CreateFromString(written);
    ASSERT_NE(again, nullptr);
    second.Document().LoadXMLDocument(*again, "again");
    SVTextXMLDocument saveSecond(second.Document());
    const std::string rewritten = saveSecond.SaveToString();

    // The characters are compared below as well as the files, because something lost in both saves
    // alike would leave the two files equal.
    EXPECT_EQ(WithoutIdentities(rewritten), WithoutIdentities(written));
    EXPECT_EQ(second.Document().GetText().ImpGetText(SVRangeSpec(0, second.Document().GetText().GetTextSize()), 0, 0, 0, 0), chars);
    // The names are searched for without a closing bracket, so a node is found with or without
    // attributes.
    for (const char* node : {"<Content", "<PageLayout", "<TextState", "<DocumentRef"})
        EXPECT_NE(written.find(node), std::string::npos) << node;
}

TEST_F(SVTextXMLDocumentRoundTripTest, ARichFileIsWrittenAsItAlwaysWas) {
    // The bytes a file of headings, runs, indents, tab stops, colours and empty paragraphs is
    // written as, kept beside it; only the save time may differ.
    PlatformRTDocument document;
    auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromFile(DocumentFixturePath("text-v6-rich.svx"));
    ASSERT_NE(xml, nullptr);
    document.Document().LoadXMLDocument(*xml, "text-v6-rich.svx");
    // Identifiers are not masked here, so any that are written must match the kept file too. That
    // file is compared as it stands, so a save time in it must already read DateTime="T".
    static const std::regex time("DateTime=\"[^\"]*\"");
    const std::string written = std::regex_replace(SVTextXMLDocument(document.Document()).SaveToString(), time, "DateTime=\"T\"");
    EXPECT_EQ(written, ReadDocumentBytes(DocumentFixturePath("text-v6-rich-written.svx")));
}

// A document class whose save reads back what it wrote: streamed, its first step gives up, and
// the save runs again over a tree.
class ReadingBackTextXMLDocument : public SVTextXMLDocument {
public:
    using SVTextXMLDocument::SVTextXMLDocument;
    // Asking for a first child is the step a streaming writer can't serve, so the first call is
    // abandoned there and a second one runs over a tree. Over the tree, MoveToParent undoes the
    // move, and the inherited save starts from the node it expects.
    void SaveDocument() override {
        ++saves;
        // Once true it stays true: the first call sets it, and the second, where the cast gives
        // null, must not clear it.
        streamed = streamed || dynamic_cast<SVXMLStreamWriter*>(&GetXML()) != nullptr;
        if (GetXML().MoveToFirstChild())
            GetXML().MoveToParent();
        SVTextXMLDocument::SaveDocument();
    }
    int saves = 0;
    bool streamed = false;
};

TEST_F(SVTextXMLDocumentRoundTripTest, AStreamedSaveWritesTheBytesOfASaveOverATree) {
    PlatformRTDocument document;
    auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromFile(DocumentFixturePath("text-v6-rich.svx"));
    ASSERT_NE(xml, nullptr);
    document.Document().LoadXMLDocument(*xml, "text-v6-rich.svx");
    static const std::regex time("DateTime=\"[^\"]*\"");

    ReadingBackTextXMLDocument overTree(document.Document());
    const std::string treeBytes = std::regex_replace(overTree.SaveToString(), time, "DateTime=\"T\"");
    // These two checks prove that the detour was taken: one streamed attempt and one over the tree
    // make 2. Without them the comparison below could be between two streamed saves.
    EXPECT_TRUE(overTree.streamed);
    EXPECT_EQ(overTree.saves, 2);
    const std::string streamedBytes =
        std::regex_replace(SVTextXMLDocument(document.Document()).SaveToString(), time, "DateTime=\"T\"");
    EXPECT_EQ(streamedBytes, treeBytes);
    // The kept file is checked as well, since both routes could change together and still agree
    // with each other.
    EXPECT_EQ(streamedBytes, ReadDocumentBytes(DocumentFixturePath("text-v6-rich-written.svx")));
}

TEST_F(SVTextXMLDocumentRoundTripTest, ALoadedTextIsLaidOutAsTheSameTextLaidOutFromScratch) {
    // Some pages of headings and body paragraphs in page view, each paragraph with its own
    // identifier once read back.
    PlatformRTDocument first;
    SVRTText& source = first.Document().GetRichText();
    source.SetPageView();
    std::string chars;
    std::vector<std::pair<int, int>> headings;
    // Gives 12 headings and 48 body paragraphs, whose leading runs of one letter are 40, 130, 220
    // and 310 long. The first heading covers 0 to 10; its four bodies take 700 letters and 4 times
    // 28 further characters, so the second heading starts at 822. Byte counts serve as text
    // positions because all of it is ASCII.
    for (int chapter = 0; chapter < 12; ++chapter) {
        const std::string heading = "Chapter " + std::to_string(chapter + 1) + "\r";
        headings.emplace_back(int(chars.size()), int(chars.size() + heading.size()));
        chars += heading;
        for (int paragraph = 0; paragraph < 4; ++paragraph)
            chars += std::string(size_t(40 + 90 * paragraph), char('a' + paragraph)) + " and a few words to wrap on\r";
    }
    source.SetText(chars, SVRangeSpec(0, 0), false, false);
    SVFontDesc body = SVFontDesc::OnlyName("DejaVu Serif");
    body.SetSize(12);
    // The body font goes over the whole text before the headings get theirs; the other way round,
    // its size 12 would replace their 16.
    source.SetFontDesc(body, SVRangeSpec(0, source.GetTextSize()), false);
    SVFontDesc bold = SVFontDesc::StylesOn(SVFontSpec::kBold);
    bold.SetSize(16);
    SVParagraphDesc centred = SVParagraphDesc::OnlySpaceBefore(18);
    centred.SetAlignment(1);
    for (const auto& [start, end] : headings) {
        source.SetFontDesc(bold, SVRangeSpec(start, end), false);
        source.SetParagraphDesc(centred, SVRangeSpec(start, end));
    }
    const std::string written = SVTextXMLDocument(first.Document()).SaveToString();

    PlatformRTDocument second;
    SVRTText& loaded = second.Document().GetRichText();
    // Set before loading, so that both texts are laid out in the same view; line and page numbers
    // could not be compared otherwise.
    loaded.SetPageView();
    auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(written);
    ASSERT_NE(xml, nullptr);
    second.Document().LoadXMLDocument(*xml, "layout");
    ASSERT_EQ(loaded.GetTextSize(), source.GetTextSize());

    // This has to be measured before the cold pass over the same text below, which throws away the
    // layout that loading left. The source and the loaded text are then each laid out from scratch
    // and must both agree with it.
    const RoundTripLayout asLoaded = RoundTripLayout::Of(loaded, false);
    // With a single page, the comparison would say nothing about where pages break.
    EXPECT_GT(asLoaded.pages, 1);
    EXPECT_EQ(asLoaded, RoundTripLayout::Of(source, true));
    EXPECT_EQ(asLoaded, RoundTripLayout::Of(loaded, true));
}

TEST_F(SVTextXMLDocumentRoundTripTest, AppendedContentFollowsTheTextAndReadsNoOtherNode) {
    PlatformRTDocument source;
    source.Document().GetRichText().SetText("Three\rFour", SVRangeSpec(0, 0), false, false);
    // Differs from the 72 expected of the target at the end, so a page layout read by mistake
    // would show.
    source.Document().GetRichText().SetTopMargin(144);
    const std::string written = SVTextXMLDocument(source.Document()).SaveToString();

    PlatformRTDocument target;
    SVRTText& text = target.Document().GetRichText();
    text.SetText("One\rTwo", SVRangeSpec(0, 0), false, false);
    auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(written);
    ASSERT_NE(xml, nullptr);
    auto* rich = dynamic_cast<SVTextXMLDocument*>(xml.get());
    ASSERT_NE(rich, nullptr);
    // Appending needs a document to append to: without one the call must throw, and the same
    // object must still work once it has been given one.
    EXPECT_ANY_THROW(rich->AppendContent());
    rich->SetDocument(&target.Document());
    rich->AppendContent();

    // The appended content starts in a paragraph of its own: 7 characters, one break and 10
    // characters make 18, though neither text had a break at its end.
    EXPECT_EQ(text.ImpGetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0), "One\rTwo\rThree\rFour");
    // The page layout of the appended file is not read; its document reference is.
    EXPECT_EQ(text.GetStoredTopMargin(), 72);
    EXPECT_EQ(target.Document().GetCurrentReference().uuid, source.Document().GetCurrentReference().uuid);
}

TEST_F(SVTextXMLDocumentRoundTripTest, AHundredAndTwentyPageTextComesBackCharacterForCharacter) {
    // Chapters of headings and body paragraphs with tabs, non-ASCII letters, empty paragraphs
    // and a break at the very end, filling about 120 pages.
    PlatformRTDocument first;
    SVRTText& source = first.Document().GetRichText();
    source.SetPageView();
    // UTF-8 is spelled out in hexadecimal escapes. Such an escape takes in every hexadecimal digit
    // after it, so a letter from a to f must not follow one directly within the same literal.
    static const char* const kBody[] = {
        "The harbour had been quiet since the storm, and the boats sat high on the shingle with their "
        "nets folded over the gunwales like sleeping birds; nobody remembered a winter so long.",
        "Caf\xC3\xA9 au lait,\tna\xC3\xAFve r\xC3\xA9sum\xC3\xA9s and \xE2\x80\x9Cquoted\xE2\x80\x9D words "
        "\xE2\x80\x94 every morning the count came out a little different.",
        "",
        "By the end of March the letters had stopped, and the postmaster found himself climbing the "
        "lane with a basket of eggs and no idea at all of what he meant to say to her.",
    };
    std::string chars;
    std::vector<std::pair<int, int>> headings;
    // Counts UTF-16 units, the measure of text positions, while chars.size() counts bytes. Bytes
    // of the form 10xxxxxx continue a character and are skipped: C3 A9 adds 1, and E2 80 94 adds 1
    // as well.
    int length = 0;
    for (int chapter = 0; chapter < 435; ++chapter) {
        const std::string heading = "Chapter " + std::to_string(chapter + 1) + "\r";
        headings.emplace_back(length, length + int(heading.size()));
        chars += heading;
        length += int(heading.size());
        for (int paragraph = 0; paragraph < 6; ++paragraph) {
            // The starting entry shifts with the chapter: chapter 0 takes 0, 1, 2, 3, 0, 1 and
            // chapter 1 takes 1, 2, 3, 0, 1, 2. Entry 2 is the empty paragraph, so its place moves
            // from chapter to chapter.
            const std::string body = std::string(kBody[(chapter + paragraph) % 4]) + "\r";
            chars += body;
            // UTF-16 units: every character of the text lies in the basic plane.
            for (const char byte : body)
                length += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
        }
    }
    source.BeginUpdate();
    source.SetText(chars, SVRangeSpec(0, 0), false, false);
    SVFontDesc body = SVFontDesc::OnlyName("DejaVu Serif");
    body.SetSize(12);
    source.SetFontDesc(body, SVRangeSpec(0, source.GetTextSize()), false);
    SVFontDesc bold = SVFontDesc::StylesOn(SVFontSpec::kBold);
    bold.SetSize(16);
    SVParagraphDesc centred = SVParagraphDesc::OnlySpaceBefore(18);
    centred.SetAlignment(1);
    // Stops the test if the count above is off, because the heading ranges come from it and would
    // format the wrong characters.
    ASSERT_EQ(length, source.GetTextSize());
    for (const auto& [start, end] : headings) {
        source.SetFontDesc(bold, SVRangeSpec(start, end), false);
        source.SetParagraphDesc(centred, SVRangeSpec(start, end));
    }
    // Closes the update opened before SetText, so the save below reads a text whose edits are
    // finished.
    source.EndUpdate(0);

    const std::string written = SVTextXMLDocument(first.Document()).SaveToString();
    PlatformRTDocument second;
    SVRTText& loaded = second.Document().GetRichText();
    loaded.SetPageView();
    auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(written);
    ASSERT_NE(xml, nullptr);
    second.Document().LoadXMLDocument(*xml, "book");

    ASSERT_EQ(loaded.GetTextSize(), source.GetTextSize());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both whole texts.
    EXPECT_TRUE(loaded.ImpGetText(SVRangeSpec(0, loaded.GetTextSize()), 0, 0, 0, 0)
                == source.ImpGetText(SVRangeSpec(0, source.GetTextSize()), 0, 0, 0, 0));
    const int pages = loaded.CountPages(1);
    // A range rather than one number leaves room for small differences in line breaking, while a
    // text that lost a large part of itself would still fall outside it.
    EXPECT_GE(pages, 110);
    EXPECT_LE(pages, 135);
    // Written again, the loaded text gives the same file but for its identities.
    EXPECT_TRUE(WithoutIdentities(SVTextXMLDocument(second.Document()).SaveToString()) == WithoutIdentities(written));
}

// What a text is made of: its characters, each paragraph's engine format and tab stops, and
// each style run's range and character format.
struct TextMakeUp {
    std::string chars;
    // One entry for each paragraph start, in text order, and so in step with tabStops. The bytes
    // are copied out, so they stay usable after the document is unlocked or changed.
    std::vector<std::vector<unsigned char>> paragraphFormats;
    std::vector<std::vector<std::pair<int, int>>> tabStops;
    // Entry i of fonts belongs to the range in entry i here.
    std::vector<std::pair<int, int>> runs;
    std::vector<SVFontDesc> fonts;

    static TextMakeUp Of(SVRTText& text) {
        TextMakeUp made;
        const int size = text.GetTextSize();
        made.chars = text.ImpGetText(SVRangeSpec(0, size), 0, 0, 0, 0);
        const memory_ref doc = text.GetGalleyRef();
        for (int at = 0; at <= size; ++at) {
            // Lets through position 0 and every position just after a break. With the end position
            // included, an empty last paragraph gets its entry too.
            if (at > 0 && text.GetCharacterAt(at - 1) != u'\r')
                continue;
            const gal_locked<galley_rec> record(doc);
            // The format is found in two steps: the paragraph run covering the position gives an
            // index, and that index picks the record in the table of paragraph formats.
            const style_run* run = gal_find_run(record->par_runs, at, nullptr);
            const auto* par = static_cast<const unsigned char*>(gal_get_memory_record(record->pars, run->index, false));
            made.paragraphFormats.emplace_back(par, par + gal_par_format_bytes);
            std::vector<std::pair<int, int>> stops;
            for (const SVTabStop& stop : text.GetTabStops(SVRangeSpec(at)))
                stops.emplace_back(stop.GetPosition(), stop.GetKind());
            made.tabStops.push_back(stops);
        }
        SVStyleWalker walker(text, SVRangeSpec(0, size));
        while (const SVStyleRun* run = walker.Next())
            made.runs.emplace_back(run->GetRange().start, run->GetRange().end);
        for (const auto& [start, end] : made.runs)
            made.fonts.push_back(text.GetFontDesc(SVRangeSpec(start, end)));
        return made;
    }
};

TEST_F(SVTextXMLDocumentRoundTripTest, ALoadedTextHasTheParagraphsAndRunsOfTheTextItWasSavedFrom) {
    // Built by edits: a heading, an empty paragraph, indents and a tab stop, a paragraph of three
    // runs, an empty paragraph between two of the same format, and an empty last paragraph with a
    // format of its own. Every paragraph has its identity, so that the file carries all of it.
    PlatformRTDocument first;
    SVRTText& source = first.Document().GetRichText();
    // The paragraphs start at 0, 6, 7, 32, 49, 54, 55, 60 and 65. The last is empty and lies at
    // the text's end, as the two bytes of the accented letter make one character. The fixed ranges
    // below depend on these positions, so changing a word here means changing them too.
    source.SetText("Title\r\rBody\twith a tab and caf\xC3\xA9\rPlain bold plain\rSame\r\rSame\rLast\r",
                   SVRangeSpec(0, 0), false, false);
    SVFontDesc body = SVFontDesc::OnlyName("DejaVu Serif");
    body.SetSize(12);
    source.SetFontDesc(body, SVRangeSpec(0, source.GetTextSize()), false);
    SVFontDesc bold = SVFontDesc::StylesOn(SVFontSpec::kBold);
    bold.SetSize(16);
    source.SetFontDesc(bold, SVRangeSpec(0, 5), false);
    // Covers the word "bold" of the paragraph starting at 32, which splits that paragraph into
    // three runs.
    source.SetFontDesc(bold, SVRangeSpec(38, 42), false);
    SVParagraphDesc centred = SVParagraphDesc::OnlySpaceBefore(18);
    centred.SetAlignment(1);
    source.SetParagraphDesc(centred, SVRangeSpec(0, 5));
    source.SetParagraphDesc(SVParagraphDesc::OnlyIndents(18, 36, 0), SVRangeSpec(7, 8));
    source.SetTabStop(SVTabStop(144, 1, true), SVRangeSpec(7, 8));
    // An empty range at the text's end reaches the empty last paragraph, which has no characters
    // to select.
    source.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(2), SVRangeSpec(source.GetTextSize()));
    // The size doesn't change in this loop, since just the formats are edited. Each paragraph gets
    // a different identifier, so even the paragraphs that look alike end up with formats of their
    // own.
    for (int at = 0; at <= source.GetTextSize(); ++at) {
        if (at > 0 && source.GetCharacterAt(at - 1) != u'\r')
            continue;
        SVParagraphDesc identity;
        identity.SetIdentifier(SVUUID::Generate());
        source.SetParagraphDesc(identity, SVRangeSpec(at));
    }
    const TextMakeUp built = TextMakeUp::Of(source);
    ASSERT_EQ(built.paragraphFormats.size(), 9u);
    // The heading, the text up to 38, the bold word and the rest make at least four runs.
    ASSERT_GE(built.runs.size(), 4u);
    const std::string written = SVTextXMLDocument(first.Document()).SaveToString();

    // Read into an empty text (appended at the end), and through the editing calls: a linked
    // text makes each call an edit that the linked text repeats.
    PlatformRTDocument second;
    auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(written);
    ASSERT_NE(xml, nullptr);
    second.Document().LoadXMLDocument(*xml, "made");
    SVRTText& loaded = second.Document().GetRichText();
    EXPECT_GALLEY_DOCUMENT_SOUND(loaded.GetGalleyRef());
    PlatformRTDocument third;
    SVRTText& edited = third.Document().GetRichText();
    // Has to be linked before the load and unlinked after it, so that the whole load takes the
    // editing route and the checks below look at the text alone.
    edited.SetLinkedText(std::make_shared<SVTemporaryGalleyText>());
    auto again = SVXMLDocumentFactory::GetInstance()->CreateFromString(written);
    ASSERT_NE(again, nullptr);
    third.Document().LoadXMLDocument(*again, "edited");
    edited.SetLinkedText(nullptr);

    const TextMakeUp read = TextMakeUp::Of(loaded);
    const TextMakeUp byEdits = TextMakeUp::Of(edited);
    // Characters, tab stops, runs and fonts are held against the text that was built; the raw
    // paragraph formats are compared between the two loads.
    EXPECT_EQ(read.chars, built.chars);
    EXPECT_EQ(read.tabStops, built.tabStops);
    EXPECT_EQ(read.runs, built.runs);
    EXPECT_TRUE(read.fonts == built.fonts);
    EXPECT_EQ(read.chars, byEdits.chars);
    // Stops here on a different count, because the loop below uses one index for both lists.
    ASSERT_EQ(read.paragraphFormats.size(), byEdits.paragraphFormats.size());
    for (std::size_t i = 0; i < read.paragraphFormats.size(); ++i)
        EXPECT_TRUE(read.paragraphFormats[i] == byEdits.paragraphFormats[i]) << "paragraph " << i;
    EXPECT_EQ(read.tabStops, byEdits.tabStops);
    EXPECT_EQ(read.runs, byEdits.runs);
    EXPECT_TRUE(read.fonts == byEdits.fonts);
    EXPECT_FALSE(second.Document().IsModified());
    // The caret is where the insertions leave it.
    EXPECT_EQ(loaded.GetSelectionRange(), edited.GetSelectionRange());
}

// A rich-text file whose paragraph list appends each run alone.
class RunByRunTextXMLDocument : public SVTextXMLDocument {
public:
    using SVTextXMLDocument::SVTextXMLDocument;
    // The inherited text object is kept and just its staging of runs is turned off, so the two
    // loads being compared differ in that setting alone.
    std::unique_ptr<SVXMLText> CreateXMLText() override {
        std::unique_ptr<SVXMLText> text = SVTextXMLDocument::CreateXMLText();
        text->SetStagingRuns(false);
        return text;
    }
};

// Runs that carry only some attributes, so that what a run gets depends on the format it starts
// from: a size after a bold run, a style after a sized one, plain runs between and runs that come
// again.
const char* const kRunByRunText = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Text" Template="No" Version="6">
  <Content>
    <Paragraph>
      <Text>Start </Text>
      <Text Style="Bold">bold</Text>
      <Text Size="18">sized</Text>
      <Text> tail </Text>
      <Text Style="Italic">slanted</Text>
      <Text Size="18">sized again</Text>
      <Text Style="Bold">bold again</Text>
      <Text>.</Text>
    </Paragraph>
    <Paragraph Alignment="Center">
      <Text Font="DejaVu Serif">Serif </Text>
      <Text Color="#FFFF00000000">red</Text>
      <Text Font="DejaVu Serif" Size="10"> small</Text>
      <Text>, and </Text>
      <Text Style="Bold">bold</Text>
      <Text> again</Text>
    </Paragraph>
  </Content>
</Scrivora>
)";

// The text's paragraph and character format runs with the bytes of their formats (a paragraph's
// identity, new at each read of a file without identities, given as the number of the first run
// that carries it), the caret and the typing format.
std::vector<std::string> RunByRunFormats(SVRTText& text) {
    std::vector<std::string> lines;
    std::map<std::string, std::size_t> identities;
    // Held to the end of the function, because the loops work on pointers straight into the
    // document's records.
    const gal_locked<galley_rec> doc(text.GetGalleyRef());
    // Stops one entry short of the array's size, so its last entry is not listed; the style runs
    // below are treated the same way.
    for (std::int64_t i = 0; i + 1 < gal_get_memory_size(doc->par_runs); ++i) {
        const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->par_runs, i, false));
        // A copy, so that clearing the identity below leaves the document's own record untouched.
        par_info format = *static_cast<const par_info*>(gal_get_memory_record(doc->pars, run->index, false));
        const std::string identity(reinterpret_cast<const char*>(format.par_values8), sizeof(format.par_values8));
        // A new identity gets the number of those seen before it, and a known one keeps its first:
        // identities A, B, A come out as 0, 1, 0. Two reads with different identities therefore
        // still agree if they share them in the same pattern.
        const std::size_t first = identities.emplace(identity, identities.size()).first->second;
        std::memset(format.par_values8, 0, sizeof(format.par_values8));
        // Takes the bytes in front of par_maintenance and leaves out what follows. The length is
        // passed along because the bytes may contain zeros, which would otherwise end the string
        // early.
        lines.push_back("P " + std::to_string(run->offset) + " #" + std::to_string(first) + " " +
                        std::string(reinterpret_cast<const char*>(&format), offsetof(par_info, par_maintenance)));
    }
    for (std::int64_t i = 0; i + 1 < gal_get_memory_size(doc->style_runs); ++i) {
        const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, i, false));
        const auto* format = static_cast<const char*>(gal_get_memory_record(doc->styles, run->index, false));
        // The run's index into the styles table is left out and the format's bytes are listed
        // instead, so the order of that table doesn't matter for the runs.
        lines.push_back("S " + std::to_string(run->offset) + " " + std::string(format, offsetof(style_info, maintenance)));
    }
    const auto* points = static_cast<const t_select*>(gal_get_memory_record(doc->selection, 0, false));
    lines.push_back("caret " + std::to_string(points[0].offset) + "-" + std::to_string(points[1].offset));
    // Here the index is listed along with the format, so the typing format must also sit at the
    // same place in both tables.
    lines.push_back("typing " + std::to_string(doc->insert_style) + " " +
                    std::string(static_cast<const char*>(gal_get_memory_record(doc->styles, doc->insert_style, false)),
                                offsetof(style_info, maintenance)));
    return lines;
}

TEST_F(SVTextXMLDocumentRoundTripTest, RunsThatGoInTogetherGiveWhatRunsAppendedOneByOneGive) {
    std::vector<std::pair<std::string, std::string>> files{{"partial runs", kRunByRunText}};
    for (const char* name : {"text-v5.svx", "text-v6.svx", "text-v6-rich.svx", "text-v6-rich-written.svx"})
        files.emplace_back(name, ReadDocumentBytes(DocumentFixturePath(name)));
    for (const auto& [name, bytes] : files) {
        PlatformRTDocument together;
        auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
        ASSERT_NE(xml, nullptr) << name;
        together.Document().LoadXMLDocument(*xml, name);
        PlatformRTDocument alone;
        // The tree is parsed here by hand because the subclass has to be built over it, whereas
        // the factory picks the document class itself.
        std::shared_ptr<SVXML> tree = SVPugiXMLFactory().CreateXML();
        ASSERT_TRUE(tree->ParseText(bytes)) << name;
        RunByRunTextXMLDocument oneByOne(tree);
        alone.Document().LoadXMLDocument(oneByOne, name);
        EXPECT_EQ(RunByRunFormats(together.Document().GetRichText()), RunByRunFormats(alone.Document().GetRichText()))
            << name;
        // Checks what a reader of the saved file would see, next to the engine's own records
        // compared above.
        EXPECT_EQ(WithoutIdentities(SVTextXMLDocument(together.Document()).SaveToString()),
                  WithoutIdentities(SVTextXMLDocument(alone.Document()).SaveToString()))
            << name;
    }
}

// A text document without a window lays its text out on its paper all the same: a right indent
// read from a file without page layout, or given to a new document's paragraph, is written back
// where it was, and reads back there.
TEST_F(SVTextXMLDocumentRoundTripTest, AWindowlessTextKeepsItsRightIndents) {
    const std::string file = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Text" Template="No" Version="6">
  <Content>
    <Paragraph Alignment="Left" LeftIndent="1.00" RightIndent="6.00"><Text>Indented.</Text></Paragraph>
  </Content>
</Scrivora>
)";
    PlatformRTDocument read;
    auto xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(file);
    ASSERT_NE(xml, nullptr);
    read.Document().LoadXMLDocument(*xml, "indented.svx");

    PlatformRTDocument fresh;
    SVRTText& text = fresh.Document().GetRichText();
    text.SetText("Indented.", SVRangeSpec(0, 0), false, false);
    // 432 is the 6.00 of the file at 72 to the unit, and the left indent of 72 is its 1.00, so
    // both documents should hold the same indents.
    SVParagraphDesc indents = SVParagraphDesc::OnlyRightIndent(432);
    indents.SetLeftIndent(72);
    // The description was made for a right indent alone, so the left one has to be marked valid as
    // well as given a value.
    indents.SetLeftIndentValid(true);
    text.SetParagraphDesc(indents, SVRangeSpec(0));

    for (PlatformRTDocument* document : {&read, &fresh}) {
        SCOPED_TRACE(document == &read ? "read" : "new");
        EXPECT_EQ(document->Document().GetRichText().GetParagraphDesc(SVRangeSpec(0)).GetRightIndent(), 432);
        const std::string written = SVTextXMLDocument(document->Document()).SaveToString();
        // Searched as one string, so both indents must be written with two decimals, side by side
        // and in this order.
        EXPECT_NE(written.find(R"(LeftIndent="1.00" RightIndent="6.00")"), std::string::npos) << written;
        PlatformRTDocument again;
        auto reread = SVXMLDocumentFactory::GetInstance()->CreateFromString(written);
        ASSERT_NE(reread, nullptr);
        again.Document().LoadXMLDocument(*reread, "again");
        EXPECT_EQ(again.Document().GetRichText().GetParagraphDesc(SVRangeSpec(0)).GetRightIndent(), 432);
    }
}

} // namespace
