/*
 * Stores a scrap to a stream and back, and prepares both the scrap and the receiving text for a
 * paste. Read and Write share one field order, so a change to either needs its match in the other.
 * The smart state drives the paste decisions: whether breaks go into the target, and whether the
 * scrap counts as a fragment. Code that touches a text's contents holds that text's mutex.
 */
#include "model/galleytext/scrap/SVGalleyScrapText.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <array>
#include <mutex>
#include <string>

namespace {

constexpr std::int32_t kOldScriptStreamVersion = 11;
constexpr std::int32_t kScriptStreamVersion = 12;

// The source file and line that a write without a text reports.
constexpr char kAssertFile[] = "GalleyText/Common/SVGalleyScrapText";
constexpr int kAssertLine = 430;

// An engine copy keeps the ranges it was copied from, and pasting it inserts only those. The
// scrap's text changes before it is pasted (blanks added, a final break removed), so it forgets
// them and is pasted whole.
void ForgetCopiedRanges(const SVGalleyText& text)
{
    // The record is changed in place, so the caller holds the text's mutex.
    gal_locked<galley_rec> doc(text.GetGalleyRef());
    doc->further_ref = gal_dispose_if(doc->further_ref);
}

// A field that a scrap cannot do without: missing data is a damaged scrap.
void RequireData(const SVIStream& stream)
{
    if (!stream.CanRead())
        sv::ThrowCorruptedFile();
}

} // namespace

SVGalleyScrapText::SVGalleyScrapText() = default;

SVGalleyScrapText::~SVGalleyScrapText() = default;

void SVGalleyScrapText::Read(SVIStream& stream)
{
    RequireData(stream);
    std::int32_t number = 0;
    stream.ReadInt(number);
    mScrapNumber = SVFourCharCode(number);
    // The format number picks the version that decides which fields follow: 3 gives 12 and an
    // identity is read, 2 gives 11 and none is. A plain scrap keeps the version the stream came
    // with.
    if (number == kOldScriptScrap)
        stream.SetVersion(kOldScriptStreamVersion);
    else if (number == kScriptScrap)
        stream.SetVersion(kScriptStreamVersion);
    SetStreamVersion(stream.GetVersion());

    if (stream.GetVersion() > kOldScriptStreamVersion) {
        RequireData(stream);
        std::string identity;
        stream.ReadString(identity);
        // A damaged identity makes the scrap one from another text.
        if (!SVUUID::FromString(identity, mUUID))
            mUUID = SVUUID::Generate();
    }

    RequireData(stream);
    // The block's first integer is read ahead. Unless it is -1 the position goes back, because the
    // text object reads its block from the start; for -1 the integer is read again to step past
    // it.
    const int textBlock = stream.GetPosition();
    int textLength = 0;
    stream.ReadInt(textLength);
    stream.SetPosition(textBlock);
    mTextReadAbsent = textLength == -1;
    if (mTextReadAbsent) {
        stream.ReadInt(textLength);
        mText.reset();
    } else {
        // The text is read into a new object and taken over only afterwards, so a read that throws
        // leaves the earlier text in place.
        auto text = std::make_shared<SVGalleyText>();
        stream.ReadObject(*text);
        mText = std::move(text);
    }

    RequireData(stream);
    SVSmartCopyPasteState state;
    stream.ReadObject(state);
    mState = state;
    RequireData(stream);
    stream.ReadInt(mOrigin);

    // Reset first, so that a scrap read from data without source fields does not keep an earlier
    // source.
    mSourceText = 0;
    mSourceRange = UnknownSourceRange();
    if (stream.CanRead()) {
        std::array<unsigned char, 8> bytes{};
        stream.ReadBytes(bytes.data(), static_cast<int>(bytes.size()));
        std::uint64_t value = 0;
        // Most significant byte first, as Write stores them: final bytes 01 02 after six zeros
        // give 258.
        for (unsigned char byte : bytes)
            value = (value << 8) | byte;
        mSourceText = value;
    }
    if (stream.CanRead()) {
        int start = mSourceRange.start;
        int end = mSourceRange.end;
        stream.ReadInt(start);
        stream.ReadInt(end);
        mSourceRange = {start, end, false};
    }
}

