/*
 * Draws one run of text for the engine in the colours and styles that the host text decides.
 * SVDrawTextRunProc is the draw procedure: it gathers candidate colours from revisions, tags,
 * tracked changes, links and speaker highlights, lets DecideRunColors settle them, writes the
 * result into the run's format, and calls the engine's own drawing. The format is changed just for
 * that call and then put back. Two pieces of state live on the script text between runs: the
 * current revision of the row being drawn, and the last speaker found. A wavy mark for adorned
 * runs is drawn last, over the finished text.
 */
#include "model/scripttext/display/SVTextRunDrawing.h"

#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVLineSegment.h"
#include "core/graphics/SVPen.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/print/SVPrintColorOptions.h"
#include "core/strings/SVNameUtils.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/graphics/SVGalleyGraphicsImp.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/display/SVRevisionMarks.h"
#include "model/scripttext/display/SVRunColorRules.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagMode.h"

#include <cmath>
#include <cstdlib>
#include <list>

namespace {

constexpr char kWaveFont[] = "Sans Mono CJK Scrivora";
constexpr int kWavePoints = 6;
// The block that covers the end of the last wave.
constexpr char kWaveMask[] = "\u2586";

bool IsPrinting(const galley_rec* doc)
{
    return (doc->attributes & gal_attr_printing) != 0;
}

// Puts the run's stored format, its font record and the globals' no-fill colour back as they
// were when it goes, so that no drawing leaves the document's formats changed.
class RunFormatScope {
public:
    // Keeps copies by value and writes them back through the same pointers, so the walk, its style
    // and the globals must outlive the scope.
    RunFormatScope(galley_rec* doc, style_walk* walk)
        : mWalk(walk), mStyle(*walk->style), mGlobals(doc->globals), mNoFill(doc->globals->default_bk_color)
    {
        if (walk->font)
            mFont = *walk->font;
    }
    ~RunFormatScope()
    {
        *mWalk->style = mStyle;
        if (mWalk->font)
            *mWalk->font = mFont;
        mGlobals->default_bk_color = mNoFill;
    }
    // A copy would restore the format a second time, at the end of its own life, so copying is
    // ruled out.
    RunFormatScope(const RunFormatScope&) = delete;
    RunFormatScope& operator=(const RunFormatScope&) = delete;

private:
    style_walk* mWalk;
    style_info mStyle;
    font_rec mFont{};
    engine_globals* mGlobals;
    color_value mNoFill;
};

// Uses the format's own init procedure when it has one, else the engine's default. It is needed
// after style slots change, which is why the steps that set slots report it through styleSet.
void InitFormat(galley_rec* doc, style_walk* walk)
{
    const gal_style_init_fn init = walk->style->procs.init ? walk->style->procs.init : gal_style_init_proc;
    init(doc, walk->style, walk->font);
}

// Each style bit k of the mask sets slot k.
bool SetStyleBits(style_info& style, std::uint64_t bits)
{
    // A mask of 5 sets slots 0 and 2 to -1 and leaves the others as they were; bits from
    // kStyleBits upward are ignored. The result tells the caller whether the format has to be
    // initialised again.
    bool set = false;
    for (int k = 0; k < SVRunSlots::kStyleBits; ++k) {
        if (bits & (std::uint64_t(1) << k)) {
            style.styles[k] = -1;
            set = true;
        }
    }
    return set;
}

SVColor CurrentThemeColor(const SVGalleyText& text, const char* role)
{
    const auto& themes = SVThemes::GetInstance();
    return themes ? themes->GetColor(&text, role) : SVThemes::SVTheme().GetColor(role);
}

// Without a theme instance this and CurrentThemeColor both ask a default-constructed theme, so the
// day colour and the current colour of a role are then the same.
SVColor DayModeColor(const SVGalleyText& text, const char* role)
{
    const auto& themes = SVThemes::GetInstance();
    return themes ? themes->GetDefaultThemeColor(&text, role) : SVThemes::SVTheme().GetColor(role);
}

// The print options are read afresh on each call, and drawing on screen does not consult them at
// all.
SVRunColorPermissions Permissions(bool printing)
{
    if (!printing)
        return SVRunColorPermissions::ForScreen();
    const SVPrintColorOptions options = SVPrintColorOptions::Current();
    return SVRunColorPermissions::ForPrinting(options.text, options.background, options.revisions, options.textRevisions);
}

// The text colour of the link state style the walk's current source link shows, when the link
// covers the whole run.
bool LinkColour(const galley_rec* doc, const style_walk& walk, std::int64_t length, SVColor& colour)
{
    const link_rec* link = walk.source_link;
    // A run at offset 100 of length 20 needs a link that starts at 100 or before and ends at 120
    // or after; a link from 100 to 110 gives no colour. Standing on the terminator counts as
    // having no link.
    if (!link || link == walk.source_terminator || link->start > walk.offset || link->end < walk.offset + length)
        return false;
    for (std::int64_t i = 0; i < gal_get_memory_size(doc->styles); ++i) {
        const auto* style = static_cast<const style_info*>(gal_get_memory_record(doc->styles, i, false));
        // A current style of 0 means that the link has no state style, so it must not match a
        // record whose id happens to be 0.
        if (style->style_sheet_id == link->current_style && link->current_style != 0) {
            colour = GalleyColorToColor(style->fg_color);
            return true;
        }
    }
    return false;
}

// The colour of the writer whose tracked change the run is (the deleting writer first, who also
// strikes it out); during a collaboration session the session user of that name gives it.
bool TrackedChangeColour(const SVGalleyText& text, style_info& style, SVColor& colour, bool& styleSet)
{
    const SVChangeTracker* tracker = text.GetChangeTracker();
    if (!tracker || tracker->GetState() == SVChangeTracker::kTrackingOff)
        return false;
    // Zero in a slot means no writer. Text inserted by one writer and deleted by another therefore
    // has both slots set.
    const int inserting = style.styles[SVRunSlots::kInsertingWriter];
    const int deleting = style.styles[SVRunSlots::kDeletingWriter];
    if (inserting == 0 && deleting == 0)
        return false;
    // The strikeout goes into the run's format itself. The flag is raised here but not lowered
    // otherwise, so that style bits set by an earlier step still lead to a new init.
    if (deleting != 0) {
        style.styles[SVRunSlots::kStrikeout] = -1;
        styleSet = true;
    }
    const SVWriter& writer = tracker->GetWriterManager().GetWriter(deleting != 0 ? deleting : inserting);
    colour = writer.GetColor();
    if (tracker->IsInCollabSession()) {
        // The writer's own colour stays when there is no collaboration service or it knows no user
        // of that name.
        const SVCollabFactory::Holder& collab = SVCollabFactory::GetInstance();
        SVColor user;
        if (collab && collab->GetSessionUserColor(writer.GetName(), user))
            colour = user;
    }
    return true;
}

// The speaker's name above the offset, the element of the offset's paragraph given. The block
// gets the offsets that have the same speaker: from the cue's start to the end of the offset's
// paragraph (every paragraph between is one of the speech).
std::string NameAbove(const SVElementList& elements, const SVSPText& text, int offset, const SVElement* element,
                      SVGenericRange<int>* block = nullptr)
{
    // Steps upward one paragraph at a time by moving to the offset just before the paragraph's
    // start. With a cue at 20 to 30 and dialogue at 30 to 60, offset 45 first fixes the block's
    // end at 60, then moves to 29, finds the cue, and gives the block 20 to 60.
    int at = offset;
    int blockEnd = -1;
    while (element) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, at, 1);
        if (blockEnd < 0)
            blockEnd = paragraph.end;
        const SVElement::ClassType type = element->GetClassType();
        if (type == SVElement::kCharacter) {
            std::string cue = text.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
            while (!cue.empty() && (cue.back() == '\r' || cue.back() == '\n'))
                cue.pop_back();
            if (block)
                *block = SVGenericRange<int>(paragraph.start, blockEnd, false);
            return sv::CleanName(cue);
        }
        // Another kind of paragraph, or the top of the text, ends the search without a speaker.
        // The caller's block is then left as it was passed in.
        if ((type != SVElement::kParenthetical && type != SVElement::kDialogue) || paragraph.start <= 0)
            return {};
        at = paragraph.start - 1;
        element = elements.FindElement(text.GetStyleSheetID(SVRangeSpec(at)));
    }
    return {};
}

