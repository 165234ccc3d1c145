/*
 * Copies ranges of galley texts into scraps and pastes them back, then compares the characters,
 * the returned range, the formats and the paragraph styles with what is expected. Insert fills a
 * text, Copy takes a scrap from it, and the scrap enters a text either directly through ScrapPaste
 * or as a written block through ScrapMemoryPaste. Several tests build or damage that block by
 * hand, so they depend on the order in which a scrap is written: a length, then number, identity,
 * text, state, origin and source.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using wrappertest::Insert;
using wrappertest::TextOf;

// A text that records no undo.
class PlainText : public SVGalleyText {
public:
    SVUndoMgr* GetUndoMgr() const override { return nullptr; }
};

std::u16string Chars(const SVGalleyText& text) { return TextOf(text); }

// The end offset is exclusive, so 15 to 22 takes seven characters. CopyRangeToScrap fills the
// empty pointer it is handed, and the caller owns the result.
std::unique_ptr<SVGalleyScrapText> Copy(SVGalleyText& text, int start, int end)
{
    std::unique_ptr<SVGalleyScrapText> scrap;
    text.CopyRangeToScrap(scrap, SVRangeSpec(start, end), 1);
    return scrap;
}

// The scrap as the clipboard holds it: a block with the scrap written as an object.
SVMemObject ClipboardForm(const SVGalleyScrapText& scrap)
{
    SVMemObject block(0, 256);
    SVOStream out(block);
    // WriteObject puts a four-byte length, which does not count itself, ahead of the scrap's own
    // bytes; the tests that cut or patch a block rely on that.
    out.WriteObject(scrap);
    return block;
}

class SVGalleyTextScrapsTest : public GalleyEngineFixture {
protected:
    // Paragraph style n, bold for style 2, defined in the text.
    static void Define(SVGalleyText& text, int n)
    {
        SVParagraphSpec paragraph(SVStyleSheetID(n, n, true), 0, 36 * n, 450, 0, 0, 0, false, 0);
        SVFontSpec font = SVFontSpec::DefaultGuiFont();
        font.SetStyle(n == 2 ? SVFontSpec::kBold : 0);
        text.DefineStyle(font, paragraph, false);
    }
    static int ParagraphStyleAt(const SVGalleyText& text, int offset)
    {
        return text.GetStyleSheetID(SVRangeSpec(offset)).GetParagraphStyleID();
    }

    // Google Test builds a new fixture object for each test, so both texts start out fresh. The
    // base class is constructed before these members and destroyed after them.
    PlainText source;
    PlainText target;
};

TEST_F(SVGalleyTextScrapsTest, ACopyHoldsTheRangeItsStateAndTheSourceIdentity)
{
    Insert(source, u"One two three.\rSecond.");
    const SVUUID identity = source.GetUUID();
    const auto scrap = Copy(source, 15, 22);
    ASSERT_NE(scrap, nullptr);
    ASSERT_NE(scrap->GetText(), nullptr);
    EXPECT_EQ(Chars(*scrap->GetText()), u"Second.");
    EXPECT_EQ(*scrap->GetUUID(), identity);
    EXPECT_EQ(source.GetUUID(), identity);
    EXPECT_TRUE(scrap->StartsAtParagraphStart());
    // No break follows the last paragraph: 15 + 7 is 22, the end of the text, which counts as a
    // paragraph end too.
    EXPECT_TRUE(scrap->EndsAtParagraphEnd());
    EXPECT_TRUE(scrap->WholeSentences());
    EXPECT_EQ(scrap->GetScrapNumber(), 1);
    EXPECT_EQ(Chars(source), u"One two three.\rSecond.");

    SVGalleyScrapText script;
    script.SetScrapNumber(SVFourCharCode(3));
    EXPECT_EQ(source.CreateScrap(&script)->GetScrapNumber(), 3);
    EXPECT_EQ(source.CreateScrap()->GetScrapNumber(), 1);
}

struct SpaceCase {
    const char16_t* copiedFrom;
    int start;
    int end;
    const char16_t* into;
    int at;
    const char16_t* result;
    // Reports a blank added in front only. Pasting "two" at 6 into "alpha beta" adds one behind,
    // and this stays false.
    bool leadingAdded;
};

class SVGalleyTextSmartSpacesTest : public SVGalleyTextScrapsTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(SVGalleyTextSmartSpacesTest, ACopiedWordGetsItsSeparatingBlanksBack)
{
    const SpaceCase& c = GetParam();
    Insert(source, c.copiedFrom);
    Insert(target, c.into);
    const auto scrap = Copy(source, c.start, c.end);
    const SVGenericRange<int> pasted = target.ScrapPaste(*scrap, SVRangeSpec(c.at), true, false);
    EXPECT_EQ(Chars(target), c.result);
    EXPECT_EQ(scrap->GetLeadingSpaceAdded(), c.leadingAdded);
    // Counts the added blanks with the pasted characters. In the first case 14 - 9 gives 5 for the
    // three letters of "two", so the range is 5 to 10 and the caret ends at 10.
    const int added = static_cast<int>(std::u16string(c.result).size() - std::u16string(c.into).size());
    EXPECT_EQ(pasted, (SVGenericRange<int>{c.at, c.at + added, false}));
    EXPECT_EQ(target.GetSelectionRange().start, c.at + added);
}

// In "one two three" 4 to 7 is the bare word and 3 to 8 takes both blanks along. In the last two
// cases "ne" was cut behind a letter and before a blank, so it gains a blank at its end only,
// while "tw" is the reverse.
INSTANTIATE_TEST_SUITE_P(
    Cases, SVGalleyTextSmartSpacesTest,
    ::testing::Values(
        // A whole word between two words.
        SpaceCase{u"one two three", 4, 7, u"alphabeta", 5, u"alpha two beta", true},
        // A blank already there on either side.
        SpaceCase{u"one two three", 4, 7, u"alpha beta", 6, u"alpha two beta", false},
        SpaceCase{u"one two three", 4, 7, u"alpha beta", 5, u"alpha two beta", true},
        // At the start and the end of the target.
        SpaceCase{u"one two three", 4, 7, u"beta", 0, u"two beta", false},
        SpaceCase{u"one two three", 4, 7, u"alpha", 5, u"alpha two", true},
        // Punctuation counts as a separator.
        SpaceCase{u"one two three", 4, 7, u"()", 1, u"(two)", false},
        // The scrap's own blank is enough.
        SpaceCase{u"one two three", 3, 8, u"alphabeta", 5, u"alpha two beta", false},
        // Part of a word: a blank only where the copy met a separator.
        SpaceCase{u"one two", 1, 3, u"alphabeta", 5, u"alphane beta", false},
        SpaceCase{u"one two", 4, 6, u"alphabeta", 5, u"alpha twbeta", true}));

TEST_F(SVGalleyTextScrapsTest, AParagraphCopiedWithinOneTextIsPastedWithAnIdentityOfItsOwn)
{
    Insert(source, u"First para.\rSecond para.\r");
    source.SetParagraphDesc(SVParagraphDesc::OnlyIdentifier(SVUUID()), SVRangeSpec(0));
    const auto scrap = Copy(source, 0, 12);
    EXPECT_FALSE(scrap->IsFragment());
    EXPECT_TRUE(scrap->EndsWithBreak());
    // The first paragraph with its break is 12 characters, so the copy goes in right behind the
    // original and takes 12 to 24.
    const SVGenericRange<int> pasted = source.ScrapPaste(*scrap, SVRangeSpec(12), true, false);
    EXPECT_EQ(Chars(source), u"First para.\rFirst para.\rSecond para.\r");
    EXPECT_EQ(pasted, (SVGenericRange<int>{12, 24, false}));
    const SVUUID original = source.GetParagraphDesc(SVRangeSpec(0)).GetIdentifier();
    const SVUUID copy = source.GetParagraphDesc(SVRangeSpec(12)).GetIdentifier();
    // Checked apart, because a copy that had lost its identifier would differ from the original as
    // well.
    EXPECT_FALSE(copy.is_nil());
    EXPECT_NE(copy, original);
}

TEST_F(SVGalleyTextScrapsTest, BetweenTextsTheFormatsAndParagraphStylesTravel)
{
    Define(source, 2);
    // Both texts need style 2, since a paste does not hand over a style the target lacks.
    Define(target, 2);
    Insert(source, u"plain\rstyled\rtail");
    source.SetStyleSheetID(SVStyleSheetID(2), SVRangeSpec(6, 13));
    source.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kItalic), SVRangeSpec(0, 2), false);
    Insert(target, u"Before\rAfter");

    const auto scrap = Copy(source, 0, 13);
    // Everything lands 7 further on: the italic of 0 to 2 at 7 to 9, and the styled paragraph from
    // 6 at 13.
    target.ScrapPaste(*scrap, SVRangeSpec(7), true, false);
    EXPECT_EQ(Chars(target), u"Before\rplain\rstyled\rAfter");
    EXPECT_EQ(ParagraphStyleAt(target, 0), 0);
    EXPECT_EQ(ParagraphStyleAt(target, 7), 0);
    EXPECT_EQ(ParagraphStyleAt(target, 13), 2);
    EXPECT_EQ(ParagraphStyleAt(target, 20), 0);
    EXPECT_TRUE(target.GetFontDesc(SVRangeSpec(7, 9)).HasStyles(SVFontSpec::kItalic));
    EXPECT_FALSE(target.GetFontDesc(SVRangeSpec(9, 12)).HasStyles(SVFontSpec::kItalic));
    EXPECT_EQ(Chars(source), u"plain\rstyled\rtail");
}

TEST_F(SVGalleyTextScrapsTest, APasteReplacesTheRangeAndSmartParagraphsKeepTheBreaksRight)
{
    struct Case {
        const char16_t* scrapText;
        int start;
        int end;
        bool smart;
        const char16_t* result;
    };
    // Replacing 0 to 4 removes the break of "abc", and a smart paste puts one back behind "xyz".
    // Replacing 0 to 3 leaves that break, so the scrap's own one is dropped. From 1 the range does
    // not begin at a paragraph start, and both breaks stay: "axyz", an empty paragraph, "def".
    for (const Case& c : {Case{u"xyz", 0, 4, true, u"xyz\rdef"}, Case{u"xyz", 0, 4, false, u"xyzdef"},
                          Case{u"xyz\r", 0, 3, true, u"xyz\rdef"}, Case{u"xyz\r", 0, 3, false, u"xyz\r\rdef"},
                          Case{u"xyz\r", 1, 3, true, u"axyz\r\rdef"}, Case{u"xyz", 1, 2, true, u"axyzc\rdef"}}) {
        // Copied from between letters, so that no blanks are added.
        PlainText from;
        std::u16string between(1, u'Q');
        between.append(c.scrapText).push_back(u'Q');
        Insert(from, between);
        PlainText into;
        Insert(into, u"abc\rdef");
        const auto scrap = Copy(from, 1, static_cast<int>(between.size()) - 1);
        into.ScrapPaste(*scrap, SVRangeSpec(c.start, c.end), c.smart, false);
        EXPECT_EQ(Chars(into), c.result) << c.start << "-" << c.end << " smart " << c.smart;
    }

    // The whole text replaced becomes the scrap's text, as a linked text is brought up to date.
    {
        PlainText from;
        Insert(from, u"new");
        PlainText into;
        Insert(into, u"old\r");
        const auto scrap = Copy(from, 0, 3);
        // The scrap has no break and the range took one, yet none is put back here, unlike the
        // first row above, where text follows the range and the last argument is false.
        into.ScrapPaste(*scrap, SVRangeSpec(0, 4), true, true);
        EXPECT_EQ(Chars(into), u"new");
    }

    // A scrap that may not move breaks keeps them where they are.
    PlainText from;
    Insert(from, u"QxyzQ");
    PlainText into;
    Insert(into, u"abc\rdef");
    const auto scrap = Copy(from, 1, 4);
    SVSmartCopyPasteState state = scrap->GetSmartState();
    // The state was copied into a local, so the change counts only after SetSmartState. The paste
    // still asks for smart handling; the scrap's flag alone keeps the removed break from being put
    // back.
    state.SmartParagraphs = false;
    scrap->SetSmartState(state);
    into.ScrapPaste(*scrap, SVRangeSpec(0, 4), true, false);
    EXPECT_EQ(Chars(into), u"xyzdef");
}

TEST_F(SVGalleyTextScrapsTest, AScrapWithoutATextPastesNothing)
{
    Insert(target, u"abc");
    SVGalleyScrapText empty;
    EXPECT_EQ(target.ScrapPaste(empty, SVRangeSpec(1), true, true).start, kUnresolvedRangeStart);
    EXPECT_EQ(Chars(target), u"abc");
}

TEST_F(SVGalleyTextScrapsTest, TheMemoryFormRoundTripsAndPastes)
{
    Define(source, 2);
    Define(target, 2);
    Insert(source, u"one\rtwo three\r");
    source.SetStyleSheetID(SVStyleSheetID(2), SVRangeSpec(4, 14));
    auto scrap = Copy(source, 4, 14);
    scrap->SetOrigin(0);
    scrap->SetSource(&source, {4, 14, false});
    const SVMemObject block = ClipboardForm(*scrap);

    // The block reads back into the same scrap.
    SVGalleyScrapText read;
    SVMemObject data(block);
    SVIStream in(data);
    in.ReadObject(read);
    EXPECT_EQ(*read.GetUUID(), source.GetUUID());
    EXPECT_EQ(read.GetSmartState(), scrap->GetSmartState());
    EXPECT_EQ(read.GetOrigin(), 0);
    EXPECT_TRUE(read.IsFromSource(source));
    EXPECT_EQ(read.GetSource().range, (SVGenericRange<int>{4, 14, false}));
    EXPECT_EQ(Chars(*read.GetText()), u"two three\r");

    Insert(target, u"head\r");
    const SVGenericRange<int> pasted = target.ScrapMemoryPaste(block, SVRangeSpec(5));
    EXPECT_EQ(Chars(target), u"head\rtwo three\r");
    EXPECT_EQ(pasted, (SVGenericRange<int>{5, 15, false}));
    EXPECT_EQ(ParagraphStyleAt(target, 5), 2);
    // The source never had bold set on its characters; it arrives through style 2, which Define
    // makes bold.
    EXPECT_TRUE(target.GetFontDesc(SVRangeSpec(5, 8)).HasStyles(SVFontSpec::kBold));

    // The block is not used up: it pastes again.
    target.ScrapMemoryPaste(block, SVRangeSpec(0));
    EXPECT_EQ(Chars(target), u"two three\rhead\rtwo three\r");
}

TEST_F(SVGalleyTextScrapsTest, ABlockEndingAfterTheOriginPastesWithoutASource)
{
    Insert(source, u"word");
    const auto scrap = Copy(source, 0, 4);
    SVMemObject block = ClipboardForm(*scrap);
    // Cut the source text and range, and make the object's length say so.
    const int cut = block.GetSize() - 16;
    block.SetSize(cut);
    // The prefix counts the bytes behind it, not its own four. Left at the old value it would
    // claim 16 bytes the block no longer has, which is an error and not a scrap without a source.
    const int length = cut - 4;
    const unsigned char prefix[4] = {static_cast<unsigned char>(length >> 24), static_cast<unsigned char>(length >> 16),
                                     static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(length)};
    std::memcpy(block.GetData(), prefix, 4);

    SVGalleyScrapText read;
    SVIStream in(block);
    in.ReadObject(read);
    EXPECT_EQ(read.GetSource().text, 0u);
    EXPECT_EQ(read.GetSource().range, SVGalleyScrapText::UnknownSourceRange());
    EXPECT_EQ(target.ScrapMemoryPaste(block, SVRangeSpec(0)), (SVGenericRange<int>{0, 4, false}));
    EXPECT_EQ(Chars(target), u"word");
}

// Writes a 32-bit big-endian value into the block.
void PutInt(SVMemObject& block, int at, std::int32_t value)
{
    // The highest byte goes first. The cast to unsigned gives a negative value its two's
    // complement pattern, so -5 is stored as FF FF FF FB.
    for (int i = 0; i < 4; ++i)
        block.GetData()[at + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (24 - 8 * i));
}

TEST_F(SVGalleyTextScrapsTest, ATruncatedOrCorruptedMemoryScrapIsAnErrorAndPastesNothing)
{
    Insert(source, u"copied text\r");
    const auto scrap = Copy(source, 0, 12);
    const SVMemObject good = ClipboardForm(*scrap);
    // The third 4 is the length of the identity string, at offset 8, and 36 is the length of a
    // UUID as text, so the text's length stands at 48.
    const int textLengthAt = 4 + 4 + 4 + 36; // object length, number, identity
    const int textLength = [&] {
        const unsigned char* b = good.GetData() + textLengthAt;
        return (int(b[0]) << 24) | (int(b[1]) << 16) | (int(b[2]) << 8) | int(b[3]);
    }();
    const int stateAt = textLengthAt + 4 + textLength;

    struct Damage {
        const char* what;
        std::function<void(SVMemObject&)> apply;
    };
    const Damage damages[] = {
        {"empty", [](SVMemObject& b) { b.SetSize(0); }},
        {"length cut", [](SVMemObject& b) { b.SetSize(2); }},
        {"cut inside the text", [&](SVMemObject& b) { b.SetSize(textLengthAt + 10); }},
        {"cut one byte short", [](SVMemObject& b) { b.SetSize(b.GetSize() - 1); }},
        {"consistent but ending before the state",
         [&](SVMemObject& b) {
             // The prefix is made to fit the shorter block, so the error must come from the state
             // that is no longer there.
             b.SetSize(stateAt);
             PutInt(b, 0, stateAt - 4);
         }},
        {"negative object length", [](SVMemObject& b) { PutInt(b, 0, -5); }},
        {"text length past the block", [&](SVMemObject& b) { PutInt(b, textLengthAt, 0x7fff0000); }},
        {"negative text length", [&](SVMemObject& b) { PutInt(b, textLengthAt, -7); }},
        {"identity length past the block", [](SVMemObject& b) { PutInt(b, 8, 0x10000000); }},
        {"text bytes that are no text",
         [&](SVMemObject& b) {
             // At most 24 bytes are overwritten, and fewer for a shorter text, so the lengths and
             // the state stay intact.
             for (int i = textLengthAt + 4; i < textLengthAt + 4 + std::min(textLength, 24); ++i)
                 b.GetData()[i] = 0xA5;
         }},
        {"state length past the block", [&](SVMemObject& b) { PutInt(b, stateAt, 1000); }},
    };
    Insert(target, u"kept");
    for (const Damage& damage : damages) {
        SVMemObject block(good);
        damage.apply(block);
        EXPECT_THROW(target.ScrapMemoryPaste(block, SVRangeSpec(2)), SVException) << damage.what;
        // Rules out a paste that changed the target before it failed.
        EXPECT_EQ(Chars(target), u"kept") << damage.what;
    }

    // A cut block names the damage.
    SVMemObject cut(good);
    cut.SetSize(textLengthAt + 10);
    try {
        target.ScrapMemoryPaste(cut, SVRangeSpec(2));
        FAIL() << "no error";
    } catch (const SVException& error) {
        EXPECT_EQ(error.GetMessage(), "Corrupted file");
    }
}

TEST_F(SVGalleyTextScrapsTest, AMemoryScrapWithoutATextPastesNothing)
{
    SVMemObject body;
    {
        SVOStream out(body);
        out.WriteInt(1);
        out.WriteString(SVUUID().ToString());
        // A length of -1 is accepted, while the test above expects an error for -7.
        out.WriteInt(-1); // no text
        out.WriteObject(SVSmartCopyPasteState());
        out.WriteInt(1);
    }
    SVMemObject block;
    {
        SVOStream out(block);
        // The length in front gives the body the form that WriteObject produces.
        out.WriteInt(body.GetSize());
        out.WriteBytes(body.GetData(), body.GetSize());
    }
    Insert(target, u"kept");
    EXPECT_EQ(target.ScrapMemoryPaste(block, SVRangeSpec(1)).start, kUnresolvedRangeStart);
    EXPECT_EQ(Chars(target), u"kept");
}

TEST_F(SVGalleyTextScrapsTest, APastedParagraphRunningIntoTheTargetsTextKeepsTheScrapsStyle)
{
    Define(source, 2);
    Define(target, 2);
    Define(target, 1);
    Insert(source, u"plain\rstyled\rx");
    source.SetStyleSheetID(SVStyleSheetID(2), SVRangeSpec(6, 12));
    Insert(target, u"head\rtail");
    target.SetStyleSheetID(SVStyleSheetID(1), SVRangeSpec(0, 10));
    // Offsets 2 to 12 are "ain", a break and "styled". The cut behind a letter adds no blank in
    // front, while the break after "styled" counts as a separator and brings one before "il".
    const auto scrap = Copy(source, 2, 12);
    target.ScrapPaste(*scrap, SVRangeSpec(7), true, false);
    EXPECT_EQ(Chars(target), u"head\rtaain\rstyled il");
    // The first scrap paragraph joins a paragraph of the target, which keeps its style; the last
    // one begins a paragraph and brings its own.
    EXPECT_EQ(ParagraphStyleAt(target, 5), 1);
    // This paragraph also holds "il", which had style 1 until the paste.
    EXPECT_EQ(ParagraphStyleAt(target, 12), 2);

    // A style the target does not know is not given.
    PlainText bare;
    Insert(bare, u"head\rtail");
    const auto again = Copy(source, 0, 12);
    bare.ScrapPaste(*again, SVRangeSpec(5), true, false);
    EXPECT_EQ(Chars(bare), u"head\rplain\rstyled tail");
    EXPECT_EQ(ParagraphStyleAt(bare, 11), 0);
}

TEST_F(SVGalleyTextScrapsTest, ALinkedTextReceivesTheSamePaste)
{
    auto root = std::make_shared<PlainText>();
    auto linked = std::make_shared<PlainText>();
    Insert(*root, u"abc\rdef");
    Insert(*linked, u"abc\rdef");
    root->SetLinkedText(linked);
    Insert(source, u"QxyzQ");
    const auto scrap = Copy(source, 1, 4);
    // Only the root is pasted into. Removing 1 to 5 takes "bc", the break and "d", which leaves
    // "a" and "ef" around the three new letters, and the linked text must end up the same.
    EXPECT_EQ(root->ScrapPaste(*scrap, SVRangeSpec(1, 5), true, false), (SVGenericRange<int>{1, 4, false}));
    EXPECT_EQ(Chars(*root), u"axyzef");
    EXPECT_EQ(Chars(*linked), u"axyzef");
    // Unlinks the two texts before they go out of scope.
    root->SetLinkedText(nullptr);
}

} // namespace
