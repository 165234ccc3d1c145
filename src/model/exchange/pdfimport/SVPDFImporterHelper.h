#pragma once

#include "model/documents/SVTitlePageLine.h"

#include <cstdint>
#include <string>
#include <vector>

class SVFileSpec;
class SVSPDocument;

// A screenplay printed as PDF turned back into what a script is made of: the body as plain text
// laid out with spaces (one line per printed line, the title and front-matter pages, running
// header and footer, revision asterisks and the "(MORE)" / "(CONT'D)" seams taken out), the
// running header and footer as words joined by single spaces (kPageNumberPlaceholder where the
// printed page number stood), and the lines of the title page. The apply operations write the
// header, the footer and the title page into a script made from the body.
class SVPDFImporterHelper {
public:
    static constexpr char kPageNumberPlaceholder[] = "InsertEmbeddedPageNumber";
    static constexpr char kEncryptedAlert[] = "Sorry! This file is password protected and cannot be opened.";
    static constexpr char kEncryptedMessage[] = "PDF is encrypted.";
    static constexpr char kCannotOpenMessage[] = "PDF could not be opened.";

    // Throw SVFileException, after an alert, when the PDF cannot be opened or forbids copying its
    // text.
    static std::string ConvertPDFData(const char* bytes, std::int64_t length, std::string& header,
                                      std::string& footer, std::vector<SVTitlePageLine>& titlePage);
    static std::string ConvertPDFFile(const SVFileSpec& file, std::string& header, std::string& footer,
                                      std::vector<SVTitlePageLine>& titlePage);

    // The header (footer) of the script's pages, with a page-number field for the placeholder.
    static void ApplyHeader(SVSPDocument& script, const std::string& header);
    static void ApplyFooter(SVSPDocument& script, const std::string& footer);
    static void ApplyTitlePage(SVSPDocument& script, const std::vector<SVTitlePageLine>& titlePage);

    // Words separated by white space after trimming; an empty string counts as one.
    static int GetNumWordsInString(const std::string& text);
};
