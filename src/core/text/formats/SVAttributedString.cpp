#include "core/text/formats/SVAttributedString.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVEncodings.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The fewest bytes a stored run takes: start, end and the format's block length.
constexpr int kMinRunBytes = 12;

SVFontDesc DefaultRunFormat() {
    return SVFontDesc(SVFontSpec("Arial", 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, ""));
}

// The same format for merging: the descriptors are equal and so are their autocorrect typos.
bool MergeableFormats(const SVFontDesc& a, const SVFontDesc& b) {
    if (a != b || a.IsAutocorrectTypoValid() != b.IsAutocorrectTypoValid())
        return false;
    return !a.IsAutocorrectTypoValid() || a.GetAutocorrectTypo() == b.GetAutocorrectTypo();
}

bool Holds(const SVAttributeRun& run, int offset) { return run.range.start <= offset && offset <= run.range.end; }

// Walks UTF-8 text forward by UTF-16 offsets (ill-formed sequences count as one U+FFFD, as
// sv::UTF16Length counts them). Offsets before the walk's position stay there; a cut that would
// fall inside a surrogate pair is made before the pair.
class UnitCursor {
public:
    explicit UnitCursor(const std::string& text) : mText(text) {}

    std::string TakeTo(int unitOffset) {
        const std::size_t from = mByte;
        const auto* bytes = reinterpret_cast<const uint8_t*>(mText.data());
        const auto length = static_cast<int32_t>(mText.size());
        auto position = static_cast<int32_t>(mByte);
        while (position < length && mUnit < unitOffset) {
            int32_t next = position;
            UChar32 c;
            U8_NEXT_OR_FFFD(bytes, next, length, c);
            const int units = U16_LENGTH(c);
            if (mUnit + units > unitOffset)
                break;
            mUnit += units;
            position = next;
        }
        mByte = static_cast<std::size_t>(position);
        return mText.substr(from, mByte - from);
    }

    int GetUnit() const { return mUnit; }
    bool AtEnd() const { return mByte >= mText.size(); }
    std::string Rest() {
        std::string rest = mText.substr(mByte);
        mByte = mText.size();
        return rest;
    }

private:
    const std::string& mText;
    std::size_t mByte = 0;
    int mUnit = 0;
};

} // namespace

SVAttributedString::SVAttributedString() : SVAttributedString(DefaultRunFormat()) {}

SVAttributedString::SVAttributedString(const SVFontDesc& desc) : mRuns{SVAttributeRun{{0, 0}, desc}} {}

SVAttributedString::SVAttributedString(std::string text) : mText(std::move(text)) {}

SVAttributedString::SVAttributedString(SVAttributedString&& other) noexcept
    : SVStreamObject(other), mText(std::move(other.mText)), mRuns(std::move(other.mRuns)), mLength(other.mLength) {
    other.mText.clear();
    other.mRuns.clear();
    other.mLength = -1;
}

SVAttributedString& SVAttributedString::operator=(SVAttributedString&& other) noexcept {
    if (this == &other)
        return *this;
    SVStreamObject::operator=(other);
    mText = std::move(other.mText);
    mRuns = std::move(other.mRuns);
    mLength = other.mLength;
    other.mText.clear();
    other.mRuns.clear();
    other.mLength = -1;
    return *this;
}

SVAttributedString::SVAttributedString(std::string text, std::vector<SVAttributeRun> runs)
    : mText(std::move(text)), mRuns(std::move(runs)) {}

void SVAttributedString::Read(SVIStream& stream) {
    int count = 0;
    stream.ReadInt(count);
    if (count < 0 || count > stream.GetBytesLeft() / kMinRunBytes)
        sv::ThrowCorruptedFile();
    // Read whole before anything changes, so that a record that fails leaves the string as it was.
    // Runs are made only as their data is read: a count makes nothing the data does not hold.
    std::vector<SVAttributeRun> runs;
    for (int i = 0; i < count; ++i) {
        if (!stream.CanRead())
            sv::ThrowCorruptedFile(); // fewer runs than the count
        SVAttributeRun run;
        stream.ReadInt(run.range.start);
        stream.ReadInt(run.range.end);
        stream.ReadObject(run.desc);
        runs.push_back(std::move(run));
    }
    std::string text = mText;
    ReadNamedValue(stream, SVNamedValue(text, "AttrString"));
    mRuns = std::move(runs);
    mText = std::move(text);
    mLength = -1;
}

void SVAttributedString::Write(SVOStream& stream) const {
    stream.WriteInt(static_cast<int>(mRuns.size()));
    for (const SVAttributeRun& run : mRuns) {
        stream.WriteInt(run.range.start);
        stream.WriteInt(run.range.end);
        stream.WriteObject(run.desc);
    }
    WriteNamedValue(stream, SVNamedValue(mText, "AttrString"));
}

void SVAttributedString::SetText(std::string text) {
    mText = std::move(text);
    mLength = -1;
}

