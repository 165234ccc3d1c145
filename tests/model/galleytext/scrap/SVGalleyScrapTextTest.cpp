/*
 * Checks the scrap that carries copied text: its defaults, how it prepares a target and itself for
 * a paste, and the bytes it reads and writes. Bytes builds stream forms by hand, while TextForm
 * and StateForm let the real objects write their parts, so a test can place known blocks in a form
 * and vary only what it is about. The scrap number at the head of a form decides the stream
 * version and whether an identity follows, and the later tests build on that layout. The source of
 * a scrap is kept as a number and a range, not as a pointer to the text.
 */
#include "model/galleytext/scrap/SVGalleyScrapText.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using wrappertest::Insert;
using wrappertest::TextOf;

// Big-endian bytes for hand-made stream forms.
class Bytes {
public:
    // Puts the highest byte first, so 0x01020304 becomes 01 02 03 04. The shift is done on an
    // unsigned value, which keeps negative numbers such as -1 well defined.
    Bytes& Int(std::int32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            mBytes.push_back(static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> shift));
        return *this;
    }
    Bytes& Bool(bool value)
    {
        mBytes.push_back(0);
        mBytes.push_back(value ? 1 : 0);
        return *this;
    }
    // The length goes first and no terminator follows, so an identity of 36 characters takes 40
    // bytes.
    Bytes& String(const std::string& text)
    {
        Int(static_cast<std::int32_t>(text.size()));
        mBytes.insert(mBytes.end(), text.begin(), text.end());
        return *this;
    }
    // Has the same shape as a string: a length, then the bytes. An Int(-1) in place of a block
    // stands for an absent object.
    Bytes& Block(const SVMemObject& block)
    {
        Int(block.GetSize());
        mBytes.insert(mBytes.end(), block.GetData(), block.GetData() + block.GetSize());
        return *this;
    }
    SVMemObject Memory() const
    {
        SVMemObject block;
        block.Write(mBytes.data(), static_cast<int>(mBytes.size()));
        // Writing leaves the position at the end, so it is set back for a stream that will read
        // the block from its start.
        block.SetPosition(0);
        return block;
    }

private:
    std::vector<unsigned char> mBytes;
};

// The reverse of Bytes::Int. It does not check the size, so the caller must know that four bytes
// follow the offset. Each byte is widened to unsigned first, because shifting a high byte into the
// sign bit of an int would not be portable.
std::int32_t IntAt(const SVMemObject& block, int at)
{
    const unsigned char* b = block.GetData() + at;
    return static_cast<std::int32_t>((std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16)
                                     | (std::uint32_t(b[2]) << 8) | std::uint32_t(b[3]));
}

// The stream form of a text object, as a scrap stores it.
SVMemObject TextForm(const std::u16string& chars)
{
    SVGalleyText text;
    Insert(text, chars);
    SVMemObject block;
    SVOStream out(block);
    text.Write(out);
    return block;
}

SVMemObject StateForm(const SVSmartCopyPasteState& state)
{
    SVMemObject block;
    SVOStream out(block);
    state.Write(out);
    return block;
}

std::shared_ptr<SVGalleyText> TextHolding(const std::u16string& chars)
{
    auto text = std::make_shared<SVGalleyText>();
    Insert(*text, chars);
    return text;
}

class SVGalleyScrapTextTest : public GalleyEngineFixture {};

TEST_F(SVGalleyScrapTextTest, ANewScrapHasTheDefaults)
{
    const SVGalleyScrapText scrap;
    EXPECT_EQ(scrap.GetScrapNumber(), 1);
    EXPECT_TRUE(scrap.GetUUID()->is_nil());
    EXPECT_EQ(scrap.GetText(), nullptr);
    EXPECT_EQ(scrap.GetOrigin(), 1);
    EXPECT_FALSE(scrap.GetLeadingSpaceAdded());
    EXPECT_EQ(scrap.GetSource().text, 0u);
    // The start is the largest int and the end is 0, an order no real range has, so an unknown
    // source cannot be mistaken for an empty range at 0.
    EXPECT_EQ(scrap.GetSource().range, (SVGenericRange<int>{0x7fffffff, 0, false}));
    EXPECT_FALSE(scrap.GetTrailingBreakRemoved());
    EXPECT_FALSE(scrap.GetPasteAtParagraphEnd());
    EXPECT_FALSE(scrap.HasSpeakingCharacter());
}

