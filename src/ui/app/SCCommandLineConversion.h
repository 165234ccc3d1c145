#pragma once

#include "model/app/SVCommandLineOptions.h"

#include <iosfwd>
#include <string>
#include <vector>

class SCScrivoraApp;

namespace sv::ui {

// The exit statuses of a command-line conversion (1 is the unhandled-exception path's).
enum ConversionStatus : int {
    kConversionWritten = 0,
    kConversionFaultyArguments = 2, // the destination missing among the faults
    kConversionCannotOpen = 3,
    kConversionCannotWrite = 4,
};

// Converts the script named by "--svx-src" into the PDF named by "--pdf-dest" (with the title
// page when "--pdf-include-title-page" is given), printing its progress and failures on the
// output stream in the program's fixed words, with the files' full paths; a failure's line ends
// with its reason, the system's words where the system gave one ("No such file or directory").
//
// The source is read only when it is a regular file (a pipe or a device is never read), and only
// a script document is converted (a rich-text document is refused; a plain-text or RTF file is
// opened as a script, the question of its kind answered so). The document opens without a
// window and is closed without saving. The PDF is written only when the export answered success
// and the file was committed; a failed export keeps the file that was there before. A
// destination that is the source, also through a link, is refused. Autosave is suspended for the
// whole conversion.
class SCCommandLineConversion {
public:
    static constexpr char kOpening[] = "Opening \"%s\"";
    static constexpr char kSaving[] = "Saving \"%s\"";
    static constexpr char kUnableToOpen[] = "Unable to open \"%s\"";
    static constexpr char kUnableToCreate[] = "Unable to create document for \"%s\"";
    static constexpr const char* kMissingParameter = SVCommandLineOptions::kMissingPath;
    static constexpr char kUnableToWrite[] = "Unable to write \"%s\"";
    // The reasons of failures the system does not name.
    static constexpr char kNotRegularFile[] = "Not a regular file";
    static constexpr char kNotReadableDocument[] = "Not a document the program can read";
    static constexpr char kNotScript[] = "Not a script";
    static constexpr char kDestinationIsSource[] = "It is the document being converted";
    static constexpr char kExportFailed[] = "The PDF could not be written to the end";

    // Prints to standard output.
    explicit SCCommandLineConversion(SCScrivoraApp& app);
    SCCommandLineConversion(SCScrivoraApp& app, std::ostream& out);

    // True when the arguments (the program path first) asked for a conversion, whatever its
    // outcome; the outcome is GetStatus.
    bool Run(const std::vector<std::string>& arguments);
    int GetStatus() const { return mStatus; }

    // The fixed text with the placeholder replaced by the value.
    static std::string Format(const char* text, const std::string& value);

private:
    void Print(const char* text, const std::string& value);
    // The line of a failure: the fixed text, then ": " and the reason.
    void PrintFailure(const char* text, const std::string& value, const std::string& reason);
    int Convert(const std::vector<std::string>& arguments);

    SCScrivoraApp& mApp;
    std::ostream& mOut;
    int mStatus = kConversionWritten;
};

} // namespace sv::ui