void SVGalleyScrapText::Write(SVOStream& stream) const
{
    // Checked before the first write, so a refused scrap leaves nothing in the stream.
    if (!mText && !mTextReadAbsent)
        throw SVAssert(kAssertLine, kAssertFile);
    stream.WriteInt(GetScrapNumber());
    stream.WriteString(mUUID.ToString());
    if (mText) {
        std::scoped_lock lock(mText->GetMutex());
        stream.WriteObject(*mText);
    } else {
        stream.WriteInt(-1);
    }
    stream.WriteObject(mState);
    stream.WriteInt(mOrigin);
    std::array<unsigned char, 8> bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(mSourceText >> (56 - 8 * i));
    stream.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    stream.WriteInt(mSourceRange.start);
    stream.WriteInt(mSourceRange.end);
}

int SVGalleyScrapText::PrepareInsertionPoint(SVGalleyText* target, int position)
{
    if (!target)
        return position;
    std::scoped_lock lock(target->GetMutex());
    // The bounds are taken before any break goes in, since the insertions move the text after the
    // position.
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(target, position, 1);
    const int paragraphStart = paragraph.start;
    const int paragraphEnd = paragraph.end;
    // With "abcd" and position 2, a scrap without a final break makes "ab", two breaks, "cd" and
    // returns 3, between the breaks. One that ends with a break needs only the first of them. At a
    // paragraph's start the position is returned unchanged, so the scrap's text lands before any
    // break added here.
    if (!mState.EndsWithBreak)
        target->SetText("\r", SVRangeSpec(position), false, false);
    if (position != paragraphEnd && position != paragraphStart)
        target->SetText("\r", SVRangeSpec(position), false, false);
    return position != paragraphStart ? position + 1 : position;
}

void SVGalleyScrapText::SetParagraphData(int, SVAbstractParagraphDataMgr*,
                                         const std::function<void(SVAbstractParagraphRun&, SVAbstractParagraphRun&)>&)
{
}

bool SVGalleyScrapText::HasSpeakingCharacter() const
{
    return false;
}

void SVGalleyScrapText::SetText(std::shared_ptr<SVGalleyText> text)
{
    if (text) {
        std::scoped_lock lock(text->GetMutex());
        ForgetCopiedRanges(*text);
    }
    mText = std::move(text);
}

void SVGalleyScrapText::SetSource(const SVGalleyText* text, const SVGenericRange<int>& range)
{
    mSourceText = text ? SourceValueOf(*text) : 0;
    mSourceRange = {range.start, range.end, false};
}

bool SVGalleyScrapText::IsFromSource(const SVGalleyText& text) const
{
    return mSourceText != 0 && mSourceText == SourceValueOf(text);
}

std::uint64_t SVGalleyScrapText::SourceValueOf(const SVGalleyText& text)
{
    const SVUUID& id = text.GetUUID();
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        high = (high << 8) | id.data[i];
        low = (low << 8) | id.data[i + 8];
    }
    // Folds the 16 identity bytes into 8 by exclusive or of the two halves.
    const std::uint64_t value = high ^ low;
    return value != 0 ? value : 1; // 0 stands for no source
}

bool SVGalleyScrapText::IsFragment() const
{
    // For these two origins the partial document flag alone decides. Otherwise whole sentences, or
    // a copy running from a paragraph's start to a paragraph's end, are no fragment; a copy that
    // starts inside a paragraph is one even when it reaches the end.
    if (mOrigin == kOriginBoardOutline || mOrigin == kOriginRichText)
        return mState.PartialDocument;
    if (mState.WholeSentences)
        return false;
    if (mState.StartsAtParagraphStart)
        return !mState.EndsAtParagraphEnd;
    return true;
}

void SVGalleyScrapText::StripTrailingBreak()
{
    // The flags are cleared even when there is no text, so nothing from an earlier paste survives.
    // PrepareInsertionPoint then sees a scrap without a final break and supplies one in the
    // target.
    mState.EndsWithBreak = false;
    mTrailingBreakRemoved = false;
    mPasteAtParagraphEnd = false;
    if (!mText)
        return;
    std::scoped_lock lock(mText->GetMutex());
    const int size = mText->GetTextSize();
    if (size > 0 && mText->GetCharacterAt(size - 1) == kGalleyParagraphBreak) {
        // Only one break goes: a text of size 5 that ends with two loses the range 4 to 5 and
        // keeps the other.
        mText->DeleteText(SVRangeSpec(size - 1, size), 0);
        mTrailingBreakRemoved = true;
    }
}

void SVGalleyScrapText::PrepareRichTextPaste(int& position, int& paragraphEnd)
{
    StripTrailingBreak();
    // Set after the strip, which clears this flag.
    mPasteAtParagraphEnd = position == paragraphEnd;
}