TEST_F(SVGalleyScrapTextTest, SwapUUIDExchangesTheIdentities)
{
    SVGalleyScrapText scrap;
    const SVUUID given;
    SVUUID other = given;
    // A new scrap holds the nil identity, so the exchange hands nil back through the argument
    // while the scrap takes the given one.
    scrap.SwapUUID(other);
    EXPECT_EQ(*scrap.GetUUID(), given);
    EXPECT_TRUE(other.is_nil());
}

TEST_F(SVGalleyScrapTextTest, OriginsOfBoardOutlinesAndRichTextAreFragmentsOnlyWhenPartOfTheDocument)
{
    SVSmartCopyPasteState whole;
    whole.StartsAtParagraphStart = true; // with WholeSentences clear and EndsAtParagraphEnd clear
    SVSmartCopyPasteState part = whole;
    part.PartialDocument = true;
    SVGalleyScrapText scrap;
    // For these two origins the paragraph flags do not count: both states start at a paragraph
    // start without ending at a paragraph end, and only PartialDocument changes the answer.
    for (int origin : {3, 6}) {
        scrap.SetOrigin(origin);
        scrap.SetSmartState(whole);
        EXPECT_FALSE(scrap.IsFragment()) << origin;
        scrap.SetSmartState(part);
        EXPECT_TRUE(scrap.IsFragment()) << origin;
    }
    // With another origin the same flags decide. The state that was no fragment above is one here,
    // until EndsAtParagraphEnd is set.
    scrap.SetOrigin(0);
    scrap.SetSmartState(whole);
    EXPECT_TRUE(scrap.IsFragment());
    whole.EndsAtParagraphEnd = true;
    scrap.SetSmartState(whole);
    EXPECT_FALSE(scrap.IsFragment());
}

// One paste position with its outcome: after is the target once it has been prepared but before
// the scrap goes in, and answer is the offset at which the scrap's text then belongs.
struct InsertionCase {
    const char16_t* target;
    int position;
    bool scrapEndsWithBreak;
    const char16_t* after;
    int answer;
};

class SVGalleyScrapInsertionPointTest : public GalleyEngineFixture,
                                        public ::testing::WithParamInterface<InsertionCase> {};

TEST_P(SVGalleyScrapInsertionPointTest, ThePastedTextArrivesAsWholeParagraphs)
{
    const InsertionCase& c = GetParam();
    SVGalleyText target;
    Insert(target, c.target);
    SVGalleyScrapText scrap;
    SVSmartCopyPasteState state;
    state.EndsWithBreak = c.scrapEndsWithBreak;
    scrap.SetSmartState(state);
    EXPECT_EQ(scrap.PrepareInsertionPoint(&target, c.position), c.answer);
    EXPECT_EQ(TextOf(target), c.after);
}

// In "abcd\ref" the break is at 4 and "ef" starts at 5. Position 2 with no break in the scrap
// gives "ab\r\rcd\ref" and 3, so an "X" put there becomes a paragraph between "ab" and "cd". A
// scrap that brings its own break needs only the first of the two. At 4 the answer steps past the
// paragraph's break to 5, and at 7, the end of the text, a break is added first and the answer is
// 8.
INSTANTIATE_TEST_SUITE_P(
    Positions, SVGalleyScrapInsertionPointTest,
    ::testing::Values(InsertionCase{u"abcd\ref", 0, true, u"abcd\ref", 0},
                      InsertionCase{u"abcd\ref", 5, false, u"abcd\r\ref", 5},
                      InsertionCase{u"abcd\ref", 2, false, u"ab\r\rcd\ref", 3},
                      InsertionCase{u"abcd\ref", 2, true, u"ab\rcd\ref", 3},
                      InsertionCase{u"abcd\ref", 4, false, u"abcd\r\ref", 5},
                      InsertionCase{u"abcd\ref", 4, true, u"abcd\ref", 5},
                      InsertionCase{u"abcd\ref", 7, false, u"abcd\ref\r", 8}));

