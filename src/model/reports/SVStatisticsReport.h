#pragma once

#include "model/reports/SVReportImp.h"
#include "model/reports/SVStatisticsGetter.h"

#include <memory>
#include <string>


// The statistics report: totals, the table of elements, and the character, scene and profanity
// sections its preferences ask for, with the standard page header and footer. Three steps after
// the script was measured: the title block, the body, the header and footer.
class SVStatisticsReport : public SVReportImp {
public:
    // String ids of the main set and of "Additional Strings".
    enum Strings : int {
        kPageLabelWord = 18,
        kSceneCharactersLabel = 76,
        kProgressTitle = 291,
        kHeaderText = 292,
        kReportHeading = 294,
        kTotalWordsLabel = 295,
        kParagraphsLabel = 296,
        kElementsLabel = 297,
        kFirstColumnLabel = 298,
        kSecondColumnLabel = 299,
        kCharactersLabel = 300,
        kCharacterFigures = 301,
        kPartnerLabel = 302,
        kLongSpeechesLabel = 303,
        kCharacterScenesLabel = 304,
        kScenesLabel = 305,
        kSceneWordsLabel = 306,
        kSameLocationLabel = 307,
        kProfanityLabel = 308,
        kProfanityNote1 = 309,
        kProfanityNote2 = 310,
        kProfanityNote3 = 311,
        kProfanityPagesLabel = 312,
        kProfanitySpeakersLabel = 313,
        kTitle = 384,
        kSceneEntry = 150,    // "Additional Strings"
        kSceneEntryOne = 151, // "Additional Strings"
        kOccurrences = 152,   // "Additional Strings"
    };
    // The built-in English of the format texts, used when a table's text does not fit.
    static constexpr char kCharacterFiguresFormat[] = "%s speeches (%d%%), %s words of dialogue (%d%%)";
    static constexpr char kSceneEntryFormat[] = "%s - page %s: %d speeches\r";
    static constexpr char kSceneEntryOneFormat[] = "%s - page %s: %d speech\r";
    static constexpr char kOccurrencesFormat[] = "%d occurrences\r";

    SVStatisticsReport(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                       SVReportPrefs* prefs);
    ~SVStatisticsReport() override;

    bool DoStep(int& position) override;
    int GetTotal() override { return 3; }
    std::string GetTitle() const override;
    std::string GetProgressTitle() const override;
    // The getter's steps, then the report's, behind one progress dialog.
    void Run() override;
    std::string GetHeader() const override;

    SVStatisticsGetter& GetGetter() const { return *mGetter; }

private:
    enum class Format { kHeading, kName, kLine, kDetail, kDetailList, kSubHeading, kDeepList, kDeepNames };
    void WriteBody();
    void WriteCharacters(const SVScriptStatistics& statistics);
    void WriteScenes(const SVScriptStatistics& statistics);
    void WriteProfanity(const SVScriptStatistics& statistics);
    void Apply(Format format);
    // A section's heading line ("\r", the label, "\r") and an entry's name line in their formats.
    void WriteSectionHeading(int label);
    void WriteEntryName(const std::string& name);
    // The pages' labels joined with ", ".
    template <class Pages>
    std::string PageLabels(const Pages& pages) const;
    std::string PageLabel(int page) const;

    std::unique_ptr<SVStatisticsGetter> mGetter;
    bool mIncludeCharacters = true;
    bool mIncludeScenes = true;
    bool mIncludeProfanity = false;
};
