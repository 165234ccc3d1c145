/*
 * Looks up the default report titles by text index and passes the constructor's arguments on to
 * SVReportImp, which takes the document name last.
 */
#include "model/reports/SVTagsReportImp.h"

#include "model/reports/SVReportTexts.h"

SVTagsReportImp::SVTagsReportImp(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                                 SVReportPrefs* prefs)
    : SVReportImp(sourceText, reportText, prefs, documentName) {}

std::string SVTagsReportImp::GetTitle() const { return sv::reports::Text(kTitle); }
std::string SVTagsReportImp::GetProgressTitle() const { return sv::reports::Text(kProgressTitle); }

