/*
 * Draws the small controls of a script paragraph (alternates, undual mark, assistant hint) and
 * answers the mouse on them. DrawAdornments marks in the run's adornment areas what it draws;
 * GetAdornmentRects gives places for the marked kinds, and HandleAdornmentClick tests the point
 * against those. Geometry works the places out anew from the first line and the paragraph format,
 * so drawing and hit testing share one set of formulas. The run's hot kind, set by
 * SetHotAdornment, changes how a control looks. InstallParagraphAdornments connects drawing and
 * clicks to the text's hooks.
 */
#include "model/scripttext/adornments/SVParagraphAdornments.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVGraphicsFactory.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/alternates/SVSPParagraphRunAlts.h"
#include "model/commands/SVElementCommands.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextAdornmentHooks.h"
#include "model/scripttext/adornments/SVParagraphLinks.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <memory>
#include <array>
#include <map>
#include <optional>

namespace {

using Adornments = SVSPParagraphRunAdornments;

constexpr char kGlyphFont[] = "Sans Mono CJK Scrivora";
constexpr char kUndualFont[] = "SVGlyphs";
constexpr int kGap = 4;
// 0.15 inch in whole points.
constexpr int kUndualInset = 11;
constexpr int kUndualDrop = 9;

// A control's text, with its size while highlighted (hot) and otherwise. The text may be empty, as
// for the counter, whose text ShownText makes.
struct Glyph {
    const char* text;
    int hotSize;
    int normalSize;
    const char* toolTip;
};

// The glyph table of kinds 1 to 10.
const std::array<Glyph, 11>& Glyphs()
{
    // The row number is the kind's own value, so the rows must keep the order of the kind
    // constants. Row 0 is a filler, since 0 stands for no adornment.
    static const std::array<Glyph, 11> table = {{
        {"", 0, 0, ""},
        {"", 0, 0, "Show ScriptNote Text"},
        {"\u2295", 16, 14, "Add New Alt"},
        {"\u25A2", 14, 14, "Show Current Alts"},
        {"\u2296", 16, 14, "Delete Current Alt"},
        {"\u25B6", 12, 10, "Show Next Alt"},
        {"\u25C0", 12, 10, "Show Previous Alt"},
        {"", 12, 10, "Show Current Alts"},
        {"", 0, 0, ""},
        {"", 0, 0, "Undual Dialogue"},
        {"", 0, 0, ""},
    }};
    return table;
}

SVFontSpec FontOf(const char* name, int size, int style, const SVColor& colour)
{
    SVFontSpec font = SVFontSpec::DefaultGuiFont();
    font.SetName(name);
    font.SetSize(size);
    font.SetStyle(style);
    font.SetTextColor(colour);
    font.SetBackgroundColor(SVColor::White());
    return font;
}

SVColor GlyphColour(bool hot)
{
    return hot ? SVColor(22616, 32886, 63479) : SVColor(32896, 32896, 32896);
}

SVColor ThemeColour(const SVSPText& text, const char* role)
{
    const auto& themes = SVThemes::GetInstance();
    return themes ? themes->GetColor(&text, role) : SVThemes::SVTheme().GetColor(role);
}

bool ShowAlts()
{
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    return prefs && prefs->GetShowAlts();
}

std::string CounterText(const SVSPParagraphRun& run)
{
    // The index counts from 0 and the ids leave one version out, so both get one more: index 0
    // with two ids shows 1/3.
    return std::to_string(run.GetCurrentAltIndex() + 1) + "/" + std::to_string(run.GetAltIds().size() + 1);
}

// The paragraph format at the run's start, in document units.
struct ParagraphPlace {
    int left = 0;
    int right = 0;
    int first = 0;
    int alignment = 0;
};

ParagraphPlace PlaceOf(SVSPText& text, const SVSPParagraphRun& run)
{
    ParagraphPlace place;
    const int start = run.GetRange().start;
    // One character is enough to read the format. At the end of the text the range is empty, and
    // without a style run the place stays all zero.
    SVStyleWalker walker(text, SVRangeSpec(start, std::min(start + 1, text.GetTextSize())));
    if (walker.Next()) {
        place.left = static_cast<int>(walker.GetLeftIndent());
        place.right = static_cast<int>(walker.GetRightIndent());
        place.first = static_cast<int>(walker.GetFirstIndent());
        place.alignment = walker.GetAlignment();
    }
    return place;
}

// Where each adornment goes, measured through one graphics.
class Geometry {
public:
    Geometry(SVSPText& text, const SVSPParagraphRun& run, SVGraphics& graphics, const SVGenericRect<int>& line)
        : mText(text), mRun(run), mGraphics(graphics), mLine(line), mPlace(PlaceOf(text, run)),
          mPageLeft(text.GetPageRect().x)
    {
    }