// The speaker's highlight as the run's background, when the highlighting list has the speaker
// with a colour shown. The run's paragraph element comes from the walk's paragraph format.
bool HighlightColour(SVSPText& text, const galley_rec& doc, const style_walk& walk, SVColor& colour)
{
    const SVCharacterHighlightList& highlights = text.GetCharacterHighlightList();
    if (highlights.GetCount() == 0 || !text.GetScript() || !walk.par)
        return false;
    const SVElementList& elements = text.GetElementList();
    // The paragraph format may hold the sheet id with a negative sign; the lookup goes by its
    // magnitude.
    const auto sheet = static_cast<std::int32_t>(std::llabs(walk.par->par_sheet_id));
    const SVElement* element = elements.FindElement(SVStyleSheetID(sheet));
    if (!element)
        return false;
    const SVElement::ClassType type = element->GetClassType();
    if (type != SVElement::kCharacter && type != SVElement::kParenthetical && type != SVElement::kDialogue)
        return false;
    // The speaker found for an earlier run of the same speech, while the document is as it was.
    const int offset = static_cast<int>(walk.offset);
    // This is a reference into the text, so what is stored here serves later runs. It holds while
    // the document revision and the element list are the same and the offset lies in the block:
    // after a block of 20 to 60, runs at 35 and 50 reuse the name, and one at 60 searches again.
    SVSPText::DrawnSpeaker& speaker = text.GetDrawnSpeaker();
    const std::uint64_t revision = doc.revision;
    if (speaker.revision != revision || speaker.elements != &elements || offset < speaker.block.start ||
        offset >= speaker.block.end) {
        SVGenericRange<int> block(offset, offset, false);
        const std::string name = NameAbove(elements, text, offset, element, &block);
        speaker = {revision, &elements, block, SVCharacterHighlightList::Fold(name), name.size()};
        // An empty range contains no offset, so a failed search is not reused and the next run
        // looks for its speaker itself.
        if (name.empty())
            speaker.block = SVGenericRange<int>(0, 0, false);
    }
    if (speaker.length == 0)
        return false;
    const CharacterHighlightInfo* entry = highlights.FindFolded(speaker.folded, speaker.length);
    if (!entry || !entry->visible || entry->colour == SVColor::NoColor())
        return false;
    colour = entry->colour;
    return true;
}

