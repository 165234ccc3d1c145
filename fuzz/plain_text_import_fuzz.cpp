// Arbitrary bytes imported as plain text into a fresh script with the default elements, and
// into a text as a text document: both reads must take every byte, and the script's text must
// be valid UTF-8 with no line break other than its paragraph breaks.
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/exchange/import/SVTextCleaner.h"
#include "model/exchange/import/SVTextImportObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "fuzz_model_target.h"
#include "fuzz_new_script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Steps the import to its end; it must take every byte and leave well-formed paragraphs.
void Check(SVImportObject& import, SVSPText& text) {
    int progress = 0;
    while (import.DoStepGuarded(progress)) {
    }
    if (!import.ConsumedAll())
        std::abort();
    const std::string all = text.ImpGetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    if (!sv::IsValidUTF8(all) || all.find('\n') != std::string::npos)
        std::abort();
}

} // namespace

void fuzz_one_input(const std::uint8_t* data, std::size_t size) {
    for (const bool fromPDF : {false, true}) {
        auto script = fuzz_new_script();
        SVMemObject block = fuzz_bytes(data, size);
        SVIStream in(block);
        SVTextImportObject import(script->GetText(), &in, std::string(), fromPDF);
        Check(import, *script->GetText());
    }
    auto script = fuzz_new_script();
    SVMemObject block = fuzz_bytes(data, size);
    SVIStream in(block);
    SVTextCleaner cleaner(script->GetText(), &in, std::string());
    Check(cleaner, *script->GetText());
}
