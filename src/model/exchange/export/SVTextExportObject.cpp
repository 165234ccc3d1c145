/*
 * Writes the text as UTF-8 with CR LF line ends, one chunk per step. The chunks are converted
 * independently of each other, so ChunkEnd has to choose ends at which no character or line end is
 * split.
 */
#include "model/exchange/export/SVTextExportObject.h"

#include "core/streams/text/SVOTextStream.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/pages/SVMultiPageText.h"

#include <algorithm>
#include <utility>

SVTextExportObject::SVTextExportObject(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream,
                                       std::string name, const SVMemObject* block)
    : SVExportObject(document, text, std::move(stream), std::move(name), kTextKind, block) {}

int SVTextExportObject::GetTotal() { return GetText() ? GetText()->GetTextSize() : 0; }

int SVTextExportObject::ChunkEnd(const SVMultiPageText& text, int start) {
    const int total = text.GetTextSize();
    int end = std::min(start + kChunk, total);
    // Also guards the read of the character at end below, which needs a position inside the text.
    if (end >= total || end <= start)
        return end;
    const char16_t last = text.GetCharacterAt(end - 1);
    const char16_t next = text.GetCharacterAt(end);
    // A chunk ending between CR and LF, or between the halves of a surrogate pair, takes one more
    // unit so that both are converted together.
    if ((last >= 0xD800 && last <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) || (last == u'\r' && next == u'\n'))
        ++end;
    return end;
}

bool SVTextExportObject::DoStep(int& position) {
    const SVMultiPageText* text = GetText();
    if (!text)
        return false;
    const int total = text->GetTextSize();
    const int end = ChunkEnd(*text, position);
    if (end > position) {
        std::u16string chunk = text->GetText16(SVRangeSpec(position, end), 1, 1, 0, 0);
        sv::StraightenQuotes(chunk);
        GetOutputStream().WriteString(sv::ToCRLF(sv::ToUTF8(chunk)));
    }
    position = std::max(end, position);
    return position < total;
}
