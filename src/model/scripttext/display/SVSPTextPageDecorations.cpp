// What the script text draws on a page after its text: the continuation marks in the bands of
// the page margins ("(MORE)", "NAME (CONT'D)", the scene marks), the lock mark of a locked page,
// then the header and footer, the structure lines and the command delegate's overlay. No mark is
// text of the script: nothing is inserted, and drawing changes nothing in the model.

#include "model/scripttext/SVSPText.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVNameUtils.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElementList.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/display/SVParagraphElement.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The lock mark's place: 0.125 inch (9 points) right of and below the page's top right corner.
constexpr int kLockOffset = 9;
// The box of a scene number in the top scene band is the number's width and this much.
constexpr int kSceneNumberPadding = 5;

bool IsSpeech(int type)
{
    return type == SVElement::kParenthetical || type == SVElement::kDialogue;
}

bool Meets(const SVGenericRect<int>& a, const SVGenericRect<int>& b)
{
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width && b.x < a.x + a.width &&
           a.y < b.y + b.height && b.y < a.y + a.height;
}

// Upper case without accents, for comparing a name with a mark.
std::string Folded(const std::string& text)
{
    std::string folded = sv::StripAccents(text);
    sv::ToUpper(folded);
    return folded;
}

// The alignment a mark takes from an element: left, centre or right; anything else draws left.
int MarkAlignment(const SVParagraphSpec* spec)
{
    const int alignment = spec ? spec->GetAlignment() : SVParagraphSpec::kAlignLeft;
    return alignment == SVParagraphSpec::kAlignCenter || alignment == SVParagraphSpec::kAlignRight
               ? alignment
               : SVParagraphSpec::kAlignLeft;
}

// The element's column inside a band: from its left indent to its right indent.
SVGenericRect<int> Column(const SVGenericRect<int>& band, const SVElement* element, int top, int height)
{
    const SVParagraphSpec* spec = element ? element->GetParagraphSpec() : nullptr;
    const int left = spec ? spec->GetLeftIndent() : 0;
    const int right = spec && spec->GetRightIndent() > left ? spec->GetRightIndent() : band.width;
    return {band.x + left, top, right - left, height};
}

// The four bands of a page and the shift from page coordinates to the page rectangle's.
struct PageBands {
    SVGenericRect<int> topScene;
    SVGenericRect<int> topSpeech;
    SVGenericRect<int> bottomSpeech;
    SVGenericRect<int> bottomScene;
};

} // namespace

void SVSPText::SetMoreContinued(const SVMoreContinued& settings)
{
    SVMoreContinued* own = GetMoreContinued();
    if (!own)
        return;
    for (int kind = SVMoreContinued::kDialogueBottom; kind <= SVMoreContinued::kSceneTop; ++kind) {
        own->SetFlag(kind, settings.GetFlag(kind));
        own->SetText(kind, settings.GetText(kind));
    }
    own->SetAutomaticCharacterContinueds(settings.GetAutomaticCharacterContinueds());
    own->SetContinuedNumber(settings.GetContinuedNumber());
    SVFontSpec& font = own->GetFont();
    const SVFontSpec& given = settings.GetFont();
    font.SetBackgroundColor(given.GetBackgroundColor());
    font.SetTextColor(given.GetTextColor());
    font.SetName(given.GetName());
    font.SetSize(given.GetSize());
    font.SetStyle(given.GetStyle());
    ResetMoreContinuedLineHeight();
}

void SVSPText::DrawHeaderAndFooter(SVGraphics& graphics, int pageIndex, const SVGenericRect<int>& pageRect)
{
    DrawPageDecorations(graphics, pageIndex, pageRect);
}

bool SVSPText::IsOutputPass() const
{
    return IsPrintingPage() || IsLaidOutForPrinting() || IsLaidOutForExport();
}

SVFontSpec SVSPText::GetMarkFont(const std::string& speaker) const
{
    return GetMarkFont(speaker, !IsPrintingPage() || ShouldPrintColoredText());
}

