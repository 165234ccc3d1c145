/*
 * Prints a script, with a title page if asked, either through Print, which runs its own page loop
 * with a progress display, or through PrintAll, which hands over to PrintDocument. Both first call
 * BeginPrint, which hides some settings and brings the layout up to date, and then rely on
 * ChoosePages for a navigator over the resulting pages. That order matters because hiding omitted
 * scenes can change the page count. PrintPage draws the navigator's current page and moves on, and
 * EndPrint puts the settings back and marks the layout stale.
 */
#include "model/pagination/printing/SVPrintScript.h"

#include "core/graphics/SVGraphics.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVProgressTracker.h"
#include "core/services/print/SVPrintPageScope.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVNameUtils.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/pages/SVPageViewSwitcher.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/printing/SVPageLabelLookup.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace {

constexpr int kScriptJobNameString = 65035;
constexpr int kPrintProgressTitleString = 65028;
constexpr char kScriptPrintingError[] = "An unknown printing error has occurred.";

// Narrows the page table's 64-bit offsets to int; on false, start and end keep the values the
// caller gave them.
bool PageTextRange(const SVGalleyText& text, int pageIndex, int& start, int& end) {
    int64_t first = 0;
    int64_t last = 0;
    if (!text.GetPageTable().Range(pageIndex, text.GetTextSize(), &first, &last))
        return false;
    start = static_cast<int>(first);
    end = static_cast<int>(last);
    return true;
}

} // namespace

// The three settings a print job hides, each put back by its own guard in the order they were
// set: the script notes, the omitted scenes and the shown alternates (a stored preference).
class SVPrintScript::HiddenSettings {
public:
    // If a later step throws, the members already filled are still destroyed, so the settings
    // changed so far are put back.
    explicit HiddenSettings(SVSPText& script) {
        if (const std::shared_ptr<SVScriptNoteMgr> notes = script.GetScriptNoteMgr()) {
            const bool hidden = notes->SetNotesHiddenForScope(true);
            // The guard holds the shared pointer by value, which keeps the note manager alive
            // until its setting is restored.
            mNotes.emplace([notes, hidden] { notes->SetNotesHiddenForScope(hidden); });
            const bool omitted = notes->GetHideOmittedScenes();
            mOmittedNewlyHidden = !omitted;
            notes->SetHideOmittedScenes(true);
            mOmitted.emplace([notes, omitted] { notes->SetHideOmittedScenes(omitted); });
        }
        if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance()) {
            const bool shown = prefs->GetShowAlts();
            prefs->SetShowAlts(false);
            mAlternates.emplace([shown] {
                // Fetched anew when the guard runs; if the preferences are gone by then, nothing
                // is restored.
                if (const SVAppPrefs::Holder& current = SVAppPrefs::GetInstance())
                    current->SetShowAlts(shown);
            });
        }
    }
    // Left to themselves the members would be destroyed in reverse order of declaration, the
    // alternates first.
    ~HiddenSettings() {
        // Put back in the order they were set.
        mNotes.reset();
        mOmitted.reset();
        mAlternates.reset();
    }
    HiddenSettings(const HiddenSettings&) = delete;
    HiddenSettings& operator=(const HiddenSettings&) = delete;

    // Whether the omitted scenes were shown before: of the three settings only they take room in
    // the lines, as markers that are embedded objects of the text. The notes and the alternates
    // are drawn beside the lines and change none.
    bool OmittedNewlyHidden() const { return mOmittedNewlyHidden; }

private:
    bool mOmittedNewlyHidden = false;
    std::optional<SVScopeGuard> mNotes;
    std::optional<SVScopeGuard> mOmitted;
    std::optional<SVScopeGuard> mAlternates;
};

// mIncludeTitlePage is true only with a title page given, so code that has tested it may use
// mTitlePage without a null check.
SVPrintScript::SVPrintScript(const SVPrintContext& context, SVSPText& script, const std::string& jobName,
                             SVMultiPageText* titlePage, const std::string& pageRange, bool includeTitlePage)
    : SVPrintObject(context, jobName), mScript(script), mTitlePage(titlePage), mPageRange(pageRange),
      mIncludeTitlePage(includeTitlePage && titlePage), mOptions(SVScriptPrintOptionsSource::Current()) {}

SVPrintScript::~SVPrintScript() {
    // Covers a job that was begun but not ended; after a finished job mHidden is null and EndPrint
    // returns at once.
    try {
        EndPrint();
    } catch (...) {
        // A destructor reached by an exception adds none of its own.
    }
}

std::string SVPrintScript::GetName() const { return GetStringResourceText(kScriptJobNameString); }

int SVPrintScript::GetPageCount() const {
    // Until ChoosePages has run, the script counts as 0 pages. The title page adds one however
    // many pages its text has: five chosen pages with it give 6.
    const int pages = mNavigator ? mNavigator->CountIncluded() : 0;
    return pages + (mIncludeTitlePage ? 1 : 0);
}

