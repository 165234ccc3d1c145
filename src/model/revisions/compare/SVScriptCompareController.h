#pragma once

#include <memory>
#include <string>

class SVFile;
class SVSPDocument;

namespace sv::compare {

// The document a platform makes for the outcome of a comparison: a new, untitled document with a
// blank script and a window that is not shown yet.
class SVCompareResultDocument {
public:
    virtual ~SVCompareResultDocument() = default;
    virtual SVSPDocument* GetDocument() const = 0;
    // Titles the window and gives it the current document's window frame.
    virtual void PlaceBeside(const std::string& title) = 0;
    // Shows the finished result (the window's default layout) and lets it observe its texts.
    virtual void Show() = 0;
    // Closes the document and its window.
    virtual void Close() = 0;
};

// Compare Scripts: compares the script of the current document with a script file the writer
// chooses and opens the outcome as a new document titled "<name> Changes". The current script is
// the first of the comparison (what only it has is red and struck out), the chosen one the second
// (what only it has is blue). The platform supplies the choice, the documents and the result's
// window. Main thread only; everything runs inside Run.
class SVScriptCompareController {
public:
    static constexpr int kLegacyFileType = 5; // ".svr"
    static constexpr int kXMLFileType = 6;    // ".svx"
    // "Additional Strings": the alert when the chosen file cannot be opened as a script.
    static constexpr int kCannotOpenMessage = 369;

    explicit SVScriptCompareController(SVSPDocument* current);
    virtual ~SVScriptCompareController();
    SVScriptCompareController(const SVScriptCompareController&) = delete;
    SVScriptCompareController& operator=(const SVScriptCompareController&) = delete;

    void Run() { ChooseAndCompare(); }
    SVSPDocument* GetDocument() const { return mCurrent; }

    // The chosen file as a script document of its own, by the file's type (".svr", ".svx"); null
    // for any other type, a file of another kind, or one its reader rejects: a damaged file is
    // reported by the alert, never by an exception, and whatever was read of it is released.
    std::unique_ptr<SVSPDocument> OpenDocument(const SVFile& file);
    std::unique_ptr<SVSPDocument> OpenLegacyDocument(const SVFile& file);
    std::unique_ptr<SVSPDocument> OpenXMLDocument(const SVFile& file);

    // Compares the two and shows the result, or closes it when the comparison was cancelled. A
    // missing document gives the alert and makes no result. Answers whether a result is shown.
    bool CompareDocuments(SVSPDocument* current, SVSPDocument* other, const std::string& currentName);

    // The result's title: the name without its last extension, then " Changes".
    static std::string ResultTitle(const std::string& name);

    // A new script document for a chosen file.
    virtual std::unique_ptr<SVSPDocument> CreateDocument() = 0;
    // A new document with a blank script for the result; null when none can be made.
    virtual std::unique_ptr<SVCompareResultDocument> CreateResultDocument() = 0;
    // Lets the writer choose the file, then opens and compares it.
    virtual void ChooseAndCompare() = 0;

private:
    SVSPDocument* mCurrent;
};

} // namespace sv::compare
