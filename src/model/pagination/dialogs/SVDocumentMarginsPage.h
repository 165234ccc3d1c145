#pragma once

#include "model/galleytext/pages/SVPageMargins.h"

#include <string>

class SVMultiPageText;
struct SVPaper;

// The margins and paper tab of the page layout window over the text it edits: the platform's page
// answers the four margins (whole points) and the paper's name from its controls, and Save writes
// them into the text.
class SVDocumentMarginsPage {
public:
    explicit SVDocumentMarginsPage(SVMultiPageText& text) : mText(text) {}
    virtual ~SVDocumentMarginsPage() = default;
    SVDocumentMarginsPage(const SVDocumentMarginsPage&) = delete;
    SVDocumentMarginsPage& operator=(const SVDocumentMarginsPage&) = delete;

    virtual int GetTopMargin() const = 0;
    virtual int GetBottomMargin() const = 0;
    virtual int GetHeaderMargin() const = 0;
    virtual int GetFooterMargin() const = 0;
    // The name of the known paper chosen; any other answer keeps the text's paper.
    virtual std::string GetPaperTypeName() const = 0;

    SVPageMargins GetMargins() const;
    // The height in points of the paper chosen: the known paper's, else the text's own.
    double GetChosenPaperHeight() const;
    // What keeps the chosen margins from leaving a line on the chosen paper.
    SVPageMargins::Fault FindRoomFault() const { return GetMargins().FindFault(GetChosenPaperHeight()); }

    // Writes the four margins and the chosen known paper (none keeps the text's) into the text,
    // posts "Page Size has changed" from the text (also when nothing changed), scrolls the end
    // of the selection into view, lays the whole text out again and, while the print factory
    // has a default printer, checks the header
    // and footer margins against its paper. Margins that leave no line on the chosen paper are
    // refused: nothing is written and the answer is false.
    bool Save();

    SVMultiPageText& GetText() const { return mText; }

private:
    // The row of the known papers the page names; none keeps the text's paper.
    const SVPaper* FindChosenPaper() const;
    void CheckPrintableArea();

    SVMultiPageText& mText;
};
