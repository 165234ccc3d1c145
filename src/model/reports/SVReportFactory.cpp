/*
 * Turns a report kind and its preferences into a finished document. GenerateReport drives the
 * sequence: make the document, freeze the source text, make the generator, run it, name the
 * document, release the source, then put the caret at the start. The generator comes from a
 * process-wide table of makers first and from the built-in switch otherwise. Document creation
 * goes through virtual methods, so a derived factory can supply windows while the sequence stays
 * the same.
 */
#include "model/reports/SVReportFactory.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVReportKinds.h"
#include "model/documents/SVReportLauncher.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVTextProcessor.h"
#include "model/elements/SVTextProcessorRegistry.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/keys/SVTextPane.h"
#include "model/reports/SVCastReport.h"
#include "model/reports/SVLocationCountReport.h"
#include "model/reports/SVReportImp.h"
#include "model/reports/SVSceneReport.h"
#include "model/reports/SVStatisticsReport.h"
#include "model/reports/SVTagsReportByScene.h"
#include "model/reports/SVTagsReportByTag.h"
#include "model/reports/prefs/SVScriptReportPrefs.h"
#include "model/reports/prefs/SVTagsReportPrefs.h"
#include "model/scripttext/SVSPText.h"

#include <map>
#include <mutex>

namespace {

// The kinds' makers set with SetReportMaker, shared by every factory.
struct MakerTable {
    // Guards makers; hold it for each lookup or change, but not while a maker runs.
    std::mutex mutex;
    std::map<int, SVReportFactory::ReportMaker> makers;
};

MakerTable& Makers() {
    // A function-local static is built on the first call, so a maker can be registered during
    // static initialisation of another source file without depending on the order of
    // initialisation.
    static MakerTable table;
    return table;
}

// The source text's background processors switched off while it lives, so that the progress
// dialog's event loop cannot edit the script being reported on.
class ProcessorHold {
public:
    explicit ProcessorHold(const SVTextInterface* text) {
        for (SVTextProcessor* processor : SVTextProcessor::GetRegistry().GetProcessors(text)) {
            // Only processors that are enabled now are switched off and remembered. One that was
            // already off is not in mHeld, so the destructor does not turn it on by mistake.
            if (processor->IsEnabled()) {
                processor->SetEnabled(false);
                mHeld.push_back(processor);
            }
        }
    }
    ~ProcessorHold() {
        const SVTextProcessorRegistry& registry = SVTextProcessor::GetRegistry();
        for (SVTextProcessor* processor : mHeld) {
            // A processor may have been destroyed while the report ran. The registry is asked
            // about the bare pointer before it is dereferenced.
            if (registry.Contains(processor))
                processor->SetEnabled(true);
        }
    }
    // A copy would hold the same list and switch the processors back on when the first of the two
    // died, while the other still counted on them being off.
    ProcessorHold(const ProcessorHold&) = delete;
    ProcessorHold& operator=(const ProcessorHold&) = delete;

private:
    std::vector<SVTextProcessor*> mHeld;
};

class FactoryLauncher : public SVReportLauncher {
public:
    void ShowReportDialog(int kind, SVWindow* window, SVSPDocument* document) override {
        // The factory is looked up at each call, so a factory installed after the launcher is
        // still the one that answers; without an instance the command does nothing.
        if (const auto& factory = SVReportFactory::GetInstance())
            factory->ShowReportDialog(kind, window, document);
    }
};

} // namespace

SVReportFactory::SVReportFactory() = default;

SVReportFactory::~SVReportFactory() = default;

void SVReportFactory::InstallReportLauncher() {
    SVReportLauncher::GetInstance(std::make_unique<FactoryLauncher>());
}

void SVReportFactory::ShowReportDialog(int /*kind*/, SVWindow* /*window*/, SVSPDocument* /*document*/) {}

SVReportDocument SVReportFactory::CreateTextDocument() {
    // The vector holds pointers, so the raw document pointer returned here stays valid when the
    // vector grows. The factory keeps ownership and callers must not delete it.
    mWindowless.push_back(std::make_unique<SVRTDocument>());
    return {mWindowless.back().get(), nullptr};
}

SVReportDocument SVReportFactory::CreateScriptDocument() {
    mWindowless.push_back(std::make_unique<SVSPDocument>());
    return {mWindowless.back().get(), nullptr};
}

void SVReportFactory::SetReportMaker(int kind, ReportMaker maker) {
    MakerTable& table = Makers();
    const std::lock_guard<std::mutex> lock(table.mutex);
    if (maker)
        table.makers[kind] = std::move(maker);
    else
        table.makers.erase(kind);
}

std::string SVReportFactory::GetString(const SVStringID& id) const { return sv::GetString(id); }

