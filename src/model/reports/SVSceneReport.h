#pragma once

#include "model/keys/SVSceneDynamicSceneHeading.h"
#include "model/reports/SVReportElement.h"
#include "model/reports/SVReportImp.h"
#include "model/reports/SVSceneReportRecord.h"

#include <set>
#include <string>
#include <vector>

class SVScene;

// The scene report: every scene with its number, heading, page and length in eighths of a
// page, the characters in it with their speeches and, when asked, its tags; then the longest
// and the shortest scene and the last page. Ten scenes are collected a step; the report is
// written in the step that collects the last one.
class SVSceneReport : public SVReportImp {
public:
    enum Strings : int {
        kProgressTitle = 106,
        kTitle = 107,
        kScriptOrder = 108,
        kByHeading = 109,
        kShortestFirst = 110,
        kLongestFirst = 111,
        kByIntExt = 112,
        kNumberColumn = 113,
        kHeadingColumn = 114,
        kPageColumn = 115,
        kLengthColumn = 116,
        kLongestLabel = 117,
        kShortestLabel = 118,
        kLastPageLabel = 119,
    };
    static constexpr int kScenesPerStep = 10;

    SVSceneReport(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                  SVReportPrefs* prefs);

    bool DoStep(int& sceneIndex) override;
    int GetTotal() override;
    std::string GetTitle() const override;
    std::string GetProgressTitle() const override;
    std::string GetHeader() const override;

    const std::vector<SVSceneReportRecord>& GetRecords() const { return mRecords; }
    const SVSceneReportRecord& GetLongest() const { return mLongest; }
    const SVSceneReportRecord& GetShortest() const { return mShortest; }
    // The INT/EXT order's key of an intro and a time of day: 1000 EXT, 2000 I/E, 3000 INT, plus
    // 10 at night, 20 by day and 90 at any other time; 10090 for any other intro.
    static int SortKey(const std::string& intro, const std::string& time);

private:
    void CollectScenes(int& sceneIndex);
    void CollectScene(const SVScene& scene);
    void AddPreSceneRecord();
    void FillSceneCast(const SVScene& scene, SVSceneReportRecord& record);
    // The cues of the range (of a dual dialogue's columns too) counted into the last record.
    void CountCues(const SVGenericRange<int>& range);
    void CountCue(const std::string& paragraph);
    void FindLongestAndShortest();
    void MeasureColumns();
    void WriteSceneReport();
    void WriteColumnHeadings(SVGalleyText& text);
    void SetEntryTabs(SVGalleyText& text, const SVReportElement& format);
    void WriteSceneList();
    void SortSceneRecords();
    void WriteSceneEntry(const SVSceneReportRecord& record, bool withTags);
    void WriteSceneTags(const SVSceneReportRecord& record);
    void InsertTagText(const std::string& text);

    SVReportElement mSceneLine;
    SVReportElement mPageAndLength;
    SVReportElement mNewCharacter;
    SVReportElement mOtherCharacter;
    SVReportElement mSummaryLabel;
    SVReportElement mColumnHeading;
    SVReportElement mFooter;
    SVReportElement mTags;
    std::vector<SVSceneReportRecord> mRecords;
    SVSceneReportRecord mLongest;
    SVSceneReportRecord mShortest;
    SVSceneDynamicSceneHeading::Sources mHeadingSources;
    // Every name the records list so far, folded.
    std::set<std::string> mListedNames;
    std::string mSortOrder;
    bool mIncludeTags = false;
    bool mHasSceneNumbers = false;
    int mLengthWidth = 0;
    int mHeadingWidth = 0;
    int mNumberWidth = 0;
    int mPageWidth = 0;
};