SVFontSpec SVSPText::GetMarkFont(const std::string& speaker, bool colourMode) const
{
    const SVMoreContinued* settings = GetMoreContinued();
    SVFontSpec font = settings ? settings->GetFont() : SVMoreContinued::DocumentDefaults().GetFont();
    if (!speaker.empty()) {
        // The speaker is only looked up: drawing adds no entry to the highlighting list.
        const CharacterHighlightInfo* entry = mCharacterHighlights.Find(speaker);
        if (entry && entry->visible) {
            font.SetBackgroundColor(entry->colour);
        } else if (const SVElement* cue = GetElementList().GetCharacterElement()) {
            const SVFontSpec& own = cue->GetFontSpec();
            font.SetTextColor(own.GetTextColor());
            font.SetBackgroundColor(own.GetBackgroundColor());
            font.SetStyle(own.GetStyle());
        }
    }
    // Screen passes, and output passes that print coloured text, show a black mark in the
    // theme's text colour; other output passes draw every mark black.
    if (!colourMode) {
        font.SetTextColor(SVColor::Black());
    } else if (font.GetTextColor() == SVColor::Black()) {
        const auto& themes = SVThemes::GetInstance();
        if (themes)
            font.SetTextColor(themes->GetColor(this, "TextColor"));
    }
    return font;
}

int SVSPText::FindSceneStartAt(int offset) const
{
    int start = -1;
    VisitElementParagraphs(SV::kBackward, {0, std::clamp(offset + 1, 0, GetTextSize()), false},
                           [&start, offset](const SVGenericRange<int>& paragraph, SVElement::ClassType type, const SVElement&) {
        if (paragraph.start > offset)
            return kVisitorContinue;
        if (type != SVElement::kSceneHeading)
            return kVisitorContinue;
        start = paragraph.start;
        return kVisitorStop;
    });
    return start;
}

void SVSPText::DrawPageDecorations(SVGraphics& graphics, int pageIndex, const SVGenericRect<int>& pageRect)
{
    if (!IsSpeedView())
        DrawContinuationMarks(graphics, pageIndex, pageRect);
    if (!IsOutputPass() && HasLockedPages() && HasPage(pageIndex) &&
        GetLockedPageMgr().IsLockedPageStart(SVPositionSpec(GetPageRange(pageIndex).start)))
        DrawLockMark(graphics, {pageRect.x + pageRect.width + kLockOffset, pageRect.y + kLockOffset});
    SVMultiPageText::DrawHeaderAndFooter(graphics, pageIndex, pageRect);
    DrawStructureLines(graphics, pageIndex, pageRect);
    if (mCommandDelegate)
        mCommandDelegate->DrawOverlay(this, graphics, pageRect);
}

void SVSPText::DrawLockMark(SVGraphics& graphics, const SVGenericPoint<int>& at) const
{
    // A padlock: the shackle as an open frame over a filled body, in the text colour.
    const SVColor colour = GetTextColor();
    const SVPen pen(1, 1, colour, SVPen::kSolid);
    graphics.DrawRect({at.x + 2, at.y, 5, 5}, pen, SVBrush::Transparent());
    graphics.DrawRect({at.x, at.y + 4, 9, 6}, pen, SVBrush(colour, 0));
}

