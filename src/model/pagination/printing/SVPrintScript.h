#pragma once

#include "core/services/print/SVPageNavigator.h"
#include "core/services/print/SVPrintColorOptions.h"
#include "core/services/print/SVPrintObject.h"
#include "core/services/print/SVScriptPrintOptions.h"
#include "model/pagination/printing/SVPageBackdrop.h"

#include <memory>
#include <optional>
#include <string>

class SVBandCopyScope;
class SVMultiPageText;
class SVSPText;

// The print object of a script: the pages a job prints (page range, odd or even pages, revision
// filter, character sides, backwards order) and the title pages before (or, backwards, after)
// them, each drawn with its backdrop. Printing and the PDF export both run it.
//
// Pages are chosen on the layout they print from: BeginPrint hides the script notes, the omitted
// scenes and the alternates and brings the layout up to date in at most one pass (the whole
// script again only where hiding the omitted scenes changes its lines); only then is the
// navigator sized and are the pages chosen. EndPrint puts the three settings back, each by its
// own guard (also when a page throws), and only marks the layout stale, so that nothing is laid
// out again until the script is next used.
class SVPrintScript : public SVPrintObject {
public:
    // The options come from the installed print-options source at construction. The texts
    // must outlive the object; the title page may be null.
    SVPrintScript(const SVPrintContext& context, SVSPText& script, const std::string& jobName,
                  SVMultiPageText* titlePage, const std::string& pageRange, bool includeTitlePage);
    ~SVPrintScript() override;

    // BeginPrint, the pages chosen, the automatic CONT'D marks of the whole script brought up to
    // date, and the document printed when a page is left. True when every page printed or no
    // page was left; false when the document could not begin, a page failed or it did not end.
    bool PrintAll();

    // The page loop: title pages first (forwards) or last (backwards), then the chosen pages;
    // a failing page shows the printing-error alert and ends the loop. True when it ran to the
    // end.
    bool Print() override;
    // Idempotent: the three settings hidden, the script's layout brought up to date, one copy of
    // each band for the job.
    void BeginPrint() override;
    // The settings back (in the order they were set) and the layout marked stale.
    void EndPrint() override;
    bool PrintPage(int pageIndex) override;
    std::string GetName() const override;
    // The chosen pages, plus one when the title page is included.
    int GetPageCount() const override;

    // The navigator of the chosen pages; null before the pages are chosen.
    const SVPageNavigator* GetNavigator() const { return mNavigator ? &*mNavigator : nullptr; }
    const SVScriptPrintOptions& GetOptions() const { return mOptions; }
    // Replaces the options taken at construction (before PrintAll).
    void SetOptions(const SVScriptPrintOptions& options) { mOptions = options; }
    const SVPageBackdrop& GetBackdrop() const { return mBackdrop; }

private:
    class HiddenSettings;

    void ChoosePages();
    bool SpeaksOnPage(int pageIndex) const;
    void PrintTitlePages();
    void DrawCharacterAtTop(SVGraphics& graphics);

    SVSPText& mScript;
    SVMultiPageText* mTitlePage;
    std::string mPageRange;
    bool mIncludeTitlePage;
    SVScriptPrintOptions mOptions;
    std::optional<SVPageNavigator> mNavigator;
    std::unique_ptr<HiddenSettings> mHidden;
    // The print colour options, read once for the job.
    std::optional<SVPrintColorOptions::JobSnapshot> mColorOptions;
    std::unique_ptr<SVBandCopyScope> mBandCopies;
    std::unique_ptr<SVBandCopyScope> mTitleBandCopies;
    SVPageBackdrop mBackdrop;
    SVPageBackdrop mTitleBackdrop;
};
