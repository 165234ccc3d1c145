/*
 * Decodes a whole plain-text input once, then cleans it and appends it to the end of a galley text
 * in pieces. The first DoStep measures the stream, refuses an oversized input and fills mInput;
 * that call and the later ones move mCursor through it until no text is left. Clean keeps no state
 * between calls, so DoStep has to choose piece ends that split neither a character nor a CR LF
 * pair.
 */
#include "model/exchange/import/SVTextCleaner.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/streams/SVIStream.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/exchange/import/SVTextDecoding.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <utility>

namespace {

// Ten pieces of 1024 bytes a step keep the progress dialog alive.
constexpr std::size_t kStepBytes = 10 * 1024;

} // namespace

SVTextCleaner::SVTextCleaner(SVGalleyText* text, SVIStream* source, std::string name)
    : SVImportObject(text, source, std::move(name)) {}

int SVTextCleaner::GetTotal() {
    if (mStreamSize == 0 && GetSource())
        mStreamSize = GetSource()->GetSize() - GetSource()->GetPosition();
    return mStreamSize;
}

std::string SVTextCleaner::Clean(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto length = static_cast<std::int32_t>(text.size());
    UChar32 previous = 0;
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(text.data(), i, length, c);
        const UChar32 before = previous;
        previous = c;
        // U8_NEXT gives a negative value for ill-formed bytes; U+FFFD marks the spot, so the loss
        // stays visible in the text.
        if (c < 0) {
            out += "\xEF\xBF\xBD";
            continue;
        }
        // A CR passes below as white space, so only an LF without a CR before it adds one: a CR LF
        // b LF c becomes a CR b CR c.
        if (c == '\n') {
            if (before != '\r')
                out += '\r';
            continue;
        }
        // White space stays (tabs and form feeds among it); other invisible characters go.
        if (!u_isUWhiteSpace(c) && !u_isprint(c))
            continue;
        out.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
    }
    return out;
}

bool SVTextCleaner::DoStep(int& progress) {
    SVIStream* source = GetSource();
    if (!source)
        return false;
    if (!mDecoded) {
        mDecoded = true;
        // The size is taken before ReadBytes moves the position, since GetTotal counts only what
        // is still unread.
        GetTotal();
        const int available = source->GetSize() - source->GetPosition();
        if (available <= 0)
            return false;
        if (sv::exchange::RefuseTooLarge(available))
            return false;
        std::string bytes(static_cast<std::size_t>(available), '\0');
        source->ReadBytes(bytes.data(), available);
        mUTF8Marked = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
        mInput = sv::exchange::DecodePlainText(bytes).value_or(std::string());
    }
    const std::size_t end = mCursor + sv::UTF8PrefixLength(mInput.substr(mCursor, kStepBytes + 4), kStepBytes);
    // A CR LF cut between two steps stays one break: the LF goes with the CR.
    std::size_t stop = end;
    if (stop < mInput.size() && stop > mCursor && mInput[stop - 1] == '\r' && mInput[stop] == '\n')
        ++stop;
    const std::string cleaned = Clean(mInput.substr(mCursor, stop - mCursor));
    mCursor = stop;
    if (SVGalleyText* text = GetText(); text && !cleaned.empty()) {
        const int at = text->GetRange(sv::textinterface::range::DOCUMENT).end;
        // Laid out once for the whole piece.
        const SVTextUpdateGuard batch(text, 0);
        text->SetTextFromUTF8(cleaned, nullptr, SVRangeSpec(at, at));
    }
    const double share = mInput.empty() ? 1.0 : static_cast<double>(mCursor) / static_cast<double>(mInput.size());
    // Scaled from decoded bytes back to stream bytes, the unit of GetTotal: 2000 bytes of UTF-16
    // may decode to 1000, and a cursor at 500 then reports 1000.
    progress = static_cast<int>(share * mStreamSize);
    return mCursor < mInput.size();
}
