/*
 * Ties three report kinds to code that builds their reports. Register must run before the factory
 * is asked for one of them.
 */
#include "model/reports/extracts/SVExtractReports.h"

#include "model/documents/SVReportKinds.h"
#include "model/reports/SVReportFactory.h"
#include "model/reports/extracts/SVCharacterReport.h"
#include "model/reports/extracts/SVScriptNoteReport.h"
#include "model/reports/extracts/SVScriptReport.h"

#include <memory>

namespace {

// The maker captures nothing and passes its four arguments straight on, so a report type used here
// needs a constructor taking them in this order and must derive from SVReportImp.
template <class Report>
SVReportFactory::ReportMaker MakerOf() {
    return [](const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
              SVReportPrefs* prefs) -> std::shared_ptr<SVReportImp> {
        return std::make_shared<Report>(documentName, sourceText, reportText, prefs);
    };
}

} // namespace

void SVExtractReports::Register() {
    SVReportFactory::SetReportMaker(sv::reports::kCharacterReport, MakerOf<SVCharacterReport>());
    SVReportFactory::SetReportMaker(sv::reports::kScriptNoteReport, MakerOf<SVScriptNoteReport>());
    SVReportFactory::SetReportMaker(sv::reports::kScriptReport, MakerOf<SVScriptReport>());
}