    SVFontSpec GlyphFont(char kind, bool hot) const
    {
        const Glyph& glyph = Glyphs()[static_cast<std::size_t>(kind)];
        return FontOf(kGlyphFont, hot ? glyph.hotSize : glyph.normalSize, 0, GlyphColour(hot));
    }
    int Width(const std::string& text, const SVFontSpec& font) const { return mGraphics.MeasureText(text, font).width; }

    // The rectangle of the kind, in the coordinates of the line.
    SVGenericRect<int> RectOf(char kind)
    {
        // Each place is worked out once, since the alternates' controls are placed from one
        // another. The run's hot kind at that moment is built in, so a change of it needs a new
        // Geometry.
        const auto found = mDone.find(kind);
        if (found != mDone.end())
            return found->second;
        const bool hot = mRun.GetHotAdornment() == kind;
        const Glyph& glyph = Glyphs()[static_cast<std::size_t>(kind)];
        const std::string shown = ShownText(kind, hot);
        const SVFontSpec font = FontFor(kind, hot);
        const SVGenericDimension<int> size = mGraphics.MeasureText(shown, font);
        int left = 0;
        switch (kind) {
        case Adornments::kAddAlt:
            left = mPageLeft + mPlace.right + kGap;
            break;
        case Adornments::kDeleteAlt: {
            const SVGenericRect<int> add = RectOf(Adornments::kAddAlt);
            left = add.x + add.width + kGap;
            break;
        }
        case Adornments::kNextAlt:
            // Placed leftwards from the first line's indent. The glyph is measured at its hot size
            // even when not hot, so its left edge does not move on highlighting. With the page at
            // 0, the indent at 100 and a hot width of 10, it stands at 100 - 20 - 4 = 76.
            left = mPageLeft + mPlace.left + mPlace.first - 2 * Width(glyph.text, GlyphFont(kind, true)) - kGap;
            break;
        case Adornments::kCounter:
            // Continues the chain: a counter 18 wide stands at 76 - 18 - 4 = 54, and the previous
            // glyph, 10 wide, at 54 - 10 - 4 = 40.
            left = RectOf(Adornments::kNextAlt).x - Width(CounterText(mRun), GlyphFont(kind, true)) - kGap;
            break;
        case Adornments::kPreviousAlt:
            left = RectOf(Adornments::kCounter).x - Width(glyph.text, GlyphFont(kind, true)) - kGap;
            break;
        case Adornments::kAltsBox:
            // Measured at the normal size in both states, again to hold the left edge.
            left = mPageLeft + mPlace.left + mPlace.first - 2 * Width(glyph.text, GlyphFont(kind, false)) - kGap;
            break;
        case Adornments::kUndual:
            left = mPageLeft + kUndualInset - (hot ? 2 : 0);
            break;
        case Adornments::kAssistantHint:
            // The hint follows the paragraph's alignment: on a page 600 wide that starts at 0, a
            // centred hint of 100 starts at 250.
            if (mPlace.alignment == SVParagraphSpec::kAlignCenter)
                left = mPageLeft + mText.GetPageRect().width / 2 - size.width / 2;
            else if (mPlace.alignment == SVParagraphSpec::kAlignRight)
                left = mPageLeft + mPlace.right - size.width;
            else
                left = mPageLeft + mPlace.left;
            break;
        default:
            break;
        }
        // Document positions moved to where the line is drawn.
        SVGenericRect<int> rect{left + (mLine.x - LineLeft()), 0, size.width, size.height};
        if (kind == Adornments::kAssistantHint) {
            // The hint's box is one line high and rests on the bottom of the line: at y 200, with
            // height 24 and a line height of 12, its top is 212.
            const SVFontMetrics metrics = mGraphics.GetFontMetrics(font);
            rect.y = mLine.y + mLine.height - metrics.GetLineHeight();
            rect.height = metrics.GetLineHeight();
        } else {
            // Centred on the line, even when taller: a glyph 16 high on a line at 200 of height 12
            // starts at 198, and an undual mark of that size nine lower, at 207.
            rect.y = mLine.y + (mLine.height - size.height) / 2 + (kind == Adornments::kUndual ? kUndualDrop : 0);
        }
        mDone[kind] = rect;
        return rect;
    }

