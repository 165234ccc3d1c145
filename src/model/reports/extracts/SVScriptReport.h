#pragma once

#include "model/reports/SVReportImp.h"

#include <string>

class SVElement;
class SVScriptReportPrefs;

// The paragraphs of the chosen elements copied in script order: as a script (elements,
// formats and scene numbers kept, the alternates of dialogue lines added under speaker lines)
// into a script document, or as plain text (blank lines for the space before) into a text
// document. At most 101 paragraphs a step; the step value is the position in the script.
//
// The script copy carries no reference the new document cannot resolve: tag instance numbers and
// the tracked changes' writers and times are cleared from every copied paragraph.
class SVScriptReport : public SVReportImp {
public:
    enum Strings : int { kProgressTitle = 88, kTitle = 153, kHeaderText = 210 };
    static constexpr int kParagraphsPerStep = 101;
    static constexpr char kDefaultSpeaker[] = "CHARACTER";
    static constexpr char kAlternateWord[] = " ALT ";
    static constexpr char kEmptyAlternate[] = "This ALT is empty";

    SVScriptReport(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                   SVReportPrefs* prefs);
    ~SVScriptReport() override;

    bool DoStep(int& position) override;
    int GetTotal() override;
    std::string GetTitle() const override;
    std::string GetProgressTitle() const override;
    std::string GetHeader() const override;

private:
    const SVScriptReportPrefs* Options() const;
    bool IsElementIncluded(int paragraphStart) const;
    void CopyParagraphAsText(int start, int end);
    void CopyParagraphAsScript(int start, int end);
    // The speaker lines and texts of the alternates of the source paragraph at the offset.
    void AddAlternates(int start);
    std::string SpeakerOf(int start) const;
    // The script text written into; null for a text report.
    SVSPText* ReportScript() const;
};