void SVAttributedString::SwapText(std::string& text) {
    mText.swap(text);
    mLength = -1;
}

int SVAttributedString::GetLength() const {
    if (mLength < 0)
        mLength = sv::UTF16Length(mText);
    return mLength;
}

void SVAttributedString::SetRuns(const std::vector<SVAttributeRun>& runs) {
    if (&runs != &mRuns)
        mRuns = runs;
}

void SVAttributedString::SwapRuns(std::vector<SVAttributeRun>& runs) { mRuns.swap(runs); }

void SVAttributedString::Clear() {
    mText.clear();
    mRuns.clear();
    mLength = 0;
}

void SVAttributedString::AddRun(SVAttributeRun run) {
    if (!mRuns.empty()) {
        SVAttributeRun& last = mRuns.back();
        if (last.range.end == run.range.start && MergeableFormats(last.desc, run.desc)) {
            last.range.end += run.range.GetLength();
            return;
        }
    }
    mRuns.push_back(std::move(run));
}

namespace {

// Appends piece to text whose UTF-16 length is known, and answers the new length. A piece that
// starts inside a UTF-8 sequence may join the text's last bytes into one character, so then the
// whole text is counted again.
int AppendText(std::string& text, int length, const std::string& piece) {
    const bool continues = !piece.empty() && (static_cast<unsigned char>(piece.front()) & 0xC0) == 0x80;
    text += piece;
    return continues ? sv::UTF16Length(text) : length + sv::UTF16Length(piece);
}

} // namespace

void SVAttributedString::Append(const std::string& piece, const SVFontDesc& desc) {
    const int start = GetLength();
    mLength = AppendText(mText, start, piece);
    if (desc.HasAnyValid())
        AddRun(SVAttributeRun{{start, mLength}, desc});
}

void SVAttributedString::Append(const SVAttributedString& other) {
    const int shift = GetLength();
    // Copied first: other may be this string.
    const std::vector<SVAttributeRun> runs = other.mRuns;
    mLength = AppendText(mText, shift, std::string(other.mText));
    mRuns.reserve(mRuns.size() + runs.size());
    for (SVAttributeRun run : runs) {
        run.range.start += shift;
        run.range.end += shift;
        AddRun(std::move(run));
    }
}

void SVAttributedString::ApplyRun(const SVAttributeRun& run) {
    const int start = run.range.start;
    const int end = run.range.end;
    const std::size_t count = mRuns.size();

    // The run holding the start is cut there; without one, the new run goes before the first run
    // that begins after its start.
    std::size_t first = 0;
    while (first < count && !Holds(mRuns[first], start))
        ++first;
    std::optional<SVAttributeRun> head;
    if (first < count) {
        head = mRuns[first];
        head->range.end = start;
    } else {
        first = 0;
        while (first < count && mRuns[first].range.start <= start)
            ++first;
    }

    // The run holding the end starts after the new one; without one, every run the new one
    // reaches over goes.
    std::size_t last = first;
    while (last < count && !Holds(mRuns[last], end))
        ++last;
    if (last < count) {
        mRuns[last].range.start = end;
    } else {
        last = first;
        while (last < count && mRuns[last].range.start <= end)
            ++last;
    }

    auto at = mRuns.erase(mRuns.begin() + static_cast<std::ptrdiff_t>(first),
                          mRuns.begin() + static_cast<std::ptrdiff_t>(last));
    at = mRuns.insert(at, run);
    if (head)
        mRuns.insert(at, *head);
}

void SVAttributedString::VisitRuns(const RunVisitor& visitor) const {
    if (mRuns.empty()) {
        visitor(mText, nullptr);
        return;
    }
    UnitCursor cursor(mText);
    for (const SVAttributeRun& run : mRuns) {
        if (run.range.start > cursor.GetUnit() && !cursor.AtEnd() && visitor(cursor.TakeTo(run.range.start), nullptr))
            break;
        if (visitor(cursor.TakeTo(run.range.end), &run.desc))
            break;
    }
    // Stopped or not, the text after the last piece goes as one unformatted piece.
    if (!cursor.AtEnd())
        visitor(cursor.Rest(), nullptr);
}

bool SVAttributedString::operator==(const SVAttributedString& other) const {
    if (mText != other.mText || mRuns.size() != other.mRuns.size())
        return false;
    return std::equal(mRuns.begin(), mRuns.end(), other.mRuns.begin(), [](const auto& a, const auto& b) {
        return a.range.start == b.range.start && a.range.end == b.range.end && a.desc == b.desc;
    });
}

bool SVAttributedString::HasSameTextAndFonts(const SVAttributedString& other) const {
    if (mText != other.mText || mRuns.size() != other.mRuns.size())
        return false;
    return std::equal(mRuns.begin(), mRuns.end(), other.mRuns.begin(), [](const auto& a, const auto& b) {
        return a.range.start == b.range.start && a.range.end == b.range.end && a.desc.GetName() == b.desc.GetName();
    });
}