std::shared_ptr<SVReportImp> SVReportFactory::CreateReport(int kind, SVSPText* sourceText, SVMultiPageText* reportText,
                                                           SVReportPrefs* prefs, const std::string& documentName) {
    // The maker is copied out under the lock and called after the lock is released. The mutex is
    // not recursive, so a maker that itself called SetReportMaker or CreateReport would otherwise
    // deadlock.
    ReportMaker maker;
    {
        MakerTable& table = Makers();
        const std::lock_guard<std::mutex> lock(table.mutex);
        const auto found = table.makers.find(kind);
        if (found != table.makers.end())
            maker = found->second;
    }
    if (maker) {
        // A maker may decline by returning null; the kind then falls through to the built-in
        // generators below.
        if (std::shared_ptr<SVReportImp> report = maker(documentName, sourceText, reportText, prefs))
            return report;
    }
    switch (kind) {
    case sv::reports::kCastReport:
        return std::make_shared<SVCastReport>(documentName, sourceText, reportText, prefs);
    case sv::reports::kLocationReport:
        return std::make_shared<SVLocationCountReport>(documentName, sourceText, reportText, prefs);
    case sv::reports::kSceneReport:
        return std::make_shared<SVSceneReport>(documentName, sourceText, reportText, prefs);
    case sv::reports::kTagsReport: {
        // The cast gives null both for null preferences and for preferences of another class, and
        // either case ends in the report by scene.
        const auto* tags = dynamic_cast<const SVTagsReportPrefs*>(prefs);
        if (tags && tags->GetReportFormat() == SVTagsReportPrefs::kByTag)
            return std::make_shared<SVTagsReportByTag>(documentName, sourceText, reportText, prefs);
        return std::make_shared<SVTagsReportByScene>(documentName, sourceText, reportText, prefs);
    }
    default:
        // The kinds without a generator of their own (yet) write the statistics report.
        return std::make_shared<SVStatisticsReport>(documentName, sourceText, reportText, prefs);
    }
}

SVReportDocument SVReportFactory::CreateReportDocument(int kind, SVReportPrefs* prefs) {
    const auto* scriptPrefs = dynamic_cast<const SVScriptReportPrefs*>(prefs);
    // A script report without preferences, or with preferences of another class, counts as a text
    // document.
    const bool script = kind == sv::reports::kTagsReport ||
                        (kind == sv::reports::kScriptReport && scriptPrefs &&
                         scriptPrefs->GetReportFormat() == SVScriptReportPrefs::kScriptFormat);
    if (!script)
        return CreateTextDocument();
    const SVReportDocument made = CreateScriptDocument();
    if (made.document && made.document->GetMultiPageText())
        SVNotificationCenter::GetInstance().PostNotification(SVGalleyDocument::kDocumentHasFinishedOpening,
                                                             made.document->GetMultiPageText());
    return made;
}

void SVReportFactory::RunReport(const std::shared_ptr<SVReportImp>& report) {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(SVGalleyDocument::kDocumentIsBeingOpened);
    // The closing notification sits in a destructor so that it is posted on a normal return and on
    // a throw alike. Observers that count openings against finishes therefore stay balanced.
    struct Finished {
        SVNotificationCenter& centre;
        ~Finished() { centre.PostNotification(SVGalleyDocument::kDocumentHasFinishedOpening); }
    } finished{centre};
    // The report must not be null; it is dereferenced without a check.
    report->Run();
}

SVReportDocument SVReportFactory::GenerateReport(SVSPDocument* source, int kind,
                                                 const std::shared_ptr<SVReportPrefs>& prefs) {
    if (!source)
        return {};
    const SVReportDocument made = CreateReportDocument(kind, prefs.get());
    if (!made.document)
        return {};
    SVMultiPageText* reportText = made.document->GetMultiPageText();
    made.document->StartObserving();
    // This shared pointer must outlive the block below, because the guard, the hold and the report
    // all work on the raw text pointer.
    const std::shared_ptr<SVSPText> sourceText = source->GetScriptText();
    {
        // The order of these locals matters. They unwind in reverse: first the report restores
        // selection and scroll position, then the processors come back on, then the display guard
        // is released. The processors thus never see the text before the report has let go of it,
        // even when the run throws.
        const SVTextUpdateGuard guard(sourceText.get(), 0);
        const ProcessorHold hold(sourceText.get());
        const std::string documentName = source->GetName();
        std::shared_ptr<SVReportImp> report = CreateReport(kind, sourceText.get(), reportText, prefs.get(), documentName);
        RunReport(report);
        // The title is read from the report, so the name has to be set before the reset. With a
        // source name of "Pilot" and a title of "Cast" the document is called "Pilot - Cast".
        made.document->SetName(source->GetName(1) + " - " + report->GetTitle());
        // Dropping the report here ends its hold on the report text and gives that text its undo
        // manager back, before the selection is set below.
        report.reset();
    }
    if (reportText)
        reportText->SetSelection(SVRangeSpec(0), false);
    if (made.pane) {
        made.pane->SetSelection(SVRangeSpec(0), false);
        made.pane->SetScrollPosition(SVGenericPoint<int>(5, 5));
    }
    return made;
}