// The wave's font serves for measuring the cell and for the pen's red; the mask's colours are
// placeholders that DrawAdornmentWave replaces with the page colour.
SVFontSpec WaveFont(bool mask)
{
    SVFontSpec font = SVFontSpec::DefaultGuiFont();
    font.SetName(kWaveFont);
    font.SetSize(kWavePoints);
    font.SetStyle(mask ? 0 : 1);
    font.SetTextColor(mask ? SVColor::Black() : SVColor(65535, 0, 0));
    font.SetBackgroundColor(SVColor::White());
    return font;
}

// One wave across the cell: a sine period drawn as short segments.
void AddWave(std::list<SVLineSegment>& segments, int left, int middle, int width, int amplitude)
{
    constexpr int kSteps = 8;
    SVGenericPoint<int> previous{left, middle};
    for (int i = 1; i <= kSteps; ++i) {
        const double phase = 2.0 * M_PI * i / kSteps;
        // Each x is worked out from the left edge, so rounding does not add up: a width of 10
        // gives the steps 1, 2, 3, 5, 6, 7, 8 and 10. The sine is subtracted because y grows
        // downward; the curve peaks at step 2, dips lowest at step 6 and ends on the middle line,
        // where the next wave joins it.
        const SVGenericPoint<int> next{left + width * i / kSteps,
                                       middle - static_cast<int>(std::lround(amplitude * std::sin(phase)))};
        segments.push_back({previous, next});
        previous = next;
    }
}

} // namespace

// An offset inside a cue gives that cue's own name, and an offset whose element is not found gives
// an empty string. The speaker stored for drawing is neither read nor changed.
std::string GetCharacterNameAbove(const SVElementList& elements, const SVSPText& text, int offset)
{
    return NameAbove(elements, text, offset, elements.FindElement(text.GetStyleSheetID(SVRangeSpec(offset))));
}

// Goes from the run's offset to its page, and from the page to a revision index and ID. The ID is
// written even when the result is false, in which case it is negative.
bool TextRevisionStyleHandler::GetPageRevision(const style_walk& walk, SVSPText& text, int& revisionID)
{
    const int page = text.GetPageIndexAt(SVPositionSpec(static_cast<int>(walk.offset)), 0);
    SVGenericRange<int> range = text.GetPageRange(page);
    const SVDeletionMgr* deletions = text.GetScript() ? text.GetScript()->GetDeletionMgr() : nullptr;
    const SVRevisionMgr& revisions = text.GetRevisionMgr();
    const int index = GetPageRevisionIndex(text, revisions, deletions, text.GetLockedPageMgr(), range, page);
    revisionID = revisions.GetRevisionID(index);
    return revisionID >= 0;
}