    std::string ShownText(char kind, bool hot) const
    {
        switch (kind) {
        case Adornments::kCounter:
            return CounterText(mRun);
        case Adornments::kUndual:
            return hot ? ">" : "<";
        case Adornments::kAssistantHint:
            return Adornments::kHintText;
        default:
            return Glyphs()[static_cast<std::size_t>(kind)].text;
        }
    }

    SVFontSpec FontFor(char kind, bool hot) const
    {
        if (kind == Adornments::kUndual)
            return FontOf(kUndualFont, 12, 0, ThemeColour(mText, "TextColor"));
        if (kind == Adornments::kAssistantHint)
            return FontOf(SVFontSpec::kScriptFontName, 12, 1, ThemeColour(mText, "HelperTextColor"));
        return GlyphFont(kind, hot);
    }

private:
    // The left edge of the line in document coordinates: the drawn line may sit elsewhere.
    int LineLeft() const { return mDocumentLineLeft ? *mDocumentLineLeft : mLine.x; }

public:
    // Must be called before the first RectOf, whose results are kept. Every place moves by the
    // difference between the drawn and the document left: 40 against 100 shifts by -60. Unset,
    // nothing shifts.
    void SetDocumentLineLeft(int left) { mDocumentLineLeft = left; }

private:
    SVSPText& mText;
    const SVSPParagraphRun& mRun;
    SVGraphics& mGraphics;
    SVGenericRect<int> mLine;
    ParagraphPlace mPlace;
    int mPageLeft;
    std::optional<int> mDocumentLineLeft;
    std::map<char, SVGenericRect<int>> mDone;
};

void DrawOne(SVSPParagraphRun& run, Geometry& geometry, SVGraphics& graphics, char kind)
{
    const bool hot = run.GetHotAdornment() == kind;
    const SVGenericRect<int> rect = geometry.RectOf(kind);
    graphics.DrawTextInRect(geometry.ShownText(kind, hot), rect,
                            kind == Adornments::kAssistantHint ? SVParagraphSpec::kAlignLeft : SVParagraphSpec::kAlignCenter,
                            geometry.FontFor(kind, hot), false);
    if (kind == Adornments::kAltsBox) {
        // The number of versions inside the box.
        SVFontSpec number = geometry.GlyphFont(kind, hot);
        number.SetSize(hot ? 11 : 8);
        graphics.DrawTextInRect(std::to_string(run.GetAltIds().size() + 1), rect, SVParagraphSpec::kAlignCenter, number,
                                false);
    }
    // Without this mark GetAdornmentRects leaves the kind out and it cannot be clicked.
    run.GetAdornmentAreas()[kind].drawn = true;
}

// The glyphs are measured by one graphics object of the process, made on first use (tried again
// while the platform cannot make one); until then by the text's own graphics.
SVGraphics& MeasuringGraphics(SVSPText& text, std::optional<SVGraphics>& fallback)
{
    // One scratch graphics per graphics factory, asked for once: without a factory that makes
    // bitmaps (no platform) every drawn paragraph would otherwise ask again and fail again.
    struct Scratch {
        const SVGraphicsFactory* factory = nullptr;
        bool asked = false;
        std::unique_ptr<SVGraphics> graphics;
    };
    static Scratch measuring;
    const SVGraphicsFactory* factory = SVGraphicsFactory::GetExisting();
    if (!measuring.asked || measuring.factory != factory) {
        measuring.graphics.reset();
        measuring.factory = factory;
        measuring.asked = true;
        try {
            measuring.graphics = SVGraphics::CreateScratch();
        } catch (const std::exception&) {
            // A failure leaves no graphics but keeps asked set, so the next call does not try
            // again with this factory.
            measuring.graphics.reset();
        }
    }
    if (measuring.graphics)
        return *measuring.graphics;
    // Stored with the caller, since the returned reference must outlive this call.
    fallback.emplace(text.CreateGraphics());
    return *fallback;
}

SVGenericRect<int> FirstLineOf(SVSPText& text, const SVSPParagraphRun& run)
{
    return text.GetLineRect(SVPositionSpec(run.GetRange().start));
}

// The link marker placed on the given first line (the marker's own place is on the paragraph's).
std::optional<SVGenericRect<int>> LinkMarkerOn(const SVSPParagraphRun& run, SVSPText& text,
                                               const SVGenericRect<int>& line)
{
    std::optional<SVGenericRect<int>> rect = SVSPParagraphRunLinks::GetLinkMarkerRect(run, text);
    if (rect) {
        // The link code gives the place on the paragraph's own first line; the difference to the
        // given line is added. A line at 40, 300 against 40, 100 moves the marker down by 200.
        const SVGenericRect<int> own = FirstLineOf(text, run);
        rect->x += line.x - own.x;
        rect->y += line.y - own.y;
    }
    return rect;
}

} // namespace

