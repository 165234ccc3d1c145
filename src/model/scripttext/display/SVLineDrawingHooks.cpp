#include "model/scripttext/display/SVLineDrawingHooks.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/pages/SVDrawingTextColor.h"
#include "model/notes/SVScriptNoteRun.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextAdornmentHooks.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/display/SVParagraphElement.h"
#include "model/scripttext/display/SVRevisionMarks.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/dualdialogue/SVDualDialogueLineGlitterHook.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace {

// Segment flags of the engine's rows.
constexpr std::uint16_t kSegmentHidden = 0x0002;
constexpr std::uint16_t kSegmentStartsParagraph = 0x0200;
constexpr std::uint16_t kSegmentEndsParagraph = 0x4000;
// Character classes of the engine's measure: a paragraph mark, a line break.
constexpr std::uint16_t kClassParagraphEnd = 0x0100;
constexpr std::uint16_t kClassLineBreak = 0x0200;
// The verb of the line procedure that draws no decoration.
constexpr int64_t kVerbNoDecorations = 1;
// A scene heading this much wider than the right offset hides its right number.
constexpr int kOverlapAllowance = 9;

SVSPText* ScriptTextOf(const galley_rec* doc)
{
    return doc ? dynamic_cast<SVSPText*>(SVGalleyWrapper::GetHostWrapper(doc)) : nullptr;
}

SVGenericRect<int> Moved(const rectangle& bounds, const co_ordinate& origin)
{
    return {static_cast<int>(bounds.top_left.h + origin.h), static_cast<int>(bounds.top_left.v + origin.v),
            static_cast<int>(bounds.bot_right.h - bounds.top_left.h), static_cast<int>(bounds.bot_right.v - bounds.top_left.v)};
}

// One drawn row as the line procedures see it.
struct Row {
    int start = 0;          // the block's begin + the first visible segment's offset
    int end = 0;            // the block's begin + the offset of the segment after the row
    bool startsParagraph = false;
    bool firstHidden = false;
    const point_start* visible = nullptr;
    SVGenericRect<int> rect; // the row's segments moved by the origin
    int top = 0;             // the row's top before the origin is added
};

Row ReadRow(const text_block* block, const point_start* first, const point_start* last, const co_ordinate& origin)
{
    Row row;
    row.visible = first;
    for (const point_start* segment = first; segment <= last; ++segment) {
        if (!(segment->flags & kSegmentHidden)) {
            row.visible = segment;
            break;
        }
    }
    row.firstHidden = (first->flags & kSegmentHidden) != 0;
    row.start = static_cast<int>(block->begin + row.visible->offset);
    row.end = static_cast<int>(block->begin + (last + 1)->offset);
    row.startsParagraph = (row.visible->flags & kSegmentStartsParagraph) != 0;
    rectangle bounds = first->bounds;
    for (const point_start* segment = first; segment <= last; ++segment) {
        bounds.top_left.v = std::min(bounds.top_left.v, segment->bounds.top_left.v);
        bounds.top_left.h = std::min(bounds.top_left.h, segment->bounds.top_left.h);
        bounds.bot_right.v = std::max(bounds.bot_right.v, segment->bounds.bot_right.v);
        bounds.bot_right.h = std::max(bounds.bot_right.h, segment->bounds.bot_right.h);
    }
    row.rect = Moved(bounds, origin);
    row.top = static_cast<int>(bounds.top_left.v);
    return row;
}

SVSPParagraphRun* RunAt(SVSPText& text, int offset)
{
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    return runs ? runs->FindRun(SVPositionSpec(offset)) : nullptr;
}