TEST_F(SVGalleyScrapTextTest, StripTrailingBreakRemovesAFinalBreakAndClearsTheFlags)
{
    SVGalleyScrapText scrap;
    SVSmartCopyPasteState state;
    state.EndsWithBreak = true;
    scrap.SetSmartState(state);
    // An empty text has no break to remove although the state claims one. The claim is cleared,
    // and the removed flag stays false because nothing was taken away.
    scrap.SetText(std::make_shared<SVGalleyText>());
    scrap.StripTrailingBreak();
    EXPECT_FALSE(scrap.EndsWithBreak());
    EXPECT_FALSE(scrap.GetTrailingBreakRemoved());
    EXPECT_EQ(scrap.GetText()->GetTextSize(), 0);

    scrap.SetText(TextHolding(u"one\rtwo\r"));
    int position = 9;
    int end = 9;
    // The position and the end are both 9, which marks the paste as being at a paragraph end. The
    // text loses only its last break; the one between the two lines stays.
    scrap.PrepareRichTextPaste(position, end);
    EXPECT_EQ(TextOf(*scrap.GetText()), u"one\rtwo");
    EXPECT_TRUE(scrap.GetTrailingBreakRemoved());
    EXPECT_TRUE(scrap.GetPasteAtParagraphEnd());

    // Nothing more to remove: the scratch flags go back to clear.
    end = 12;
    // Both flags describe the latest call only. The text no longer ends with a break and the end
    // given is now 12, so each must be cleared rather than left over from the first call.
    scrap.PrepareRichTextPaste(position, end);
    EXPECT_EQ(TextOf(*scrap.GetText()), u"one\rtwo");
    EXPECT_FALSE(scrap.GetTrailingBreakRemoved());
    EXPECT_FALSE(scrap.GetPasteAtParagraphEnd());
}

TEST_F(SVGalleyScrapTextTest, TheStreamFormHoldsTheFieldsInOrder)
{
    SVGalleyText source;
    SVGalleyScrapText scrap;
    scrap.SetText(TextHolding(u"Copied\r"));
    SVUUID identity;
    // Copied before the swap, because afterwards the variable holds the scrap's former identity.
    const SVUUID kept = identity;
    scrap.SwapUUID(identity);
    SVSmartCopyPasteState state;
    state.StartsAtParagraphStart = state.WholeSentences = state.PartialDocument = true;
    scrap.SetSmartState(state);
    scrap.SetOrigin(0);
    scrap.SetSource(&source, {3, 9, true});

    SVMemObject block;
    {
        SVOStream out(block);
        scrap.Write(out);
    }
    EXPECT_EQ(IntAt(block, 0), 1);
    EXPECT_EQ(IntAt(block, 4), 36);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.GetData() + 8), 36), kept.ToString());
    const int textLength = IntAt(block, 44);
    // The text has no fixed size, so the offsets after it are worked out from its length: 4 for
    // the number, 4 + 36 for the identity and 4 for the length itself put the text at 48.
    const int stateAt = 48 + textLength;
    EXPECT_EQ(IntAt(block, stateAt), 18);
    const SVMemObject expectedState = StateForm(state);
    EXPECT_EQ(std::memcmp(block.GetData() + stateAt + 4, expectedState.GetData(), 18), 0);
    // The state takes 4 bytes of length and 18 of content, hence 22.
    const int originAt = stateAt + 22;
    EXPECT_EQ(IntAt(block, originAt), 0);
    const std::uint64_t value = SVGalleyScrapText::SourceValueOf(source);
    // The 64-bit source value is stored as two ints, the high half first, followed by the two ends
    // of the range. With the origin that makes the closing 20 bytes.
    EXPECT_EQ(static_cast<std::uint32_t>(IntAt(block, originAt + 4)), static_cast<std::uint32_t>(value >> 32));
    EXPECT_EQ(static_cast<std::uint32_t>(IntAt(block, originAt + 8)), static_cast<std::uint32_t>(value));
    EXPECT_EQ(IntAt(block, originAt + 12), 3);
    EXPECT_EQ(IntAt(block, originAt + 16), 9);
    EXPECT_EQ(block.GetSize(), originAt + 20);

    SVGalleyScrapText read;
    SVIStream in(block);
    read.Read(in);
    EXPECT_EQ(*read.GetUUID(), kept);
    ASSERT_NE(read.GetText(), nullptr);
    EXPECT_EQ(TextOf(*read.GetText()), u"Copied\r");
    EXPECT_EQ(read.GetSmartState(), state);
    EXPECT_EQ(read.GetOrigin(), 0);
    EXPECT_TRUE(read.IsFromSource(source));
    EXPECT_FALSE(read.IsFromSource(*scrap.GetText()));
    // The form has no place for the third member of the range, so it comes back as false although
    // true was given.
    EXPECT_EQ(read.GetSource().range, (SVGenericRange<int>{3, 9, false}));
    EXPECT_EQ(read.GetStreamVersion(), 13);
}