void SVSPParagraphRunAdornments::DrawAdornments(SVSPParagraphRun& run, SVGraphics& graphics, SVSPText& text,
                                                const SVGenericRect<int>& lineRect, const SVGenericRange<int>& drawnRange)
{
    // A paragraph can be drawn in pieces; only the piece that begins it draws the controls, and
    // the others leave the marks alone.
    if (drawnRange.start != run.GetRange().start)
        return;
    // Marks of the last drawing go, so that a control no longer drawn stops taking clicks.
    run.GetAdornmentAreas().clear();
    // Declared before the geometry, which may refer to it, and so destroyed after it.
    std::optional<SVGraphics> fallback;
    // The geometry (the paragraph's place and first line) is found only for a paragraph that
    // draws an adornment: most drawn paragraphs draw none.
    std::optional<Geometry> placed;
    const auto geometry = [&]() -> Geometry& {
        if (!placed) {
            placed.emplace(text, run, MeasuringGraphics(text, fallback), lineRect);
            placed->SetDocumentLineLeft(FirstLineOf(text, run).x);
        }
        return *placed;
    };
    // The alternates' controls are not drawn while the engine's document is being printed.
    const bool alts = !text.IsPrintingPage() && ShowAlts();
    {
        const SVDrawPrepGuard prepared(text.GetDrawPrepMgr(), true);
        // The full controls go to the dialogue with the caret; other dialogue shows just the box
        // with the number of versions, and only if it has alternates.
        if (alts && SVSPParagraphRunAlts::IsCaretInDialogue(text, run)) {
            DrawOne(run, geometry(), graphics, kAddAlt);
            if (!run.GetAltIds().empty()) {
                // Any order works here, because RectOf first places what a control depends on.
                for (const char kind : {kPreviousAlt, kCounter, kNextAlt, kDeleteAlt})
                    DrawOne(run, geometry(), graphics, kind);
            }
        } else if (alts && !run.GetAltIds().empty() &&
                   text.GetElementTypeAt(SVRangeSpec(run.GetRange().start)) == SVElement::kDialogue) {
            DrawOne(run, geometry(), graphics, kAltsBox);
        }
    }
    if (text.ShouldDisplayHiddenText())
        SVSPParagraphRunLinks::DrawLinkAdornments(run, text);
    const SVSPText::DualDialogueInEdit& edit = text.GetDDInEdit();
    if (text.HasDDInEdit() && !edit.range.IsEmpty() && edit.range.start == run.GetRange().start)
        DrawOne(run, geometry(), graphics, kUndual);
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    if (prefs && prefs->IsAssistantEnabled() && prefs->IsAssistantHintShown()) {
        const SVGenericRange<int> selection = text.GetSelectionRange();
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, drawnRange.start, 1);
        // ParagraphAt leaves the break out, so an end not beyond the start means an empty
        // paragraph. The selection must also equal the drawn range.
        if (selection.start == drawnRange.start && selection.end == drawnRange.end && paragraph.end <= paragraph.start)
            DrawOne(run, geometry(), graphics, kAssistantHint);
    }
}

