#pragma once

#include <memory>

class SVFileSpec;

// A modal dialog in which the writer picks one existing file (a template, an image), made by the
// common-dialog factory. The caller runs it, then reads the file.
class SVChooseDialog {
public:
    SVChooseDialog() = default;
    SVChooseDialog(const SVChooseDialog&) = delete;
    SVChooseDialog& operator=(const SVChooseDialog&) = delete;
    virtual ~SVChooseDialog() = default;

    // True when the writer confirmed a file, false when cancelled.
    virtual bool Run() = 0;
    // The chosen file; ask only after a confirmed run (null before one).
    virtual std::shared_ptr<SVFileSpec> GetFile() const = 0;
};
