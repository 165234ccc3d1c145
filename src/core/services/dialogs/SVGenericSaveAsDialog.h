#pragma once

#include "core/files/SVFileSpec.h"

#include <string>

// A bare save panel for a destination file without a choice of format (a table exported as CSV,
// a report), made by the common-dialog factory; the caller owns it.
class SVGenericSaveAsDialog {
public:
    SVGenericSaveAsDialog() = default;
    SVGenericSaveAsDialog(const SVGenericSaveAsDialog&) = delete;
    SVGenericSaveAsDialog& operator=(const SVGenericSaveAsDialog&) = delete;
    virtual ~SVGenericSaveAsDialog() = default;

    // Runs the panel modally; true only when the writer confirmed a file.
    virtual bool Run() = 0;
    // After a confirmed run: the chosen file.
    virtual SVFileSpec GetFileSpec() const = 0;
    // After a confirmed run: the chosen file with "." and the extension added unless its own
    // extension is exactly that one (case counts).
    virtual SVFileSpec GetFileSpec(const std::string& extension) const = 0;
    // The types the panel lists, as descriptions each followed by its pattern, every part ended
    // by "|" ("Comma Separated Values (*.csv)|*.csv|"); set before Run. Panels without a list of
    // types ignore them.
    virtual void SetFileTypes(const std::string& /*types*/) {}

    // The name with "." and the extension added unless it is longer than that suffix and ends
    // with it exactly: Report → Report.csv, Report.csv stays, .csv → .csv.csv.
    static std::string NameWithExtension(const std::string& name, const std::string& extension);
    // The path with "." and the extension added unless the file's extension (after the last "."
    // of its name) is exactly that one: Stats → Stats.csv, Stats.CSV → Stats.CSV.csv.
    static std::string PathWithExtension(const std::string& path, const std::string& extension);
};