void SVSPText::DrawContinuationMarks(SVGraphics& graphics, int page, const SVGenericRect<int>& pageRect)
{
    const SVMoreContinued* settings = GetMoreContinued();
    if (!settings || !mOwner || !HasPage(page))
        return;
    const SVElementList& elements = GetElementList();
    const HeaderFooterExtents extents = GetHeaderFooterExtents();
    const int line = GetMoreContinuedLineHeight();
    const auto allowance = [&](int kind) { return settings->GetFlag(kind) ? line : 0; };

    // Page coordinates to the page rectangle's (the page area repeats downward by its height and
    // the gap).
    const SVGenericRect<int> area = GetPageRect();
    const int dy = pageRect.y - (area.y + page * (area.height + GetPageGap()));
    const int textSize = GetTextSize();
    const SVGenericRange<int> pageRange = GetPageRange(page);
    const bool hasNext = HasPage(page + 1);
    const SVGenericRange<int> nextRange = hasNext ? GetPageRange(page + 1) : SVGenericRange<int>{textSize, textSize, false};
    const int lastOnPage = std::clamp(pageRange.end - 1, pageRange.start, std::max(textSize - 1, 0));

    PageBands bands;
    const int footerTop = pageRect.y + pageRect.height - GetFooterMargin() - extents.footer;
    // Both top marks stand on the line band just above the body's first line, clear of the
    // header: "CONTINUED:" in the Scene Heading's column, the speaker's cue in the Character's.
    const int sceneTop = allowance(SVMoreContinued::kSceneTop);
    const int sceneTopY = std::max(GetTopMarginExtent() - sceneTop, GetHeaderMargin() + extents.header);
    bands.topScene = {pageRect.x, pageRect.y + sceneTopY, pageRect.width, sceneTop};
    const int speechTop = allowance(SVMoreContinued::kDialogueTop);
    bands.topSpeech = {pageRect.x, pageRect.y + GetTopMarginExtent() - speechTop, pageRect.width, speechTop};
    const int speechBottom = allowance(SVMoreContinued::kDialogueBottom);
    bands.bottomSpeech = {pageRect.x, footerTop - speechBottom, pageRect.width, speechBottom};
    const SVGenericRect<int> lastLine = GetLineExtent(SVPositionSpec(lastOnPage));
    const int textBottom = lastLine.y + lastLine.height + dy;
    bands.bottomScene = {pageRect.x, textBottom, pageRect.width, std::max(footerTop - textBottom, 0)};

    const SVGenericRect<int> clip = graphics.GetClipBounds();
    const bool fill = !IsPrintingPage();
    const SVColor background = GetBackgroundColor();
    const bool smartQuotes = UsesSmartQuotes();
    const SVElement* character = elements.GetCharacterElement();
    const SVElement* heading = elements.GetSceneHeadingElement();
    // The bands read each paragraph's element from its own format (see ParagraphElementAt).
    const auto newPageAt = [this](int offset) {
        const SVElement* element = ParagraphElementAt(*this, offset);
        return element && element->GetParagraphSpec() && element->GetParagraphSpec()->GetNewPage();
    };
    const auto speaker = [this](int position) {
        std::string name;
        mOwner->FindSpeakerAt(name, position);
        return name;
    };
    // The marks' colour mode, read once for the page: an output pass reads it from the settings.
    std::optional<bool> colourMode;
    const auto markFont = [this, &colourMode](const std::string& name) {
        if (!colourMode)
            colourMode = !IsPrintingPage() || ShouldPrintColoredText();
        return GetMarkFont(name, *colourMode);
    };

    // Top scene band: "CONTINUED:" (with the page count of the scene when asked).
    bool sceneMarked = false;
    if (Meets(bands.topScene, clip) && page > 0 && settings->GetFlag(SVMoreContinued::kSceneTop)) {
        const int s = pageRange.start;
        const int e = FindSceneStartAt(s);
        if (e >= 0 && e != s && !newPageAt(s)) {
            std::string mark = settings->GetText(SVMoreContinued::kSceneTop);
            const int count = page - GetPageIndexAt(SVPositionSpec(e), 0);
            if (settings->GetContinuedNumber() && count > 1)
                mark += " (" + std::to_string(count) + ")";
            if (fill)
                graphics.FillRect(bands.topScene, background);
            sceneMarked = true;
            const SVGenericRect<int> box = Column(bands.topScene, heading, bands.topScene.y, bands.topScene.height);
            graphics.DrawTextInRect(mark, box, SVParagraphSpec::kAlignLeft, markFont({}), false);
            const SVSPParagraphRun* run = mParagraphDataMgr ? mParagraphDataMgr->FindRun(SVPositionSpec(e)) : nullptr;
            const std::string number = run ? run->GetNumber() : std::string();
            if (!number.empty()) {
                const SVFontSpec& numberFont = mSceneNumberMgr.GetFontSpec();
                const int width = graphics.MeasureText(number, numberFont).width + kSceneNumberPadding;
                if (mSceneNumberMgr.GetShowNumbersOnLeft())
                    graphics.DrawTextInRect(number, {bands.topScene.x + mSceneNumberMgr.GetLeftOffset(), bands.topScene.y, width,
                                                     bands.topScene.height},
                                            SVParagraphSpec::kAlignLeft, numberFont, false);
                if (mSceneNumberMgr.GetShowNumbersOnRight())
                    graphics.DrawTextInRect(number,
                                            {bands.topScene.x + mSceneNumberMgr.GetRightOffset() - width, bands.topScene.y,
                                             width, bands.topScene.height},
                                            SVParagraphSpec::kAlignRight, numberFont, false);
            }
        }
    }

    // Top speech band: the speaker's name and "(CONT'D)".
    if (Meets(bands.topSpeech, clip) && page > 0 && settings->GetFlag(SVMoreContinued::kDialogueTop)) {
        const int previousEnd = std::max(pageRange.start - 1, 0);
        // The speaker's cue is repeated on every page a speech goes on to; an empty text only
        // leaves the mark off it.
        if (IsSpeech(ParagraphElementTypeAt(*this, pageRange.start)) && IsSpeech(ParagraphElementTypeAt(*this, previousEnd))) {
            std::string mark = settings->GetDisplayText(SVMoreContinued::kDialogueTop, smartQuotes);
            if (!smartQuotes)
                mark = sv::StripAccents(mark);
            std::string name = speaker(previousEnd);
            const std::string cleaned = sv::CleanName(name);
            const std::string foldedName = Folded(name);
            const std::string foldedMark = Folded(mark);
            const bool ends = foldedName.size() >= foldedMark.size() &&
                              foldedName.compare(foldedName.size() - foldedMark.size(), foldedMark.size(), foldedMark) == 0;
            if (!ends && !mark.empty())
                name += (name.empty() ? "" : " ") + mark;
            const SVGenericRect<int> box = Column(bands.topSpeech, character, bands.topSpeech.y, bands.topSpeech.height);
            if (fill) {
                // The band keeps the "CONTINUED:" drawn on it.
                if (!sceneMarked)
                    graphics.FillRect(bands.topSpeech, background);
                graphics.FillRect(box, background);
            }
            graphics.DrawTextInRect(name, box, MarkAlignment(character ? character->GetParagraphSpec() : nullptr),
                                    markFont(cleaned), false);
        }
    }

    // Bottom speech band: "(MORE)" under a speech that goes on.
    if (Meets(bands.bottomSpeech, clip) && hasNext && settings->GetFlag(SVMoreContinued::kDialogueBottom)) {
        const std::string mark = settings->GetText(SVMoreContinued::kDialogueBottom);
        if (!mark.empty() && IsSpeech(ParagraphElementTypeAt(*this, lastOnPage)) &&
            IsSpeech(ParagraphElementTypeAt(*this, nextRange.start))) {
            SVGenericRect<int> box = Column(bands.bottomSpeech, character, bands.bottomSpeech.y, line);
            const int spacing = GetSpacingInLines(SVPositionSpec(lastOnPage));
            if (spacing > 1) {
                const SVElement* element = ParagraphElementAt(*this, lastOnPage);
                const int height = element ? graphics.GetFontMetrics(element->GetFontSpec()).GetLineHeight() : line;
                box.y = std::min(box.y + height * spacing - height, bands.bottomSpeech.y + bands.bottomSpeech.height - box.height);
            }
            const std::string cleaned = sv::CleanName(speaker(lastOnPage));
            graphics.DrawTextInRect(mark, box, MarkAlignment(character ? character->GetParagraphSpec() : nullptr),
                                    markFont(cleaned), false);
        }
    }

    // Bottom scene band: "(CONTINUED)" at the foot of a page inside a scene.
    if (Meets(bands.bottomScene, clip)) {
        std::string mark;
        if (hasNext && !newPageAt(nextRange.start) && settings->GetFlag(SVMoreContinued::kSceneBottom)) {
            const int e = FindSceneStartAt(nextRange.start);
            if (e >= 0 && e < nextRange.start)
                mark = settings->GetText(SVMoreContinued::kSceneBottom);
        }
        if (!mark.empty()) {
            SVGenericRect<int> box = Column(bands.bottomScene, heading, bands.bottomScene.y + bands.bottomScene.height - line, line);
            box.width = std::min(box.width, bands.bottomScene.x + bands.bottomScene.width - box.x);
            graphics.DrawTextInRect(mark, box, SVParagraphSpec::kAlignRight, markFont({}), false);
        }
    }
}
