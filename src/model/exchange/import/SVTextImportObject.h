#pragma once

#include "model/exchange/import/SVImportObject.h"
#include "model/exchange/import/SVTextImportLine.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SVSPText;

// Gives the script text the alternative built-in elements (Action in capitals), re-assigning its
// paragraphs.
void InstallAlternativeElementList(SVSPText& text);

// Turns unformatted text (a plain-text file, text extracted from a PDF script, plain text pasted
// as script) into script paragraphs with their elements. Three passes over the input: a pre-scan
// (line count, empty lines, longest line), an analysis that classifies every line and gathers
// which indentations and lengths go with which element, and the import, which classifies again
// with those statistics, drops page furniture, joins wrapped lines and fills the script text in
// one batch. The input's character set is decided once; lines end at CR, LF or CR LF.
class SVTextImportObject : public SVImportObject {
public:
    // Element class types the classification decides between.
    static constexpr std::uint8_t kUndecided = 0;
    static constexpr std::uint8_t kSceneHeading = 2;
    static constexpr std::uint8_t kAction = 3;
    static constexpr std::uint8_t kCharacter = 4;
    static constexpr std::uint8_t kParenthetical = 5;
    static constexpr std::uint8_t kDialogue = 6;
    static constexpr std::uint8_t kTransition = 7;
    static constexpr std::uint8_t kAct = 12;
    static constexpr std::uint8_t kNewAct = 16;
    static constexpr std::uint8_t kEndOfAct = 18;
    enum class Length { kNone, kShorter, kAverage, kLonger };
    // The least distance, in columns, from the left cue of side-by-side speeches to the right one.
    static constexpr int kDualCueGap = 12;

    SVTextImportObject(SVGalleyText* text, SVIStream* source, std::string name, bool fromPDF);
    ~SVTextImportObject() override;

    bool DoStep(int& progress) override;
    int GetTotal() override;
    void End() override {}

    // Decides the element of the current line from it, the next and the previous line and the
    // statistics; answers whether the decision is confident (it then feeds the statistics).
    bool ClassifyLine(SVTextImportLine& current, SVTextImportLine& next, SVTextImportLine& previous);

    // Measures a line's text (exposed for the tests of the classification).
    void FillLine(SVTextImportLine& line, const std::string& raw) const;
    // Whether the line is page furniture, dropped from the script.
    static bool IsPageFurniture(const SVTextImportLine& line);

    // The statistics of the analysis pass as the classification asks them.
    std::uint8_t IndentationUse(int indentation) const;
    int IndentationFor(std::uint8_t element) const;
    Length LengthTest(std::uint8_t element, int length) const;
    bool LongerThanLongestDialogue(int length) const;

private:
    struct IndentationUseEntry {
        std::int32_t count;
        std::int32_t indentation;
        std::uint8_t element;
    };
    struct TypeLengths {
        std::int32_t count;
        std::int32_t total;
        std::int32_t longest;
        std::int32_t average;
        std::uint8_t element;
    };
    struct Paragraph {
        std::string text;
        std::uint8_t element;
        std::string sceneNumber;
    };
    struct DualBlock {
        std::size_t firstParagraph;
    };

    bool ReadRawLine(std::string& raw, int& blankLinesAfter);
    bool ReadNonEmptyLine(SVTextImportLine& line);
    void StartPass();
    void ShiftWindow();
    void PreScanStep();
    void ClassifyStep();
    void EndAnalysis();
    void Gather(const SVTextImportLine& line, bool confident);
    // Widens the action width to the line's, when it is action.
    void GatherWidth(const SVTextImportLine& line);
    bool StartsParagraph(const SVTextImportLine& line, const SVTextImportLine& previous) const;
    bool PDFActionStarts(const SVTextImportLine& line, const SVTextImportLine& previous) const;
    void Insert(const SVTextImportLine& line, bool newParagraph);
    void InsertDualLine(const SVTextImportLine& line);
    void FlushDualBlock();
    void FinishParagraph();
    void FillText();
    void ReadSceneNumber(SVTextImportLine& line) const;
    bool KnowsCharacter(const std::string& name) const;
    std::uint8_t ClassifyCapitals(SVTextImportLine& current, SVTextImportLine& next, SVTextImportLine& previous,
                                  bool& confident);
    // A line with lower-case letters: never a confident decision.
    std::uint8_t ClassifyMixed(SVTextImportLine& current, SVTextImportLine& next, SVTextImportLine& previous);
    bool ClassifyOneLine(SVTextImportLine& current, SVTextImportLine& next, SVTextImportLine& previous);
    // Places a line of PDF text in a column of side-by-side speeches (the second cue of a row
    // opens them); false when the line is no part of them.
    bool ClassifyDualColumn(SVTextImportLine& current, SVTextImportLine& previous);
    int Progress() const;
    SVSPText* ScriptText() const;

    std::int32_t mStreamSize = 0;
    std::array<bool, 256> mDelimiters{};
    bool mShortLines = false;
    std::int32_t mBlankLinePercentage = 0;
    std::vector<IndentationUseEntry> mIndentationUses;
    std::vector<TypeLengths> mTypeLengths;
    std::int32_t mCapitalActionLines = 0;
    std::int32_t mMixedActionLines = 0;
    std::int32_t mDialogueAfterBlank = 0;
    std::int32_t mDialogueWithoutBlank = 0;
    bool mActionMostlyCapitals = false;
    bool mDialogueMostlyAfterBlanks = false;
    std::int32_t mLongestLine = 0;
    std::int32_t mEmptyLines = 0;
    std::int32_t mLines = 0;
    std::int32_t mPass = 0;
    bool mStatisticsFrozen = false;
    bool mCapitalActionLayout = false;
    SVTextImportLine mCurrent;
    SVTextImportLine mNext;
    SVTextImportLine mPrevious;
    bool mDialogueLinesShort = true;
    bool mActionLinesShort = true;
    std::int32_t mBlankLineCarry = 0;
    // The widest action line of the analysis, indentation included (0: none yet).
    std::int32_t mActionWidth = 0;
    // A "(MORE)" was met and no line of the script since; the next cue's speech then goes on.
    bool mSpeechBroken = false;
    bool mJoinSpeech = false;
    bool mFromPDF;
    std::string mPendingSceneNumber;
    // The column where the right speech of side-by-side speeches begins to count (-1: none open),
    // and per column whether a parenthetical is open there.
    std::int32_t mDualSplit = -1;
    std::array<bool, 2> mDualParenthesisOpen{};
    bool mDualBlockOpen = false;
    std::vector<SVTextImportLine> mLeftColumn;
    std::vector<SVTextImportLine> mRightColumn;

    // The decoded input and the reading position in it.
    bool mDecoded = false;
    std::string mInput;
    std::size_t mCursor = 0;
    // The paragraphs made so far, filled into the text once the import pass ends.
    std::vector<Paragraph> mParagraphs;
    std::vector<DualBlock> mDualBlocks;
    bool mParagraphOpen = false;
};
