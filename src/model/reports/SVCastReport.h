#pragma once

#include "model/reports/SVCastReportDataGathered.h"
#include "model/reports/SVReportElement.h"
#include "model/reports/SVReportImp.h"

#include <memory>
#include <string>
#include <vector>

class SVCharacterDataMgr;

// The cast report: one row per character of the script with up to four counts (dialogues,
// speaking scenes, non-speaking scenes, scenes present) under two-line column headings, in the
// chosen order. The tally is made once when the report is made (the characters tables read it
// then), and again during the steps, 100 paragraphs a step, in order of first appearance; the
// report is written in the step that reaches the end of the script text.
class SVCastReport : public SVReportImp {
public:
    // String ids of the main set.
    enum Strings : int {
        kProgressTitle = 120,
        kTitle = 121,
        kAppearanceOrder = 122,
        kByName = 123,
        kMostScenesFirst = 124,
        kFewestScenesFirst = 125,
        kMostSpeakingScenesFirst = 126,
        kFewestSpeakingScenesFirst = 127,
        kDialoguesLine1 = 128,
        kDialoguesLine2 = 129,
        kAppearancesLine1 = 130,
        kAppearancesLine2 = 131,
        kSpeakingLine1 = 132,
        kSpeakingLine2 = 133,
        kNonSpeakingLine1 = 134,
        kNonSpeakingLine2 = 135,
        kNameLine2 = 136,
    };
    // The order by dialogues, most first, names in order among equals; no dialog offers it, but
    // stored preferences may hold it.
    static constexpr char kDialogueFrequencySort[] = "Dialogue Frequency Sort";

    SVCastReport(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                 SVReportPrefs* prefs);
    ~SVCastReport() override;

    bool DoStep(int& position) override;
    int GetTotal() override;
    std::string GetTitle() const override;
    std::string GetProgressTitle() const override;
    std::string GetHeader() const override;

    // The tally as it stands; empty when the source text is not shared by an owner.
    std::vector<SVCharacterData> GetCharacterData() const;
    // By name in byte order.
    static void SortByName(std::vector<SVCharacterData>& data);

private:
    struct Column {
        std::string line1;
        std::string line2;
        int (*count)(const SVCharacterData&);
        int width = 0;
    };

    void WriteReport();
    void MeasureColumns();
    void WriteColumnHeadings(SVGalleyText& text);
    void Sort();

    std::unique_ptr<SVCharacterDataMgr> mData;
    SVReportElement mHeading1;
    SVReportElement mHeading2;
    SVReportElement mRow;
    SVReportElement mPageHeader;
    std::string mSortOrder;
    std::string mNameLine1;
    std::string mNameLine2;
    // The columns that are on, left to right.
    std::vector<Column> mColumns;
    int mNameWidth = 0;
};