void SVPrintScript::BeginPrint() {
    // mHidden doubles as the mark of a running job. Without this test a second call would save the
    // already hidden settings as the ones to restore.
    if (mHidden)
        return;
    mHidden = std::make_unique<HiddenSettings>(mScript);
    mColorOptions.emplace();
    // The script is laid out again where the hidden settings change its lines; otherwise its
    // layout stands, and only what waits for a layout is laid out.
    if (mHidden->OmittedNewlyHidden() && mScript.HasEmbeddedObjects())
        mScript.Relayout(SVDocumentRangeSpec());
    else
        mScript.LayOutPending();
    mBandCopies = std::make_unique<SVBandCopyScope>(mScript.GetHeaderMgr());
    if (mIncludeTitlePage)
        mTitleBandCopies = std::make_unique<SVBandCopyScope>(mTitlePage->GetHeaderMgr());
}

void SVPrintScript::EndPrint() {
    if (!mHidden)
        return;
    // Taken down in the reverse of BeginPrint's order, so the header copies are gone before the
    // hidden settings come back.
    mTitleBandCopies.reset();
    mBandCopies.reset();
    mColorOptions.reset();
    mHidden.reset();
    // Marked stale only: the next use lays the script out, a quit after the job lays out nothing.
    mScript.InvalidateRange(SVDocumentRangeSpec());
}

bool SVPrintScript::PrintAll() {
    // Set before BeginPrint, so EndPrint runs on every way out, the early return and exceptions
    // included.
    const SVScopeGuard end([this] { EndPrint(); });
    BeginPrint();
    if (auto* script = dynamic_cast<SVScript*>(mScript.GetScript()))
        script->PrepareForPrinting();
    ChoosePages();
    // A choice that leaves no page counts as success, and PrintDocument is not called.
    if (mNavigator->CountIncluded() == 0)
        return true;
    return PrintDocument();
}

void SVPrintScript::ChoosePages() {
    const int pages = mScript.CountPages(0);
    mNavigator.emplace(pages, mOptions.printBackwards, mPageRange, sv::PageLabelLookupOf(mScript));
    SVRevisionMgr& revisions = mScript.GetRevisionMgr();
    int chosenLevel = -1;
    if (mOptions.revisionSet == 1) {
        const SVRevisionObject* named = revisions.FindRevisionByName(mOptions.revisionName);
        // The name lookup answers a pointer into the revision list, so subtracting the list's
        // start gives the index, on the same scale as a page's level. An unknown name falls back
        // to the active revision, or to -1 when there are no revisions.
        chosenLevel = named ? static_cast<int>(named - revisions.GetRevisions().data())
                            : (revisions.GetRevisionCount() > 0 ? revisions.GetActiveRevisionIndex() : -1);
    }
    for (int page = 0; page < pages; ++page) {
        if (!mNavigator->IsPageIncluded(page))
            continue;
        if (mOptions.revisionSet != 0) {
            int start = 0;
            int end = 0;
            const int level = PageTextRange(mScript, page, start, end)
                                  ? mScript.GetRevisionLevelInRange({start, end, false})
                                  : -1;
            // Set 1 keeps pages at the chosen level, 2 those with a revision, 3 those without.
            // With chosenLevel 1, a page at level 2 is dropped by set 1 and kept by set 2. The
            // test for level >= 0 stops an unrevised page, at -1, from matching a chosenLevel of
            // -1.
            const bool keep = mOptions.revisionSet == 1 ? level >= 0 && level == chosenLevel
                              : mOptions.revisionSet == 2 ? level >= 0
                              : mOptions.revisionSet == 3 ? level < 0
                                                          : true;
            if (!keep) {
                mNavigator->ExcludePage(page);
                continue;
            }
        }
        // Parity goes by page index: odd page numbers are the even indexes.
        if ((mOptions.whichPages == 1 && page % 2 == 1) || (mOptions.whichPages == 2 && page % 2 == 0))
            mNavigator->ExcludePage(page);
    }
    if (!mOptions.characterSides.empty()) {
        // Comes after the other filters, so paragraphs are searched only on the pages still
        // included.
        for (mNavigator->Start(); mNavigator->HasMore(); mNavigator->Next())
            if (!SpeaksOnPage(mNavigator->GetCurrentPage()))
                mNavigator->ExcludePage(mNavigator->GetCurrentPage());
    }
    // The walk above runs the navigator to its end, so it is set back to the first remaining page
    // for PrintPage.
    mNavigator->Start();
}