// An unknown ID changes nothing. Otherwise the result is true even if no colour was set, so
// callers have to look at colourSet before they use the colour.
bool TextRevisionStyleHandler::ApplyRevision(SVSPText& text, style_walk& walk, int revisionID, bool printing,
                                             SVColor& colour, bool& colourSet, bool& styleSet)
{
    const SVRevisionObject* set = text.GetRevisionMgr().FindRevisionByID(revisionID);
    if (!set)
        return false;
    const SVPrintColorOptions options = printing ? SVPrintColorOptions::Current() : SVPrintColorOptions();
    // In print, one of the three options is enough to let the colour through. The style bits below
    // do not depend on them, so a revision printed without colour keeps its styles.
    if (!printing || options.text || options.revisions || options.textRevisions) {
        colour = set->GetColor() == SVColor::NoColor() ? CurrentThemeColor(text, "TextColor") : set->GetColor();
        colourSet = true;
    }
    if (set->GetStyle() != 0 && SetStyleBits(*walk.style, static_cast<std::uint32_t>(set->GetStyle())))
        styleSet = true;
    SetCurrentRevision(text, revisionID);
    return true;
}

// A negative current ID means that the row has no revision yet, so the first one applied is taken
// as it is; after that the later of the two stays. The reset to -1 is made by SVDrawTextRunProc
// when a new row begins.
void TextRevisionStyleHandler::SetCurrentRevision(SVSPText& text, int revisionID)
{
    const int current = text.GetCurrentRevisionID();
    text.SetCurrentRevisionID(current < 0 ? revisionID : text.GetRevisionMgr().GetLaterRevision(current, revisionID));
}

// Decides by the revisions-shown setting whether the run's revision counts, and has the handler
// apply it just in that case. A hidden revision thus changes neither the format nor the row's
// current revision.
bool ApplyRevisionIfShown(SVSPText& text, style_walk& walk, int activeID, int runRevisionID, bool printing,
                          SVColor& colour, bool& colourSet, bool& styleSet, TextRevisionStyleHandler& handler)
{
    if (runRevisionID == 0)
        return false;
    const SVRevisionMgr& revisions = text.GetRevisionMgr();
    bool shown = false;
    switch (revisions.GetRevisionsShown()) {
    case SVRevisionsShown::kActive:
        shown = runRevisionID == activeID;
        break;
    case SVRevisionsShown::kLast: {
        int pageID = -1;
        // GetPageRevision has to come first, since it fills the ID that the second test compares
        // with.
        shown = handler.GetPageRevision(walk, text, pageID) && runRevisionID == pageID;
        break;
    }
    case SVRevisionsShown::kAll:
        shown = true;
        break;
    case SVRevisionsShown::kLastFull: {
        const int index = revisions.IndexOfRevisionID(runRevisionID);
        // If the last full revision has index 2, those at 2 and 3 are shown and the one at 1 is
        // not. A negative index means that the ID is unknown, and it is tested separately because
        // the last full index might be negative too.
        shown = index >= 0 && index >= revisions.GetLastFullRevisionIndex();
        break;
    }
    default:
        shown = false;
        break;
    }
    return shown && handler.ApplyRevision(text, walk, runRevisionID, printing, colour, colourSet, styleSet);
}

// Serves documents that have no host text to ask for themes or revisions, with a white background
// behind the run. When printing without text colour, the run goes to the engine with its format
// untouched.
void DrawRunPlain(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
                  draw_points* points, int64_t extraWidth, int16_t drawMode)
{
    if (IsPrinting(doc) && !SVPrintColorOptions::Current().text) {
        gal_draw_text_run(doc, walk, text, start, length, points, extraWidth, drawMode);
        return;
    }
    const RunFormatScope restore(doc, walk);
    walk->style->bk_color = ColorToGalleyColor(SVColor::White());
    if (walk->style->fg_color.red == 0 && walk->style->fg_color.green == 0 && walk->style->fg_color.blue == 0)
        walk->style->fg_color = ColorToGalleyColor(SVColor::Black());
    // The engine's drawing installs the changed format itself.
    gal_draw_text_run(doc, walk, text, start, length, points, extraWidth, drawMode);
}

