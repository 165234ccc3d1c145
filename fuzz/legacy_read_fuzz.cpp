// Arbitrary bytes offered as a document of the older binary format: recognised or refused by the
// header and the engine signature, then read into a new script document with the legacy key
// handlers installed. A read keeps what could be read (or ends with an error); afterwards no key
// handler and no current document may be left behind.
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/legacy/SVFourFileReader.h"

#include "fuzz_model_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    SVMemObject bytes = fuzz_bytes(data, size);
    SVIStream stream(bytes);
    stream.SetVersion(9);
    if (!SVFourFileReader::IsLegacyFile(stream))
        return;
    SVSPDocument document;
    try {
        SVFourFileReader().Read(stream, document);
    } catch (const std::exception&) {
    }
    gal_file_handler handler{};
    handler.key = 1797;
    if (SVFourFileReader::GetCurrentDocument() || gal_get_file_handler(GalleyEngine::GetGlobals(), &handler) != 768)
        std::abort();
}