bool SVPrintScript::SpeaksOnPage(int pageIndex) const {
    int start = 0;
    int end = 0;
    if (!PageTextRange(mScript, pageIndex, start, end))
        return false;
    const auto* script = dynamic_cast<const SVScript*>(mScript.GetScript());
    if (!script)
        return false;
    for (int offset = start; offset < end;) {
        // A page may open inside a paragraph: for a page from 100 to 300 and a paragraph from 80
        // to 140, the offsets tested are 100, then 140 and so on.
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&mScript, offset, 0);
        const int type = mScript.GetElementTypeAt(SVRangeSpec(offset, offset));
        if (type == SVElement::kCharacter || type == SVElement::kDialogue) {
            std::string name;
            bool crossedAction = false;
            bool crossedHeading = false;
            // A negative answer means no speaker was found. Only the found name goes through
            // CleanName, so characterSides has to be in cleaned form to match.
            if (script->FindSpeakingCharacter(name, SVPositionSpec(offset), crossedAction, crossedHeading, true) >= 0 &&
                sv::EqualsIgnoreCase(sv::CleanName(name), mOptions.characterSides))
                return true;
        }
        // A paragraph that does not end past the offset would keep the loop in place for ever.
        if (paragraph.end <= offset)
            break;
        offset = paragraph.end;
    }
    return false;
}

bool SVPrintScript::Print() {
    SVProgressTracker progress;
    const int count = GetPageCount();
    progress.Start(GetStringResourceText(kPrintProgressTitleString) + " " + GetName(), false, count, false);
    BeginPrint();
    if (!mNavigator)
        ChoosePages();
    const bool titleFirst = mIncludeTitlePage && !mOptions.printBackwards;
    bool done = false;
    try {
        if (titleFirst) {
            PrintTitlePages();
            progress.Update(1);
        }
        // A loop that never hears of its last page still ends.
        const int bound = mNavigator->CountIncluded() + 1;
        // The counter only bounds the loop and feeds the progress, as PrintPage takes its page
        // from the navigator. With three pages, done turns true in the third round, before the
        // bound of 4 is reached.
        for (int page = 0; !done && page < bound; ++page) {
            SVPrintPageScope open(GetContext());
            done = PrintPage(page);
            open.End();
            // After a title page, which was step 1, the first script page is step 2; otherwise it
            // is step 1.
            progress.Update(page + 1 + (titleFirst ? 1 : 0));
        }
        // In a backwards job the title text comes last, though its own pages still run forwards.
        if (mIncludeTitlePage && mOptions.printBackwards)
            PrintTitlePages();
    } catch (...) {
        // done can already be true here, when the title pages fail after the last script page, so
        // it is cleared.
        done = false;
        ShowAlert(kScriptPrintingError, std::string(), 0);
    }
    // The catch above lets no exception out, so a failed job also reaches this clean-up.
    progress.End();
    EndPrint();
    return done;
}

void SVPrintScript::PrintTitlePages() {
    const SVPageViewSwitcher pageView(*mTitlePage);
    SVPageNavigator pages(mTitlePage->CountPages(0), false, std::string(), sv::PageLabelLookupOf(*mTitlePage));
    for (; pages.HasMore(); pages.Next()) {
        SVPrintPageScope open(GetContext());
        // Title and script each have their own backdrop, as one backdrop caches a single watermark
        // fit.
        sv::PrintPageWithBackdrop(*mTitlePage, GetContext(), pages.GetCurrentPage(), &mTitleBackdrop);
        open.End();
    }
}

bool SVPrintScript::PrintPage(int) {
    if (!mNavigator || !mNavigator->HasMore())
        return true;
    // The answer is not used: a page that could not be drawn is passed over like a printed one.
    sv::PrintPageWithBackdrop(mScript, GetContext(), mNavigator->GetCurrentPage(), &mBackdrop);
    // Must follow the page, whose background fill would otherwise cover the name.
    if (!mOptions.characterSides.empty() && mOptions.topOfPage) {
        SVGraphics graphics = GetContext().GetGraphics();
        DrawCharacterAtTop(graphics);
    }
    mNavigator->Next();
    return !mNavigator->HasMore();
}

void SVPrintScript::DrawCharacterAtTop(SVGraphics& graphics) {
    const SVElement* heading = mScript.GetElementList().GetSceneHeadingElement();
    if (!heading)
        return;
    // A copy, so the changes below leave the scene heading's own format alone.
    SVFontSpec font = heading->GetFontSpec();
    font.SetStyle(4);
    font.SetSize(12);
    const int indent = heading->GetParagraphSpec() ? heading->GetParagraphSpec()->GetLeftIndent() : 0;
    const SVGenericRect<int> paper = GetContext().GetPaperSize();
    const int height = graphics.MeasureText(mOptions.characterSides, font).height;
    // The box runs from the heading's indent to the paper's right edge. Paper of 612 by 792, an
    // indent of 108, a text height of 14 and a header margin of 36 give a width of 504 and a
    // height of 739.
    const SVGenericRect<int> rect{indent, 36, paper.width - indent,
                                  paper.height + height - 36 - mScript.GetHeaderMargin() + 5};
    const bool flipped = graphics.IsFlipped();
    graphics.SetFlipped(false);
    // Puts the flip state back also when the drawing throws.
    const SVScopeGuard flip([&graphics, flipped] { graphics.SetFlipped(flipped); });
    graphics.DrawTextInRect(mOptions.characterSides, rect, 0, font, false);
}
