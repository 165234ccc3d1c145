#include "model/exchange/export/SVFileConverterExportObject.h"

#include "core/streams/text/SVOTextStream.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/scripttext/SVSPText.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<int, 9> kFileConverterTypes = {SVElement::kGeneral,   SVElement::kSceneHeading,  SVElement::kAction,
                                                    SVElement::kCharacter, SVElement::kParenthetical, SVElement::kDialogue,
                                                    SVElement::kTransition, SVElement::kCastList,     SVElement::kAct};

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

std::int32_t SVFileConverterExportObject::CodeOf(int classType) {
    for (std::size_t code = 1; code < kFileConverterTypes.size(); ++code) {
        if (kFileConverterTypes[code] == classType)
            return static_cast<std::int32_t>(code);
    }
    return 0;
}

int SVFileConverterExportObject::ClassTypeOf(std::int32_t code) {
    if (code < 0 || code >= static_cast<std::int32_t>(kFileConverterTypes.size()))
        return SVElement::kGeneral;
    return kFileConverterTypes[static_cast<std::size_t>(code)];
}

int SVFileConverterExportObject::GetTotal() { return GetText() ? GetText()->GetTextSize() + 1 : 1; }

bool SVFileConverterExportObject::DoStep(int& position) {
    SVOTextStream& out = GetOutputStream();
    const SVMultiPageText* text = GetText();
    if (position == 0) {
        out.WriteBytes(kFileCode, 4);
        WriteBigEndian(out, kVersion);
        for (int i = 0; i < 3; ++i)
            WriteBigEndian(out, 0);
        position = 1;
        if (text)
            mText = text->GetText16(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0);
    }
    const int start = position - 1;
    const std::size_t mark = mText.find(u'\r', static_cast<std::size_t>(start));
    const int end = mark == std::u16string::npos ? static_cast<int>(mText.size()) : static_cast<int>(mark) + 1;
    std::int32_t code = 0;
    if (const SVSPText* script = GetScriptText()) {
        if (const SVElement* element = script->GetElementList().FindElement(script->GetStyleSheetID(SVRangeSpec(start))))
            code = CodeOf(element->GetClassType());
    }
    std::u16string paragraph = mText.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    sv::StraightenQuotes(paragraph);
    const std::string bytes = sv::ToUTF8(paragraph);
    out.WriteBytes(kRecordType, 4);
    WriteBigEndian(out, static_cast<std::uint32_t>(bytes.size() + 4));
    WriteBigEndian(out, static_cast<std::uint32_t>(code));
    out.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    position = end + 1;
    return end < static_cast<int>(mText.size());
}
