#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVGalleyDocument;
class SVMultiPageText;
class SVReportImp;
class SVReportPrefs;
class SVSPDocument;
class SVSPText;
class SVStringID;
class SVTextPane;
class SVWindow;

// A report's new document and the pane that shows it (null for a document without a window).
struct SVReportDocument {
    SVGalleyDocument* document = nullptr;
    SVTextPane* pane = nullptr;
};

// Makes the generator of a report kind, the new document a report is written into, and runs a
// report from start to end. This base is the headless factory: it shows no dialog, and makes
// windowless documents that it keeps until it is destroyed. The windowed factory derives from
// it and is installed as the creator of the instance.
class SVReportFactory : public SVAbstractSingleton<SVReportFactory> {
public:
    // Makes the generator of one kind (for the kinds whose reports live in folders above this one).
    using ReportMaker = std::function<std::shared_ptr<SVReportImp>(
        const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText, SVReportPrefs* prefs)>;

    SVReportFactory();
    ~SVReportFactory() override;
    SVReportFactory(const SVReportFactory&) = delete;
    SVReportFactory& operator=(const SVReportFactory&) = delete;

    // Shows the kind's dialog on the window for the document; the headless factory has none.
    virtual void ShowReportDialog(int kind, SVWindow* window, SVSPDocument* document);
    // A new blank rich-text (script) document and its pane.
    virtual SVReportDocument CreateTextDocument();
    virtual SVReportDocument CreateScriptDocument();
    // The text of a string id the reports show (the string sets'; tests give their own table).
    virtual std::string GetString(const SVStringID& id) const;

    // The maker of the kind's generator from now on, for every factory (the windowed one and the
    // ones tests install too); a null maker takes the kind's back.
    static void SetReportMaker(int kind, ReportMaker maker);

    // The generator of the kind for the values (the maker set for it first); a statistics report
    // for a kind that has no generator of its own.
    std::shared_ptr<SVReportImp> CreateReport(int kind, SVSPText* sourceText, SVMultiPageText* reportText,
                                              SVReportPrefs* prefs, const std::string& documentName);
    // A script document for the tags report and for the script report in script form, a text
    // document for every other kind.
    SVReportDocument CreateReportDocument(int kind, SVReportPrefs* prefs);
    // Writes the kind's report of the source document into a new document, named after the
    // source and the report and left open, untitled and unsaved, its caret at the start. While
    // the report runs the source text's display and its background processors are held; its
    // selection and scroll position come back afterwards, also when the report throws. Both
    // null when no document could be made.
    SVReportDocument GenerateReport(SVSPDocument* source, int kind, const std::shared_ptr<SVReportPrefs>& prefs);
    // "document is being opened", the report's run, then "document has finished opening" (no
    // sender), the last also when the run throws.
    static void RunReport(const std::shared_ptr<SVReportImp>& report);

    // The windowless documents made so far, in order.
    const std::vector<std::unique_ptr<SVGalleyDocument>>& GetWindowlessDocuments() const { return mWindowless; }

    // The script documents' report command reaches the factory's dialogs from now on.
    static void InstallReportLauncher();

private:
    std::vector<std::unique_ptr<SVGalleyDocument>> mWindowless;
};