std::vector<SVSPParagraphRunAdornments::Area> SVSPParagraphRunAdornments::GetAdornmentRects(
    const SVSPParagraphRun& run, SVSPText& text, const std::optional<SVGenericRect<int>>& firstLine, bool inView)
{
    std::vector<Area> areas;
    std::optional<SVGraphics> fallback;
    const SVGenericRect<int> line = firstLine ? *firstLine : FirstLineOf(text, run);
    Geometry geometry(text, run, MeasuringGraphics(text, fallback), line);
    // Places are in document coordinates; taking off the scroll position turns them into places in
    // the view.
    const SVGenericPoint<int> scroll = inView ? text.GetScrollPosition() : SVGenericPoint<int>{0, 0};
    for (const auto& [kind, area] : run.GetAdornmentAreas()) {
        if (!area.drawn || kind == kNoteMarker)
            continue;
        // RectOf has no case for the link marker, which is placed by its own code and may have no
        // place at all.
        const std::optional<SVGenericRect<int>> placed =
            kind == kLinkMarker ? LinkMarkerOn(run, text, line) : geometry.RectOf(kind);
        if (!placed)
            continue;
        SVGenericRect<int> rect = *placed;
        rect.x -= scroll.x;
        rect.y -= scroll.y;
        areas.push_back({kind, rect});
    }
    return areas;
}

bool SVSPParagraphRunAdornments::HandleAdornmentClick(SVSPParagraphRun& run, SVSPText& text,
                                                      const SVGenericPoint<int>& point, const int& clickCount)
{
    // The places are a list made beforehand, so an action that clears or changes the run's areas
    // does not disturb the loop. The point must be in view coordinates, as these are.
    for (const Area& area : GetAdornmentRects(run, text, std::nullopt, true)) {
        const SVGenericRect<int>& r = area.rect;
        // Kinds outside the clickable span are passed over. The right and bottom edges do not
        // count: x 10 with width 12 takes 10 to 21.
        if (area.kind < kAddAlt || area.kind > kUndual || point.x < r.x || point.y < r.y || point.x >= r.x + r.width ||
            point.y >= r.y + r.height)
            continue;
        switch (area.kind) {
        case kAddAlt:
            SVSPParagraphRunAlts::AddAlt(text, run, clickCount);
            break;
        case kAltsBox:
        case kCounter:
            SVSPParagraphRunAlts::ShowAltsList(text, run, clickCount);
            break;
        case kDeleteAlt:
            SVSPParagraphRunAlts::DeleteCurrentAlt(text, run, clickCount);
            break;
        case kNextAlt:
            SVSPParagraphRunAlts::ShowNextAlt(text, run, clickCount);
            break;
        case kPreviousAlt:
            SVSPParagraphRunAlts::ShowPreviousAlt(text, run, clickCount);
            break;
        case kLinkMarker:
            // The Plotwall's selection needs the board: a script without one ignores the click.
            try {
                SVSPParagraphRunLinks::LinkAction(run, text, clickCount);
            } catch (const std::runtime_error&) {
            }
            break;
        case kUndual:
            // A count of 0 does not run the command, but the click is still answered as taken.
            if (clickCount > 0) {
                SVToggleDualDialogueCommand(&text, 0).Execute();
                run.SetHotAdornment(0);
            }
            break;
        default:
            break;
        }
        // The first control hit takes the click, also when its action did nothing.
        return true;
    }
    return false;
}