TEST_F(SVGalleyScrapTextTest, AnOlderScriptScrapHasNoIdentityAndItsVersionGovernsTheRest)
{
    SVSmartCopyPasteState state;
    state.EndsWithBreak = true;
    // The source fields are missing: the defaults stay.
    const SVMemObject block = Bytes().Int(2).Block(TextForm(u"Old\r")).Block(StateForm(state)).Int(5).Memory();
    SVMemObject data(block);
    SVIStream in(data);
    SVGalleyScrapText scrap;
    scrap.Read(in);
    EXPECT_EQ(scrap.GetScrapNumber(), 2);
    // The scrap sets the version on the stream itself, so that the objects nested in it are read
    // by the same rules.
    EXPECT_EQ(in.GetVersion(), 11);
    EXPECT_EQ(scrap.GetStreamVersion(), 11);
    EXPECT_TRUE(scrap.GetUUID()->is_nil());
    ASSERT_NE(scrap.GetText(), nullptr);
    EXPECT_EQ(TextOf(*scrap.GetText()), u"Old\r");
    EXPECT_TRUE(scrap.EndsWithBreak());
    EXPECT_EQ(scrap.GetOrigin(), 5);
    EXPECT_EQ(scrap.GetSource().text, 0u);
    EXPECT_EQ(scrap.GetSource().range, SVGalleyScrapText::UnknownSourceRange());

    // A script scrap has one and reads at version 12.
    const SVUUID id;
    // Number 3 differs from number 2 in having the identity string before the text.
    SVMemObject script = Bytes().Int(3).String(id.ToString()).Block(TextForm(u"New")).Block(StateForm(state)).Int(4)
                             .Memory();
    SVIStream scriptIn(script);
    SVGalleyScrapText scriptScrap;
    scriptScrap.Read(scriptIn);
    EXPECT_EQ(scriptScrap.GetStreamVersion(), 12);
    EXPECT_EQ(*scriptScrap.GetUUID(), id);
    EXPECT_EQ(TextOf(*scriptScrap.GetText()), u"New");
}

TEST_F(SVGalleyScrapTextTest, ADamagedIdentityBecomesANewOne)
{
    // The string's length is right and only its content is bad, so the reader stays in step and
    // the text after it can still be read. The scrap gets a usable identity instead of nil.
    SVMemObject block = Bytes().Int(1).String("not an identity").Block(TextForm(u"x")).Block(StateForm({})).Int(1)
                            .Memory();
    SVIStream in(block);
    SVGalleyScrapText scrap;
    scrap.Read(in);
    EXPECT_FALSE(scrap.GetUUID()->is_nil());
    EXPECT_EQ(TextOf(*scrap.GetText()), u"x");
}

SVMemObject Written(const SVGalleyScrapText& scrap)
{
    SVMemObject block;
    SVOStream out(block);
    scrap.Write(out);
    return block;
}

