// Arbitrary bytes converted as a screenplay PDF: the conversion either refuses the file with a
// file error or answers a body of valid UTF-8 whose title-page lines are valid UTF-8 too.
#include "core/kernel/SVException.h"
#include "core/strings/SVEncodings.h"
#include "model/exchange/pdfimport/SVPDFImporterHelper.h"

#include "fuzz_model_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

void fuzz_one_input(const std::uint8_t* data, std::size_t size) {
    std::string header;
    std::string footer;
    std::vector<SVTitlePageLine> titlePage;
    try {
        const std::string body = SVPDFImporterHelper::ConvertPDFData(reinterpret_cast<const char*>(data),
                                                                     static_cast<std::int64_t>(size), header, footer,
                                                                     titlePage);
        if (!sv::IsValidUTF8(body))
            std::abort();
        for (const SVTitlePageLine& line : titlePage)
            if (!sv::IsValidUTF8(line.text) || line.size != 12 || line.alignment < 0 || line.alignment > 3)
                std::abort();
    } catch (const SVFileException&) {
    }
}