// The sources of text colour are asked in a fixed order, and each overwrites chosenText: revision,
// tag, tracked change, link. The last one that applies wins, so a link inside a tagged, revised
// run shows the link's colour. Moving a step changes which colour is seen.
void SVDrawTextRunProc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
                       draw_points* points, int64_t extraWidth, int16_t drawMode)
{
    if (!doc || !walk || !walk->style || !points)
        return;
    SVGalleyText* owner = dynamic_cast<SVGalleyText*>(SVGalleyWrapper::GetHostWrapper(doc));
    if (!owner) {
        DrawRunPlain(doc, walk, text, start, length, points, extraWidth, drawMode);
        return;
    }
    const bool printing = IsPrinting(doc);
    const SVRunColorPermissions allowed = Permissions(printing);
    SVSPText* script = dynamic_cast<SVSPText*>(owner);
    const bool multiPage = dynamic_cast<SVMultiPageText*>(owner) != nullptr;
    {
        // The inner block bounds the life of the restoring scope: the run's own format is back
        // before the wave below reads its slots.
        const RunFormatScope restore(doc, walk);
        style_info& style = *walk->style;
        SVRunColorInputs in;
        in.multiPage = multiPage;
        in.printing = printing;
        in.allowed = allowed;
        in.themeText = CurrentThemeColor(*owner, "TextColor");
        in.themePage = CurrentThemeColor(*owner, "PageColor");
        in.dayText = DayModeColor(*owner, "TextColor");
        in.dayPage = DayModeColor(*owner, "PageColor");
        // The theme's colours are the starting point, so a run that no source claims goes into the
        // decision with them.
        in.chosenText = in.themeText;
        in.chosenBackground = in.themePage;
        bool styleSet = false;
        bool colours = true;
        if (script) {
            // A new row starts its revision afresh.
            const int row = static_cast<int>(points->start.v);
            // The vertical position of the run stands for its row. Runs at the same height share
            // one current revision; a different height clears it, so a revision from the row
            // before does not carry over.
            if (script->GetRevisionRequest() != row) {
                script->SetRevisionRequest(row);
                script->SetCurrentRevisionID(-1);
            }
            // Just the low 16 bits of the slot count, so a stored -1 reads as 65535 and not as a
            // negative ID. The tag slot is read the same way.
            const int runRevision = static_cast<std::uint16_t>(style.styles[SVRunSlots::kRevision]);
            if (runRevision != 0) {
                const SVRevisionMgr& revisions = script->GetRevisionMgr();
                const int activeIndex = revisions.GetStoredActiveRevisionIndex();
                const int activeID = revisions.GetRevisionID(activeIndex);
                TextRevisionStyleHandler handler;
                SVColor revisionColour = in.chosenText;
                bool colourSet = false;
                if (ApplyRevisionIfShown(*script, *walk, activeID, runRevision, printing, revisionColour, colourSet,
                                         styleSet, handler) &&
                    colourSet) {
                    // runColor is set just when the revision's colour differs from the theme's
                    // text colour, which chosenText still holds at this point.
                    if (revisionColour != in.chosenText)
                        in.runColor = revisionColour;
                    in.chosenText = revisionColour;
                }
            }
            const int tag = static_cast<std::uint16_t>(style.styles[SVRunSlots::kTag]);
            const SVTagManager* tags = script->GetScript() ? script->GetScript()->GetOwnerTagManager() : nullptr;
            if (tag != 0 && tags && IsTagModeOn()) {
                if (const SVFontDesc* tagStyle = tags->GetTagNumberStyle(static_cast<std::uint16_t>(tag))) {
                    // A tag style need not define every colour; an invalid one leaves the earlier
                    // choice in place. Text and background are also permitted separately.
                    if (allowed.text && tagStyle->IsTextColorValid())
                        in.chosenText = tagStyle->GetTextColor();
                    if (allowed.background && tagStyle->IsBackgroundColorValid())
                        in.chosenBackground = tagStyle->GetBackgroundColor();
                    // Bits count where they are both set and valid: a style of 6 with valid bits 3
                    // applies 2.
                    if (SetStyleBits(style, tagStyle->GetStyle() & tagStyle->GetValidStyles()))
                        styleSet = true;
                    in.tagged = true;
                }
            }
            // When no colour is permitted, the tracked-change step is skipped as a whole, its
            // strikeout included, and so is the link step. Texts that are not scripts keep the
            // initial true.
            colours = allowed.Any();
            SVColor writerColour;
            if (colours && TrackedChangeColour(*owner, style, writerColour, styleSet))
                in.chosenText = writerColour;
        }
        SVColor linkColour;
        if (colours && LinkColour(doc, *walk, length, linkColour))
            in.chosenText = linkColour;
        // One init covers the bits set by revision, tag and tracked change. It comes before the
        // format's colours are read for the decision and before the decided ones are written.
        if (styleSet)
            InitFormat(doc, walk);
        SVColor highlight;
        // The highlight is put into the format and not into chosenBackground, so DecideRunColors
        // receives it as the run's own background. It has to be stored before formatBackground is
        // read.
        if (script && allowed.background && HighlightColour(*script, *doc, *walk, highlight))
            style.bk_color = ColorToGalleyColor(highlight);
        in.formatText = GalleyColorToColor(style.fg_color);
        in.formatBackground = GalleyColorToColor(style.bk_color);
        const SVRunColors decided = DecideRunColors(in);
        style.fg_color = ColorToGalleyColor(decided.text);
        style.bk_color = ColorToGalleyColor(decided.background);
        // This colour belongs to the globals and not to the run, so without the scope's restore it
        // would stay in force after this run.
        doc->globals->default_bk_color = ColorToGalleyColor(decided.noFill);
        gal_draw_text_run(doc, walk, text, start, length, points, extraWidth, drawMode);
    }
    if (multiPage && !printing && walk->style->styles[SVRunSlots::kAdornment] != 0)
        DrawAdornmentWave(*owner, doc, *walk, *points);
}

