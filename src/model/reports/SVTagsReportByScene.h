#pragma once

#include "core/kernel/SVUUID.h"
#include "model/reports/SVReportElement.h"
#include "model/reports/SVTagsReportImp.h"

#include <vector>

// The tags report by scene: for the text before the first scene and for every scene that holds
// tagged text, its heading line, then each category of its tags with the tags under it, in the
// category's own colours and style. One scene a step.
class SVTagsReportByScene : public SVTagsReportImp {
public:
    static constexpr char kTitleText[] = "Tags Report By Scene";

    SVTagsReportByScene(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                        SVReportPrefs* prefs);

    std::string GetTitle() const override { return kTitleText; }
    int GetTotal() override;
    bool DoStep(int& step) override;

private:
    // Appends the text and gives exactly that stretch the element's formats, the font names of
    // the text's writing systems kept.
    void InsertElementText(const std::string& text, const SVReportElement& element);
    void WriteTagBlock(const std::vector<SVUUID>& ids);

    SVReportElement mSceneFormat;
    SVReportElement mCategoryFormat;
    SVReportElement mTagFormat;
};