void SVSPParagraphRunAdornments::SetHotAdornment(SVSPParagraphRun& run, SVSPText& text, char kind,
                                                 const std::optional<SVGenericRect<int>>& firstLine, bool pressed)
{
    if (!pressed && run.GetHotAdornment() == 0)
        return;
    // Set before the geometry is built, because sizes and places depend on it.
    run.SetHotAdornment(pressed ? kind : 0);
    if (kind < kAddAlt || kind > kUndual)
        return;
    std::optional<SVGraphics> fallback;
    const SVGenericRect<int> line = firstLine ? *firstLine : FirstLineOf(text, run);
    Geometry geometry(text, run, MeasuringGraphics(text, fallback), line);
    const std::optional<SVGenericRect<int>> placed =
        kind == kLinkMarker ? LinkMarkerOn(run, text, line) : geometry.RectOf(kind);
    if (kind == kLinkMarker && pressed)
        SVSPParagraphRunLinks::LinkAction(run, text, 0);
    if (!placed)
        return;
    SVGenericRect<int> rect = *placed;
    // A mark no longer hot stands 11 from the page's left but stood at 9 while hot; two more on
    // each side also redraws the old place.
    if (kind == kUndual)
        rect = {rect.x - 2, rect.y - 1, rect.width + 4, rect.height + 2};
    // A highlighted control gets a further margin: 100, 50, 12 by 14 becomes 98, 48, 16 by 18.
    if (pressed)
        rect = {rect.x - 2, rect.y - 2, rect.width + 4, rect.height + 4};
    // Tested before the scroll position is taken off, so it is the document place that must not be
    // negative.
    if (rect.x < 0 || rect.y < 0)
        return;
    const SVGenericPoint<int> scroll = text.GetScrollPosition();
    text.InvalidateRect({rect.x - scroll.x, rect.y - scroll.y, rect.width, rect.height});
}

std::string SVSPParagraphRunAdornments::GetAdornmentToolTip(char kind)
{
    // Also keeps the index inside the table; values outside get an empty text.
    if (kind < 1 || kind > 9)
        return {};
    return Glyphs()[static_cast<std::size_t>(kind)].toolTip;
}

void InstallParagraphAdornments()
{
    SVSPTextAdornmentHooks::SetDrawer([](SVSPText& text, SVSPParagraphRun& run, SVGraphics& graphics,
                                         const SVGenericRect<int>& lineRect, const SVGenericRange<int>& drawnRange) {
        SVSPParagraphRunAdornments::DrawAdornments(run, graphics, text, lineRect, drawnRange);
    });
    SVSPTextAdornmentHooks::SetClickHandler(
        [](SVSPText& text, SVSPParagraphRun& run, const SVGenericPoint<int>& point, int clickCount) {
            return SVSPParagraphRunAdornments::HandleAdornmentClick(run, text, point, clickCount);
        });
}

void RemoveParagraphAdornments()
{
    SVSPTextAdornmentHooks::SetDrawer(nullptr);
    SVSPTextAdornmentHooks::SetClickHandler(nullptr);
}
