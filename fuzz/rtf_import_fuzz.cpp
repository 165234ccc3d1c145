// Arbitrary bytes read as RTF by the program's own reader: as plain text, which must be valid
// UTF-8, and into a fresh script, whose text must then hold exactly the characters the reader
// made of the input (a line break may come back as a paragraph's end).
#include "fuzz_model_target.h"
#include "fuzz_new_script.h"

#include "core/streams/SVByteViewStreamIMP.h"
#include "core/streams/SVIStream.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/exchange/import/SVRTFImportObject.h"
#include "model/exchange/rtf/SVRTFReader.h"
#include "model/scripttext/SVSPText.h"

#include <cstdlib>
#include <string>

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    const std::string rtf(reinterpret_cast<const char*>(data), size);
    if (!sv::IsValidUTF8(SVRTFReader::PlainText(rtf)))
        std::abort();

    const std::unique_ptr<SVScript> script = fuzz_new_script();
    SVSPText& text = *script->GetText();
    SVByteViewStreamIMP bytes(rtf.data(), static_cast<int>(rtf.size()));
    SVIStream input(&bytes);
    SVRTFImportObject import(&text, &input, std::string());
    SVImportObject::Run(import, false);
    if (import.WasRefused()) {
        if (text.GetTextSize() != 0 || (import.ConsumedAll() && !rtf.empty()))
            std::abort();
        return;
    }
    if (!import.ConsumedAll())
        std::abort();
    // The text may hold a line break as a paragraph's end.
    const auto breaks = [](std::string value) {
        for (char& c : value) {
            if (c == '\n')
                c = '\r';
        }
        return value;
    };
    const std::string read = breaks(text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0));
    SVByteViewStreamIMP again(rtf.data(), static_cast<int>(rtf.size()));
    SVIStream againInput(&again);
    SVRTFReader reader(againInput, &text.GetElementList());
    reader.StartsLikeRTF();
    while (reader.ReadTokens(4096)) {
    }
    if (read != breaks(reader.GetText().text))
        std::abort();
}
