#pragma once

#include "model/reports/SVReportImp.h"

#include <memory>
#include <string>
#include <vector>

class SVCharacterReportPrefs;
class SVGalleyText;
class SVStatisticsGetter;
struct SVScriptStatistics;

// The report on one character: its figures from the script's statistics, then scene by scene the
// headings of the scenes it speaks or is listed in, its arc beat there and its speeches quoted
// under its name with a hanging indent. The detail is written in slices of at most 100
// paragraphs; a slice never stops inside a dual dialogue, so the speeches of both columns are
// quoted.
class SVCharacterReport : public SVReportImp {
public:
    // String ids of the main set and of "Additional Strings".
    enum Strings : int {
        kProgressTitle = 202,
        kHeaderText = 204,
        kStatisticsHeading = 205,
        kPartnerText = 206,
        kLongSpeechesLabel = 207,
        kDetailHeading = 208,
        kSceneLabel = 219,
        kTitle = 496,
        kSpeechFigures = 147, // "Additional Strings"
        kSilentScenes = 148,  // "Additional Strings"
        kListedOnly = 149,    // "Additional Strings"
    };
    // The built-in English of the format texts, used when a table's text does not fit.
    static constexpr char kSpeechFiguresFormat[] = " has %d speeches (%d%%) with %d words of dialogue (%d%%)";
    static constexpr char kSilentScenesFormat[] = " is listed without speaking in %d scenes";
    static constexpr char kListedOnlyFormat[] = "(listed in this scene, no dialogue)";
    // The most paragraphs one step of the detail handles (a dual dialogue is finished past it).
    static constexpr int kParagraphsPerStep = 100;

    SVCharacterReport(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                      SVReportPrefs* prefs);
    ~SVCharacterReport() override;

    bool DoStep(int& position) override;
    int GetTotal() override;
    std::string GetTitle() const override;
    std::string GetProgressTitle() const override;
    // The statistics' steps, then the report's.
    void Run() override;
    std::string GetHeader() const override;

    // The statistics gathered before the report's own steps.
    SVStatisticsGetter& GetStatisticsGetter() const { return *mStatistics; }

private:
    const SVCharacterReportPrefs* Options() const;
    bool HeadingsOn() const;
    bool DialogueOn() const;
    bool BeatsOn() const;

    void WriteStatistics();
    void WriteDetailSlice(int& position);
    // Handles one visited paragraph of the detail; the text is the paragraph's own, its mark kept.
    void HandleParagraph(int holderStart, const std::string& text, int classType);
    void StartSpeech(int holderStart);
    void WriteListedScene(int headingOffset);
    void WriteSceneHeadingLine(int headingOffset);
    // The character's arc beat in the scene of the heading; empty when none.
    std::string ArcBeat(int headingOffset) const;
    // The beat's line after the switches (and the suppressed break, which it clears).
    std::string ArcBeatLine(const std::string& beat);
    void CloseSpeech();

    // The elements of the statistics section (steps = 1) and the detail (steps = 2).
    SVReportElement NameFormat(int steps) const;
    SVReportElement BodyFormat(int steps) const;

    std::string mCharacterName;
    std::unique_ptr<SVStatisticsGetter> mStatistics;
    int mStep = 0;
    int mLastHeading = -1;
    int mLastBeatScene = -1;
    bool mSuppressBeatBreak = false;
    bool mInSpeech = false;
    int mSpeechParagraphs = 0;
};
