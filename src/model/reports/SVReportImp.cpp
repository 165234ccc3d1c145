/*
 * Supplies the shared machinery of all reports: holding the two texts, running steps, and writing
 * titles, formatted text and page headers. Construction saves the source text's view and suspends
 * both displays, and destruction undoes this, so the object's lifetime brackets the whole run.
 * Writing depends on the insertion point: a format is applied there first, then text is added, and
 * the converted-text methods leave the caret after what they wrote. Most writing methods do
 * nothing when there is no report text, which lets a data-gathering run share the code.
 */
#include "model/reports/SVReportImp.h"

#include "core/services/print/SVPrintAreaInfo.h"
#include "core/strings/SVMeasurement.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/languages/SVScriptFontDetector.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/app/SVIncrementalActionRunner.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/reports/SVReportElement.h"
#include "model/reports/SVReportMeasurer.h"
#include "model/reports/SVStepGuard.h"
#include "model/reports/prefs/SVReportPrefs.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <memory>

namespace {

constexpr char kPageNumberLabel[] = "Page #";
constexpr char kDateLabel[] = "Date";
// Every style slot of the character format is set.
constexpr std::uint64_t kAllStyles = 0xFFFFFFF;

// The runs' formats laid over the converted text inserted at the offset.
void ApplyRuns(SVGalleyText& text, const SVAttributedString& converted, int start) {
    // Run ranges count from the start of the converted text, so each is shifted by the insertion
    // offset: with start 120, a run over 4 to 9 formats 124 to 129. Empty runs are skipped.
    for (const SVAttributeRun& run : converted.GetRuns()) {
        if (run.range.end > run.range.start)
            text.SetFontDesc(run.desc, SVRangeSpec(start + run.range.start, start + run.range.end), false);
    }
}

void RedrawOnEnd(SVGalleyText* text) {
    if (text)
        text->EndUpdate(1);
}

} // namespace

// A quarter inch comes to 18 points, at 72 points to the inch.
int SVReportImp::IndentStep() { return SVMeasurement::GetRoundedPoints(0.25); }

SVReportImp::SVReportImp(SVSPText* sourceText, SVMultiPageText* reportText, SVReportPrefs* prefs,
                         std::string documentName)
    : mSourceText(sourceText), mReportText(reportText), mPrefs(prefs), mDocumentName(std::move(documentName)) {
    // The selection and scroll position are read before the run can move them. The BeginUpdate
    // calls here are paired with the EndUpdate calls in the destructor, so each needs its
    // counterpart there.
    if (mSourceText) {
        mSavedSelection = mSourceText->GetRange(SVSelectionRangeSpec());
        mSavedScrollPosition = mSourceText->GetScrollPosition();
        mSourceText->BeginUpdate();
    }
    if (mReportText) {
        // The manager must be fetched before it is detached on the next line, or there would be
        // nothing to give back.
        mReportUndoMgr = mReportText->GetUndoMgr();
        mReportText->SetOwnerUndoMgr(nullptr);
        mReportText->BeginUpdate();
    }
}

SVReportImp::~SVReportImp() {
    // An exception leaving a destructor would terminate the program, and one raised here would
    // also skip the EndUpdate calls below and leave both displays frozen.
    try {
        if (mSourceText) {
            mSourceText->SetSelection(SVRangeSpec(mSavedSelection), false);
            if (SVGalleyTextScroller* scroller = mSourceText->GetScroller())
                scroller->SetScrollPosition(mSavedScrollPosition);
        }
    } catch (...) {
        // The source text keeps whatever selection it has; the display is given back below.
    }
    RedrawOnEnd(mSourceText);
    RedrawOnEnd(mReportText);
    if (mReportText)
        mReportText->SetOwnerUndoMgr(mReportUndoMgr);
}

// Answering false ends the run at once, so a report that does not override this takes no steps.
bool SVReportImp::DoStep(int& /*progress*/) { return false; }

void SVReportImp::Run() { RunTakers({this}); }

void SVReportImp::RunTakers(const std::vector<SVIncrementalActionTaker*>& takers) {
    // The guards own the wrappers, while guarded holds plain pointers to them for the runner. Both
    // vectors are declared before the runner so that the wrappers outlive it; growth of the first
    // does not move the wrappers themselves.
    std::vector<std::unique_ptr<SVStepGuard>> guards;
    std::vector<SVIncrementalActionTaker*> guarded;
    for (SVIncrementalActionTaker* taker : takers) {
        guards.push_back(std::make_unique<SVStepGuard>(*taker, GetProgressTitle()));
        guarded.push_back(guards.back().get());
    }
    SVIncrementalActionRunner runner(std::string(), GetProgressTitle(), guarded, true);
    runner.Run();
}