// (a) The scene number of a row that opens a paragraph, in the left and right margins.
void DrawSceneNumbers(SVSPText& text, SVGraphics& graphics, const Row& row,
                      const co_ordinate& origin)
{
    if (!row.startsParagraph)
        return;
    const SVSPParagraphRun* run = RunAt(text, row.start);
    const std::string number = run ? run->GetNumber() : std::string();
    if (number.empty())
        return;
    const SVSceneNumberMgr& numbers = text.GetSceneNumberMgr();
    SVFontSpec font = numbers.GetFontSpec();
    font.SetTextColor(GetDrawingTextColor(text));
    const int width = graphics.MeasureText(number, font).width;
    // The number stands on the baseline the engine draws the row's words on (the segment's bottom
    // less its descent): it is drawn from one ascent of its font above that line, the left one
    // from the left offset, the right one ending at the right offset.
    const int baseline = static_cast<int>(origin.v + row.visible->bounds.bot_right.v - row.visible->descent);
    const int top = baseline - graphics.GetFontMetrics(font).GetAscent();
    const int pageX = text.GetPageRect().x + static_cast<int>(origin.h);
    if (numbers.GetShowNumbersOnLeft())
        graphics.DrawText(number, {pageX + numbers.GetLeftOffset(), top}, font, false);
    if (!numbers.GetShowNumbersOnRight())
        return;
    const bool heading = ParagraphElementTypeAt(text, row.start) == SVElement::kSceneHeading;
    const bool overlaps = row.rect.width - kOverlapAllowance > numbers.GetRightOffset() * text.GetScale() / 1000;
    if (!heading || !numbers.GetAutoHideNumbersOnRight() || !overlaps)
        graphics.DrawText(number, {pageX + numbers.GetRightOffset() - width, top}, font, false);
}

// (c) The adornments of the paragraph run at the row's start, through the installed drawer. A
// cue, a dialogue paragraph and an empty paragraph without a run are drawn with one made for them,
// which the paragraph keeps when it showed an adornment. The adornments are the screen's controls:
// print and export passes draw and measure none.
void DrawRunAdornments(SVSPText& text, SVGraphics& graphics, const Row& row, int firstStart)
{
    const SVSPTextAdornmentHooks::Drawer& drawer = SVSPTextAdornmentHooks::GetDrawer();
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    if (!drawer || !runs || text.IsOutputPass())
        return;
    if (SVSPParagraphRun* run = runs->FindRun(SVPositionSpec(firstStart))) {
        drawer(text, *run, graphics, row.rect, {row.start, row.end, false});
        return;
    }
    const int type = text.GetElementTypeAt(SVRangeSpec(firstStart));
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, firstStart, 1);
    if (type != SVElement::kCharacter && type != SVElement::kDialogue && !paragraph.IsEmpty())
        return;
    // The paragraph gets a run of its own only when it shows an adornment (which its clicks
    // need): drawing leaves the runs of every other paragraph as they are.
    SVSPParagraphRun made;
    made.SetRange(SVParagraphRangeSpec::ParagraphAt(&text, firstStart, 0));
    drawer(text, made, graphics, row.rect, {row.start, row.end, false});
    const auto& areas = made.GetAdornmentAreas();
    if (std::any_of(areas.begin(), areas.end(), [](const auto& area) { return area.second.drawn; }))
        runs->SetRunData(made, firstStart);
}

// (e) The command delegate's row decorations and the script-note markers of the paragraph.
void DrawDelegateAndNotes(SVSPText& text, SVGraphics& graphics, galley_rec* doc, const style_walk* walk, const Row& row)
{
    SVGenericRect<int> box = row.rect;
    if (row.startsParagraph || row.firstHidden) {
        // A row that opens a paragraph below its page's top keeps its space before out of the box.
        const int gap = static_cast<int>(doc->doc_info.page_gap_v);
        const int pageHeight = text.GetPageRect().height;
        const int period = gap + pageHeight;
        const int place = period > 0 ? ((row.top - gap / 2) % period + period) % period : row.top;
        const int before = walk && walk->par ? static_cast<int>(std::max<int64_t>(walk->par->spacing_before, 0)) : 0;
        if (place > text.GetTopMargin() && before < box.height) {
            box.y += before;
            box.height -= before;
        }
    }
    if (SVSPTextCommandDelegate* delegate = text.GetCommandDelegate())
        delegate->DidDrawLines(&text, {row.start, row.end, false}, box, graphics);
    if (!row.startsParagraph && !row.firstHidden)
        return;
    const std::shared_ptr<SVScriptNoteRunsMgr> notes = text.GetScriptNoteRunsMgr();
    if (!notes)
        return;
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, row.start, 0);
    const SVScriptNoteRunsMgr::Runs met = notes->GetNotesInRange(paragraph, true);
    for (const SVScriptNoteRunsMgr::RunPtr& note : met) {
        if (!note)
            continue;
        note->LayoutFlag(text, box);
        note->DrawFlag(text, graphics, box, static_cast<int>(met.size()));
    }
}