void DrawAdornmentWave(SVGalleyText& text, galley_rec* doc, const style_walk& walk, const draw_points& points)
{
    // The same conditions are tested by SVDrawTextRunProc, but a direct caller gets them here as
    // well.
    if (IsPrinting(doc) || walk.style->styles[SVRunSlots::kAdornment] == 0)
        return;
    SVGalleyGraphics graphics(doc->own_ref);
    // The run's points and the wave font's measures are the view's pixels; the graphics draw in
    // the engine's units, which they scale by the engine's own scale (for a script, its zoom in
    // screen units, not the zoom the writer chose).
    const int scale = std::max(graphics.GetGalleyImp().GetScale(), 1);
    // A scale of 1000 leaves a value as it is; at 2000, 300 pixels become 150 units. The scale is
    // held to at least 1 above, so the division cannot be by zero.
    const auto unscaled = [scale](std::int64_t value) {
        return static_cast<int>(std::lround(static_cast<double>(value) * 1000.0 / scale));
    };
    const int x1 = unscaled(points.start.h);
    const int y1 = unscaled(points.start.v);
    const int x2 = unscaled(points.end.h);
    if (x2 <= x1)
        return;
    const SVFontSpec wave = WaveFont(false);
    // The wave takes one cell of the mono wave font.
    const SVGenericDimension<int> cell = graphics.MeasureText(kWaveMask, wave);
    // The lower limits matter for very small cells: a step of 0 would keep the loop below from
    // ending, and a height under 2 would make the mask's height negative.
    const int height = std::max(unscaled(cell.height), 2);
    const int step = std::max(1, unscaled(cell.width));
    std::list<SVLineSegment> segments;
    // With y1 at 100 and a height of 12, the top is 96, the middle 101 and the amplitude 2.
    const int top = y1 - height / 2 + 2;
    const int middle = top + (height - 2) / 2;
    const int amplitude = std::max(1, (height - 2) / 4);
    int x = x1;
    // Waves are added as whole cells, so the last may pass the run's end: from 10 to 35 with a
    // step of 10, x finishes at 40.
    while (x < x2) {
        AddWave(segments, x, middle, step, amplitude);
        x += step;
    }
    graphics.DrawPolyline(segments, SVPen(1, 1, wave.GetTextColor(), SVPen::kSolid));
    // Covers the part beyond the run, in that example 5 units from 35. It must be drawn after the
    // waves, and with both colours set to the page's, the block itself does not show on a plain
    // page.
    if (x > x2) {
        SVFontSpec mask = WaveFont(true);
        mask.SetTextColor(CurrentThemeColor(text, "PageColor"));
        mask.SetBackgroundColor(CurrentThemeColor(text, "PageColor"));
        graphics.DrawTextInRect(kWaveMask, {x2, top, x - x2, height - 2}, SVParagraphSpec::kAlignLeft, mask, false);
    }
}

// Sets the draw procedure in the default style of the given globals and leaves that style's other
// procedures alone.
void InstallTextRunDrawing(engine_globals& globals)
{
    globals.default_style.procs.draw = SVDrawTextRunProc;
}
