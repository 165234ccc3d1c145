#pragma once

#include "model/reports/SVReportImp.h"

#include <string>
#include <vector>

class SVReportElement;

// One scene heading of the location report: its three parts in the order of the chosen grouping
// (kinds 1 intro, 2 location, 3 time of day; 0 for an order the report does not know) and the
// offset of its paragraph.
struct SVLocationRecord {
    int kind1 = 0;
    std::string text1;
    int kind2 = 0;
    std::string text2;
    int kind3 = 0;
    std::string text3;
    int offset = 0;
};

// The location report: the scene headings grouped on three levels by location, intro or time
// of day with their counts, or listed flat in script order, each line ending with its page.
// Headings are found through the paragraph styles, 100 a step; the body is written in the step
// that reaches the end of the script text.
class SVLocationCountReport : public SVReportImp {
public:
    enum Strings : int {
        kProgressTitle = 92,
        kTitle = 93,
        kScriptOrder = 94,
        kByLocation = 95,
        kMostScenesFirst = 96,
        kFewestScenesFirst = 97,
        kBySceneIntro = 98,
        kByTimeOfDay = 99,
        kNoLocation = 100,
        kNoSceneIntro = 101,
        kNoParts = 102,
        kNoTimeOfDay = 103,
        kScenesWord = 104,
        kSceneWord = 105,
    };
    static constexpr int kHeadingsPerStep = 100;

    SVLocationCountReport(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                          SVReportPrefs* prefs);

    bool DoStep(int& position) override;
    int GetTotal() override;
    std::string GetTitle() const override;
    std::string GetProgressTitle() const override;
    std::string GetHeader() const override;

    const std::vector<SVLocationRecord>& GetRecords() const { return mRecords; }

private:
    void CollectSceneHeadings(int& position);
    void WriteLocationReport();
    void SortLocationRecords();
    void WriteGroupedLocations();
    void WriteSceneHeadingList();
    // One heading line: head (shortened to fit) and tail, the count text, a tab and the page.
    void WriteHeadingLine(const SVReportElement& element, const SVLocationRecord& record, const std::string& count,
                          int emptyLabel);

    std::string mSortOrder;
    std::vector<SVLocationRecord> mRecords;
    std::string mIntroSeparator;
    std::string mTimeSeparator;
};