// The rows of the dual dialogue open for editing in place.
enum class BoxRow { kNone, kFirstAtPageTop, kFirst, kLastAtPageEnd, kClosing, kInner };

bool IsSpeechOrCue(int type)
{
    return type == SVElement::kCharacter || type == SVElement::kDialogue || type == SVElement::kParenthetical;
}

BoxRow ClassifyBoxRow(SVSPText& text, const SVGenericRange<int>& edit, int rowStart, int rowEnd)
{
    const int s = edit.start;
    const int e = edit.end;
    const bool inside = s <= rowStart && rowEnd <= e;
    const bool closing = rowStart == e || rowStart == e + 1;
    if (!inside && !closing)
        return BoxRow::kNone;
    const int rowPage = text.GetPageIndexAt(SVPositionSpec(rowStart), 0);
    const SVGenericRange<int> rowPageRange = text.GetPageRange(rowPage);
    if (rowStart == s)
        return rowPageRange.start == rowStart ? BoxRow::kFirstAtPageTop : BoxRow::kFirst;
    if (inside) {
        const SVGenericRange<int> lastLine = text.GetLineRange(std::max(e - 1, 0));
        if (lastLine.start == rowStart && rowPageRange.end <= lastLine.end)
            return BoxRow::kLastAtPageEnd;
        return BoxRow::kInner;
    }
    const int before = std::max(rowStart - 1, 0);
    const int beforeType = text.GetElementTypeAt(SVRangeSpec(SVParagraphRangeSpec::ParagraphAt(&text, before, 1).start));
    const int endPage = text.GetPageIndexAt(SVPositionSpec(e), 0);
    if (!IsSpeechOrCue(beforeType) || endPage != rowPage || rowPageRange.start == rowStart ||
        text.GetPageRange(endPage).end == e)
        return BoxRow::kNone;
    return BoxRow::kClosing;
}

// Sets the document's background for one erase; the background it had comes back at the end.
class BackgroundScope {
public:
    explicit BackgroundScope(galley_rec* doc) : mDoc(doc) { gal_get_background(doc->own_ref, &mSaved); }
    ~BackgroundScope() { gal_set_background(mDoc->own_ref, &mSaved); }
    BackgroundScope(const BackgroundScope&) = delete;
    BackgroundScope& operator=(const BackgroundScope&) = delete;

    void Erase(const SVColor& colour, const SVGenericRect<int>& rect)
    {
        if (rect.width <= 0 || rect.height <= 0)
            return;
        const color_value value = ColorToGalleyColor(colour);
        gal_set_background(mDoc->own_ref, &value);
        const rectangle area = RectToGalleyRect(rect);
        gal_erase_rect_with(mDoc, &area);
    }

private:
    galley_rec* mDoc;
    color_value mSaved{};
};

// Answers whether the row belongs to the box (and was erased for it).
bool DrawEditBox(SVSPText& text, galley_rec* doc, const Row& row, const point_start* first, const co_ordinate& origin)
{
    const SVSPText::DualDialogueInEdit& edit = text.GetDDInEdit();
    if (!text.HasDDInEdit() || edit.range.IsEmpty())
        return false;
    const int textSize = text.GetTextSize();
    const int rowEnd = row.end >= textSize ? row.end : row.end - 1;
    const BoxRow kind = ClassifyBoxRow(text, edit.range, row.start, rowEnd);
    if (kind == BoxRow::kNone)
        return false;
    const auto& themes = SVThemes::GetInstance();
    if (!themes)
        return false;
    const SVColor box = themes->GetColor(&text, "StateBoxBgColor");
    const SVColor page = themes->GetColor(&text, "PageColor");
    const SVColor ink = themes->GetColor(&text, "TextColor");
    const SVGenericRect<int> rect = row.rect;
    // The row's spare height: what the row holds above its own line (the dual dialogue's space).
    const int lineHeight = static_cast<int>(first->bounds.bot_right.v - first->bounds.top_left.v) -
                           text.GetDualDialogueSpaceBefore(row.start);
    const int diff = std::max(rect.height - std::max(lineHeight, 0), 0);
    {
        BackgroundScope background(doc);
        switch (kind) {
        case BoxRow::kFirst:
        case BoxRow::kFirstAtPageTop:
            background.Erase(box, {rect.x, rect.y + diff / 2, rect.width, rect.height - diff / 2});
            background.Erase(page, {rect.x, rect.y, rect.width, diff / 2});
            break;
        case BoxRow::kClosing:
            background.Erase(box, {rect.x, rect.y, rect.width, diff / 2});
            background.Erase(page, {rect.x, rect.y + diff / 2, rect.width, rect.height - diff / 2});
            break;
        default:
            background.Erase(box, rect);
            break;
        }
    }
    // The rule across the page.
    SVGalleyGraphics graphics(doc->own_ref);
    const int penWidth = std::max(1, text.GetScale() / 1000);
    int y = 0;
    switch (kind) {
    case BoxRow::kFirst:
    case BoxRow::kClosing:
        y = rect.y + diff / 4;
        break;
    case BoxRow::kFirstAtPageTop:
        y = rect.y + penWidth;
        break;
    case BoxRow::kLastAtPageEnd:
        y = rect.y + rect.height - 1;
        break;
    default:
        return true;
    }
    const SVGenericRect<int> pageArea = text.GetPageRect();
    const int left = pageArea.x + static_cast<int>(origin.h);
    graphics.DrawLine({left, y}, {left + pageArea.width, y}, SVPen(penWidth, penWidth, ink, SVPen::kSolid));
    return true;
}