std::string SVReportImp::MakeTitle() const {
    // Only the last dot counts: "Pilot.v2.txt" gives "Pilot.v2". A name whose only dot comes
    // first, such as ".notes", leaves just the header.
    const std::size_t dot = mDocumentName.rfind('.');
    const std::string name = dot == std::string::npos ? mDocumentName : mDocumentName.substr(0, dot);
    return name + GetHeader();
}

SVReportElement SVReportImp::GetElement(int id) const {
    return (mPrefs ? mPrefs->GetElementPrefs() : mDefaultElements).GetElement(id);
}

void SVReportImp::WriteTitle() {
    if (!mReportText)
        return;
    // The format goes on before the text so that the appended title takes it up. The first "\r"
    // then ends the title paragraph and the second makes the empty line.
    ApplyElementFormat(*mReportText, GetElement(SVReportElementPrefs::kTitle));
    WriteConvertedText(MakeTitle());
    WriteText("\r\r");
}

void SVReportImp::ApplyElementFormat(SVGalleyText& text, const SVReportElement& element) {
    SVFontDesc font(element.GetFontSpec());
    // Marking every style slot valid makes unset styles count too, so bold left over from the
    // previous element is switched off rather than kept.
    font.SetValidStyles(kAllStyles);
    text.SetFontDesc(font, SVSelectionRangeSpec(), false);
    const SVParagraphDesc paragraph = element.GetParagraphDesc();
    text.SetParagraphDesc(paragraph, SVSelectionRangeSpec());
    // The two indent calls must follow the full paragraph format, which would overwrite them. With
    // a left indent of 72 and a hanging indent of 18, the left indent becomes 90 and the
    // first-line indent -18, so the first line starts at 72 and the others at 90.
    text.SetParagraphDesc(SVParagraphDesc::OnlyLeftIndent(paragraph.GetLeftIndent() + element.GetHangingIndent()),
                          SVSelectionRangeSpec());
    text.SetParagraphDesc(SVParagraphDesc::OnlyFirstIndent(-element.GetHangingIndent()), SVSelectionRangeSpec());
}

void SVReportImp::ClearTabStops(SVGalleyText& text) {
    for (SVTabStop stop : text.GetTabStops(SVSelectionRangeSpec())) {
        // Setting a stop of kind 0 at an existing position is how that stop is taken away. The
        // loop variable is a copy, so changing its kind does not alter the list being walked.
        stop.SetKind(0);
        text.SetTabStop(stop, SVSelectionRangeSpec());
    }
}

void SVReportImp::SetRightTab(SVGalleyText& text, int position) {
    text.SetTabStop(SVTabStop(position, SVTabStop::kRight, true), SVSelectionRangeSpec());
}

const SVReportMeasurer& SVReportImp::GetMeasurer() const {
    // Created late because the measurer sets up a scratch graphics, which a report without
    // measured columns does not need.
    if (!mMeasurer)
        mMeasurer = std::make_unique<SVReportMeasurer>();
    return *mMeasurer;
}

SVScript* SVReportImp::GetSourceScript() const {
    // The result is also null when the text's script is not an SVScript, so callers have to check
    // it.
    return mSourceText ? dynamic_cast<SVScript*>(mSourceText->GetScript()) : nullptr;
}

std::string SVReportImp::PageLabelAt(int offset) const {
    return mSourceText ? mSourceText->GetPageLabelAt(SVPositionSpec(offset), 0) : std::string();
}

void SVReportImp::SetFontKeepingNames(SVGalleyText& text, const SVFontSpec& font, const SVRangeSpec& range) {
    SVFontDesc desc(font);
    desc.SetValidStyles(kAllStyles);
    // With the name marked not valid, SetFontDesc leaves the fonts chosen by ApplyRuns in place;
    // without this line they would all be replaced by the name in font.
    desc.SetFontValid(false);
    text.SetFontDesc(desc, range, false);
}

void SVReportImp::WriteText(const std::string& text) {
    if (mReportText)
        mReportText->AppendTextAtEnd(text);
}

