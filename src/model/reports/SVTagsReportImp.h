#pragma once

#include "model/reports/SVReportImp.h"

#include <string>

// What the two layouts of the tags report share: the titles, and the source's script.
class SVTagsReportImp : public SVReportImp {
public:
    enum Strings : int {
        kProgressTitle = 139,
        kTitle = 140,
        kBeforeFirstScene = 141,
    };

    SVTagsReportImp(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                    SVReportPrefs* prefs);

    std::string GetTitle() const override;
    std::string GetProgressTitle() const override;
    std::string GetHeader() const override { return " -- " + GetTitle(); }
};