// The advance the paragraph mark or line break closing the segment took in the engine's measure.
int64_t ClosingMarkWidth(galley_rec* doc, text_block* block, const point_start* segment)
{
    const int64_t end = (segment + 1)->offset;
    if (end <= 0 || end > block->end - block->begin)
        return 0;
    memory_ref positions = nullptr;
    memory_ref classes = nullptr;
    uint16_t* types = nullptr;
    const float* at = gal_block_positions(doc, block, &positions, &classes, &types);
    int64_t width = 0;
    if (at && types && (types[end - 1] & (kClassParagraphEnd | kClassLineBreak)))
        width = std::max<int64_t>(0, static_cast<int64_t>(at[end] - at[end - 1]));
    gal_release_positions(doc, positions, classes);
    return width;
}

} // namespace

void DrawContinuedLabel(const SVSPText& text, const SVGalleyText& rowText, galley_rec* doc, text_block* block,
                        point_start* first, point_start* last, const co_ordinate* origin, int64_t verb,
                        const std::function<bool(int rowStart)>& predicate)
{
    if (verb == kVerbNoDecorations || !doc || !block || !first || !last || !origin)
        return;
    const Row row = ReadRow(block, first, last, *origin);
    // The predicate first: it is the cheaper test and it fails on most rows.
    if (!predicate || !predicate(row.start))
        return;
    // Only the cue's last row gets the mark.
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&rowText, row.start, 1);
    if (row.end < paragraph.end && !(last->flags & kSegmentEndsParagraph))
        return;
    const SVMoreContinued* settings = text.GetMoreContinued();
    if (!settings || !settings->GetDialogueTop())
        return;
    const bool smartQuotes = rowText.UsesSmartQuotes();
    const std::string mark = settings->GetDisplayText(SVMoreContinued::kDialogueTop, smartQuotes);
    if (mark.empty())
        return;
    SVFontSpec font = settings->GetFont();
    const auto& themes = SVThemes::GetInstance();
    if (themes && themes->GetCurrentThemeName() != "Day Mode")
        font.SetTextColor(GetDrawingTextColor(text));
    SVGalleyGraphics graphics(doc->own_ref);
    const int scale = graphics.GetScale();
    graphics.SetScale(1000);
    const int blank = graphics.MeasureText(" ", font).width;
    const int ascent = graphics.GetFontMetrics(font).GetAscent();
    graphics.SetScale(scale);
    // One blank after the name, whose segment ends with the paragraph mark's advance, and on the
    // baseline the engine draws the name on (the segment's bottom less its descent).
    const int textEnd = static_cast<int>(last->bounds.bot_right.h - ClosingMarkWidth(doc, block, last) + origin->h);
    const int left = textEnd + blank;
    const int baseline = static_cast<int>(last->bounds.bot_right.v - last->descent + origin->v);
    graphics.DrawText(mark, {left, baseline - ascent}, font, false);
}

