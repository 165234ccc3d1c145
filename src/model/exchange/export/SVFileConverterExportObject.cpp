/*
 * Writes a text as a header followed by one record a paragraph, one record for each call of
 * DoStep. The first call also copies the whole text into mText; later calls cut paragraphs from
 * that copy but look up element codes in the live script, so the text must not change during the
 * run. The position is the next paragraph's offset plus one, which leaves 0 free to mean that
 * nothing is written yet.
 */
#include "model/exchange/export/SVFileConverterExportObject.h"

#include "core/streams/text/SVOTextStream.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/exchange/import/SVFileConverterCodes.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/scripttext/SVSPText.h"

#include <utility>

namespace {

// Shifts make the byte order independent of the machine: 258 is written as 0, 0, 1, 2.
void WriteBigEndian(SVOStream& out, std::uint32_t value) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                    static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    out.WriteBytes(bytes, 4);
}

} // namespace

SVFileConverterExportObject::SVFileConverterExportObject(SVDocument* document, SVTextInterface* text,
                                                         std::unique_ptr<SVOTextStream> stream, std::string name,
                                                         const SVMemObject* block)
    : SVExportObject(document, text, std::move(stream), std::move(name), kFileConverterKind, block) {}

// The extra one matches the shifted position: a text of 10 characters ends at position 11. Without
// a text the single step ends at 1.
int SVFileConverterExportObject::GetTotal() { return GetText() ? GetText()->GetTextSize() + 1 : 1; }

bool SVFileConverterExportObject::DoStep(int& position) {
    SVOTextStream& out = GetOutputStream();
    const SVMultiPageText* text = GetText();
    if (position == 0) {
        out.WriteBytes(sv::fcf::kFileCode, 4);
        WriteBigEndian(out, sv::fcf::kVersion);
        for (int i = 0; i < 3; ++i)
            WriteBigEndian(out, 0);
        position = 1;
        if (text)
            mText = text->GetText16(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0);
    }
    const int start = position - 1;
    const std::size_t mark = mText.find(u'\r', static_cast<std::size_t>(start));
    // The break belongs to its paragraph. For "AB\rC" the first step takes offsets 0 to 3 and sets
    // the position to 4; the second takes "C", sets 5 and answers false. A break at the very end
    // starts no further record.
    const int end = mark == std::u16string::npos ? static_cast<int>(mText.size()) : static_cast<int>(mark) + 1;
    // Stays 0 when the text is no script text or no element is found for the paragraph's style.
    std::int32_t code = 0;
    if (const SVSPText* script = GetScriptText()) {
        if (const SVElement* element = script->GetElementList().FindElement(script->GetStyleSheetID(SVRangeSpec(start))))
            code = sv::fcf::CodeOf(element->GetClassType());
    }
    std::u16string paragraph = mText.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    sv::StraightenQuotes(paragraph);
    const std::string bytes = sv::ToUTF8(paragraph);
    out.WriteBytes(sv::fcf::kRecordType, 4);
    // Counted after straightening and conversion, in bytes, not characters: "é\r" has 3 bytes, so
    // the length is 7 with the 4 of the code.
    WriteBigEndian(out, static_cast<std::uint32_t>(bytes.size() + 4));
    WriteBigEndian(out, static_cast<std::uint32_t>(code));
    out.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    position = end + 1;
    return end < static_cast<int>(mText.size());
}
