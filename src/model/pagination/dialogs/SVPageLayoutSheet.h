#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "model/galleytext/pages/SVPageViewSwitcher.h"

#include <memory>

struct SVDocOptionsDataTransfer;
class SVDocument;
class SVDocumentMarginsPage;
class SVGalleyDocument;
class SVMultiPageText;
struct SVPageLayoutColors;

// What one page layout window works on: its document and the document's text, shown in page view
// while the window is up (a text in normal view goes back to it when the window goes). The text
// is kept alive with the window, so the view is restored also when the document has gone first.
class SVPageLayoutSheet {
public:
    explicit SVPageLayoutSheet(SVGalleyDocument& document);
    ~SVPageLayoutSheet();
    SVPageLayoutSheet(const SVPageLayoutSheet&) = delete;
    SVPageLayoutSheet& operator=(const SVPageLayoutSheet&) = delete;

    // Whether the document the window was opened for is still open (a closed or reverted
    // document is not).
    bool IsDocumentAlive() const;
    // The document; null once it has gone.
    SVGalleyDocument* GetDocument() const;
    SVMultiPageText& GetText() const { return *mText; }

    // OK: inside one update of the text, the margins tab, the colours tab and the options tab are
    // saved in that order; the document is marked modified (also when nothing changed) and this
    // window's own document is laid out and drawn again. Nothing is written, and the answer is
    // false, when the document has gone or the margins leave no line on the chosen paper.
    bool Confirm(SVDocumentMarginsPage& margins, const SVPageLayoutColors& colors, const SVDocOptionsDataTransfer& options);

private:
    SVGalleyDocument* mDocument;
    std::weak_ptr<SVDocument> mAlive;
    bool mShared;
    std::shared_ptr<SVMultiPageText> mText;
    SVPageViewSwitcher mSwitcher;
};

// Makes and shows the platform's page layout window; none until the platform installs its
// factory.
class SVPageLayoutSheetFactory : public SVAbstractSingleton<SVPageLayoutSheetFactory> {
public:
    // Opens the window on the document's own window and returns at once; a window that already
    // shows a page layout window brings that one forward instead.
    virtual void RunSheet(SVGalleyDocument& document) = 0;
};