void SVLineGlitterHook(galley_rec* doc, style_walk* walk, int64_t line, int64_t paragraph, text_block* block,
                       point_start* first, point_start* last, point_start* previousFirst, point_start* previousLast,
                       const co_ordinate* origin, const rectangle* visible, int64_t verb)
{
    SVSPText* text = ScriptTextOf(doc);
    if (text && text->GetNeedsRedisplay() && block && first && last && origin) {
        try {
            const Row row = ReadRow(block, first, last, *origin);
            SVGalleyGraphics graphics(doc->own_ref);
            if (verb != kVerbNoDecorations)
                DrawSceneNumbers(*text, graphics, row, *origin);
            // The row's revision was gathered while its runs were drawn.
            const SVDeletionMgr* deletions = text->GetScript() ? text->GetScript()->GetDeletionMgr() : nullptr;
            DrawRevisionMark(doc, *text, *text, deletions, text->GetCurrentRevisionID(), 0, text->GetComparison(),
                             nullptr, walk, line, block, first, last, origin, verb);
            if (verb != kVerbNoDecorations)
                DrawRunAdornments(*text, graphics, row, static_cast<int>(block->begin + first->offset));
            DrawContinuedLabel(*text, *text, doc, block, first, last, origin, verb, [text](int rowStart) {
                const SVSPParagraphRun* run = RunAt(*text, rowStart);
                return run && run->IsContinued();
            });
            if (verb != kVerbNoDecorations)
                DrawDelegateAndNotes(*text, graphics, doc, walk, row);
        } catch (const std::exception& error) {
            // A failing decoration must not stop the engine drawing the page.
            std::cerr << "Line decoration failed: " << error.what() << '\n';
        }
    }
    gal_default_par_line(doc, walk, line, paragraph, block, first, last, previousFirst, previousLast, origin, visible,
                         verb);
}

void SVLineBackgroundHook(galley_rec* doc, style_walk*, int64_t, int64_t, text_block* block, point_start* first,
                          point_start* last, point_start*, point_start*, const co_ordinate* origin, const rectangle*,
                          int64_t)
{
    if (!doc || !block || !first || !last || !origin)
        return;
    SVSPText* text = ScriptTextOf(doc);
    // The engine hands the row's first segment; the row runs on to its line's end.
    const point_start* segments = static_cast<const point_start*>(gal_get_memory_record(block->lines, 0, false));
    const int64_t count = block->lines ? gal_get_memory_size(block->lines) - 1 : 0;
    int64_t end = first - segments;
    if (block->flags & gal_block_rows) {
        while (end + 1 < count && !(segments[end + 1].flags & gal_seg_line_start) && !(segments[end].flags & gal_seg_line_end))
            ++end;
    }
    point_start* rowLast = const_cast<point_start*>(segments + end);
    bool boxed = false;
    if (text) {
        try {
            boxed = DrawEditBox(*text, doc, ReadRow(block, first, rowLast, *origin), first, *origin);
        } catch (const std::exception& error) {
            std::cerr << "Dual dialogue box failed: " << error.what() << '\n';
        }
    }
    if (boxed)
        return;
    // Every other row is erased as the engine erases a row without this procedure.
    rectangle row = first->bounds;
    for (const point_start* segment = first + 1; segment <= rowLast; ++segment)
        gal_union_rect(&row, &segment->bounds, &row);
    gal_offset_rect(&row, origin->h, origin->v);
    gal_erase_rect_with(doc, &row);
}

void InstallLineDrawingHooks(engine_globals& globals)
{
    gal_par_hooks& par = globals.default_par.par_procs;
    par.par_line_proc = SVLineGlitterHook;
    par.par_predraw_proc = SVLineBackgroundHook;
    InstallDualDialogueRevisionMarks();
    SVDualDialogueLineDecorations::SetContinuedDrawer(
        [](const SVDualDialogueLine& line, const SVSPText& owner, SVGalleyText& column, const std::function<bool(int)>& test) {
            DrawContinuedLabel(owner, column, line.doc, line.block, line.first, line.last, line.origin, line.verb, test);
        });
}

void RemoveLineDrawingHooks()
{
    SVDualDialogueLineDecorations::SetContinuedDrawer(nullptr);
    RemoveDualDialogueRevisionMarks();
}