SVAttributedString SVReportImp::ConvertText(const std::string& text) const {
    const auto& detector = SVScriptFontDetector::GetInstance();
    if (!detector)
        return SVAttributedString(text);
    return detector->GetFontRuns(text, kConverterClassMask);
}

void SVReportImp::InsertConvertedText(SVGalleyText& text, const std::string& string) const {
    const SVAttributedString converted = ConvertText(string);
    // Start and end are read from the text around the insertion, not computed from the string's
    // length, which may count differently. The final SetSelection puts the caret at the end, so a
    // following insertion comes after this one.
    const int start = text.GetRange(SVSelectionRangeSpec()).start;
    text.InsertText(converted.GetText(), SVSelectionRangeSpec(), false, false);
    const int end = text.GetRange(SVSelectionRangeSpec()).end;
    ApplyRuns(text, converted, start);
    text.SetSelection(SVRangeSpec(end), false);
}

void SVReportImp::WriteConvertedText(const std::string& text) {
    // Nothing to write keeps the typing format that the caller applied.
    if (!mReportText || text.empty())
        return;
    const SVAttributedString converted = ConvertText(text);
    // The size before the append is where the new text begins, so it has to be read first. With
    // 200 before and 212 after, the runs are laid from 200 and the caret goes to 212.
    const int start = mReportText->GetTextSize();
    mReportText->AppendTextAtEnd(converted.GetText());
    const int end = mReportText->GetTextSize();
    ApplyRuns(*mReportText, converted, start);
    mReportText->SetSelection(SVRangeSpec(end), false);
}

// The null function converts to false, so the header gets no second paragraph.
void SVReportImp::WriteHeaderFooter() { WriteHeaderFooter(nullptr); }

void SVReportImp::WriteHeaderFooter(const std::function<void(SVGalleyText& header)>& addToHeader) {
    if (!mReportText)
        return;
    const SVReportElement headerFormat = GetElement(SVReportElementPrefs::kPageHeader);
    const SVReportElement footerFormat = GetElement(SVReportElementPrefs::kPageFooter);
    SVHeaderMgr& headers = mReportText->GetHeaderMgr();
    headers.SetHeaderVisible(true);
    headers.SetHeaderFirstPage(false);
    headers.SetFooterVisible(true);
    headers.SetFooterFirstPage(true);

    const SVGenericRect<int> paper = SVPrintAreaInfo().GetPaperRect();
    const std::unique_ptr<SVGalleyText> header = headers.NewHeaderText(paper);
    // The header is emptied and the caret set to 0 before the format is applied, since the format
    // and the insertions below all act at the selection.
    header->SetText(std::string(), SVDocumentRangeSpec(), false, false);
    header->SetSelection(SVRangeSpec(0), false);
    ApplyElementFormat(*header, headerFormat);
    InsertConvertedText(*header, MakeTitle());
    // The stop is set while the caret is in the title paragraph, before the tab character that
    // uses it. A right indent of 468 puts it at 467, and the page number ends there.
    header->SetTabStop(SVTabStop(headerFormat.GetParagraphDesc().GetRightIndent() - 1, SVTabStop::kRight, true),
                       SVSelectionRangeSpec());
    header->InsertText("\t", SVSelectionRangeSpec(), false, false);
    header->InsertEmbeddedRefAtSelection(SVEmbeddedHeaderObject(kPageNumberLabel, SVEmbeddedHeaderObject::kPageNumber));
    if (addToHeader) {
        // The "\r" opens a paragraph of its own for the callback, so tab stops it sets or clears
        // at the insertion point leave the title line alone.
        header->InsertText("\r", SVSelectionRangeSpec(), false, false);
        addToHeader(*header);
    }

    const std::unique_ptr<SVGalleyText> footer = headers.NewFooterText(paper);
    footer->SetText(std::string(), SVDocumentRangeSpec(), false, false);
    footer->SetSelection(SVRangeSpec(0), false);
    ApplyElementFormat(*footer, footerFormat);
    footer->InsertEmbeddedRefAtSelection(SVEmbeddedHeaderObject(kDateLabel, SVEmbeddedHeaderObject::kDate));

    // The texts are handed over once complete. The local pointers destroy them on return, so no
    // reference to them may be kept.
    headers.SetHeaderText(*header);
    headers.SetFooterText(*footer);
}
