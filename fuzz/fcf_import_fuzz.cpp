// Arbitrary bytes read as a file of the file-converter format (or its headerless text) into a
// fresh script. The import either reads every byte or raises "Corrupted file"; a failed import
// adds nothing to the script.
#include "fuzz_model_target.h"
#include "fuzz_new_script.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVByteViewStreamIMP.h"
#include "core/streams/SVIStream.h"
#include "model/exchange/import/SVFileConverterImportObject.h"
#include "model/scripttext/SVSPText.h"

#include <cstdlib>
#include <string>

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<SVScript> script = fuzz_new_script();
    SVSPText& text = *script->GetText();
    SVByteViewStreamIMP bytes(data, static_cast<int>(size));
    SVIStream input(&bytes);
    SVFileConverterImportObject import(&text, &input, std::string());
    try {
        SVImportObject::Run(import, false);
    } catch (const SVException&) {
        if (text.GetTextSize() != 0)
            std::abort();
        return;
    }
    if (!import.ConsumedAll())
        std::abort();
}
