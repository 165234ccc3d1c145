#pragma once

#include "core/geometry/SVGenericRect.h"

#include <QImage>
#include <QWidget>

class SVGalleyDocument;
class SVGraphics;

// The pages of the print preview: one page, or two facing pages side by side, each drawn white
// with a soft shadow on a grey ground at most at its paper's size, with the document's page
// drawing in it as it prints and three punched holes at its left edge. A page past the last one
// stays blank. Each page is rendered afresh into a bitmap of the paper's size whenever it is
// drawn.
class SCPrintPreviewDialogView : public QWidget {
public:
    explicit SCPrintPreviewDialogView(QWidget* parent = nullptr);

    // The document shown (not owned), drawn on the paper (in points, at (0, 0)).
    void SetDocument(SVGalleyDocument* document, const SVGenericRect<int>& paper);
    SVGalleyDocument* GetDocument() const { return mDocument; }
    const SVGenericRect<int>& GetPaper() const { return mPaper; }

    // The page shown on the left in two-page mode, counted from 0.
    int GetCurrentPageNum() const { return mCurrentPageNum; }
    void SetCurrentPageNum(int page);
    bool GetTwoPageMode() const { return mTwoPageMode; }
    void SetTwoPageMode(bool twoPages);
    // Whether the text was laid out as pages when the preview opened.
    bool GetPages() const { return mPages; }
    void SetPages(bool pages) { mPages = pages; }

    // Where the page goes in the rectangle: the paper scaled down to fit the rectangle less 10
    // points in each direction (never enlarged), centred, its edges on whole points.
    SVGenericRect<int> PageRect(const SVGenericRect<int>& rect) const;
    // The page as it prints into a bitmap of the paper's size at the pixel ratio (2 draws 144
    // pixels to the inch), white, with the punched holes; a null image for a page that is not
    // below the page count or without a document.
    QImage PagePicture(int page, double pixelRatio) const;
    // The three punched holes at the left edge of the paper rectangle (at (0, 0)).
    static void DrawPaperHoles(const SVGenericRect<int>& rect, SVGraphics& graphics);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawPage(QPainter& painter, SVGraphics& graphics, const SVGenericRect<int>& rect, int page) const;

    SVGalleyDocument* mDocument = nullptr;
    SVGenericRect<int> mPaper;
    int mCurrentPageNum = 0;
    bool mTwoPageMode = true;
    bool mPages = false;
};