std::string BytesOf(const SVMemObject& block)
{
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// A scrap must pass on what it read even where it cannot use it, such as a source value that was
// made up here and an absent text.
TEST_F(SVGalleyScrapTextTest, AReadScrapWritesBackTheBytesItWasReadFrom)
{
    SVSmartCopyPasteState state;
    state.StartsWithBreak = state.PartialDocument = true;
    const SVUUID id;
    struct Case {
        const char* label;
        SVMemObject bytes;
        bool textRead;
    };
    Case cases[] = {
        {"a text", Bytes().Int(1).String(id.ToString()).Block(TextForm(u"Two\rlines")).Block(StateForm(state)).Int(0)
                       .Int(0x01020304).Int(0x05060708).Int(2).Int(9).Memory(),
         true},
        {"an absent text", Bytes().Int(1).String(id.ToString()).Int(-1).Block(StateForm(state)).Int(4).Int(0).Int(0)
                               .Int(0x7fffffff).Int(0).Memory(),
         false},
    };
    for (Case& c : cases) {
        SVGalleyScrapText scrap;
        SVIStream in(c.bytes);
        scrap.Read(in);
        EXPECT_EQ(scrap.GetText() != nullptr, c.textRead) << c.label;
        const std::string once = BytesOf(Written(scrap));
        // A text object's own form may settle once when it is read back; from then on it is stable.
        if (!c.textRead) {
            // Without a text there is nothing that may settle, so the very first writing has to
            // match the hand-made bytes, the -1 included.
            EXPECT_EQ(once, BytesOf(c.bytes)) << c.label;
        }
        SVMemObject again = Written(scrap);
        SVGalleyScrapText reread;
        SVIStream againIn(again);
        reread.Read(againIn);
        // Compares the second generation with the first, which shows that reading and writing
        // again no longer changes anything.
        EXPECT_EQ(BytesOf(Written(reread)), once) << c.label;
    }
}

// This differs from a scrap that was read with an absent text, which writes its -1 back: here no
// text was ever set or read.
TEST_F(SVGalleyScrapTextTest, WritingAScrapWithoutATextIsAnAssertion)
{
    SVGalleyScrapText scrap;
    SVMemObject block;
    SVOStream out(block);
    try {
        scrap.Write(out);
        // Reached only if Write returns normally; the file and line checked below are the ones the
        // assertion itself reports.
        FAIL() << "no assertion";
    } catch (const SVAssert& failure) {
        EXPECT_STREQ(failure.GetFile(), "GalleyText/Common/SVGalleyScrapText");
        EXPECT_EQ(failure.GetLine(), 430);
    }
    // The check comes before the first byte is written, so a failed write leaves no half-made form
    // behind.
    EXPECT_EQ(block.GetSize(), 0);
}

TEST_F(SVGalleyScrapTextTest, TheSourceValueNamesOneLiveTextAndNoAddress)
{
    SVGalleyText first;
    SVGalleyText second;
    const std::uint64_t value = SVGalleyScrapText::SourceValueOf(first);
    EXPECT_EQ(value, SVGalleyScrapText::SourceValueOf(first));
    EXPECT_NE(value, SVGalleyScrapText::SourceValueOf(second));
    // Zero is kept for a scrap without a source, so no live text may have it as its value.
    EXPECT_NE(value, 0u);
    EXPECT_NE(value, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&first)));

    SVGalleyScrapText scrap;
    scrap.SetSource(&first, {1, 2, true});
    EXPECT_TRUE(scrap.IsFromSource(first));
    EXPECT_FALSE(scrap.IsFromSource(second));
    EXPECT_EQ(scrap.GetSource().range, (SVGenericRange<int>{1, 2, false}));
    // A null source resets the value to 0, and the scrap then no longer matches the text it came
    // from.
    scrap.SetSource(nullptr, {0, 0, false});
    EXPECT_EQ(scrap.GetSource().text, 0u);
    EXPECT_FALSE(scrap.IsFromSource(first));
}

} // namespace
