#include "model/galleytext/text/SVGalleyText.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "galley/styling/gal_append_paragraph.h"
#include "galley/styling/gal_paragraph_formats.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/procs/SVFormatProcs.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/text/SVParagraphFormats.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A paragraph end and then the text, for one insertion at the end.
std::u16string BreakThen(std::u16string_view text)
{
    std::u16string inserted;
    inserted.reserve(text.size() + 1);
    inserted += u'\r';
    inserted += text;
    return inserted;
}

constexpr int64_t kTabKindBits = 0xFFF;

std::int64_t SheetNumber(std::int32_t id) {
    return std::llabs(static_cast<std::int64_t>(id));
}

// The style sheets at the start of a range: the character sheet there and the paragraph sheet,
// consistent when every paragraph of the range has it. `whole` and `wholeMask` are the paragraph
// format read over the range (for an empty range or a sheet the paragraphs share, that is also
// the format at its start, which is then not read again).
// The sheets from the character format at the range's start, the paragraph format read over the
// range and the paragraph sheet at its start.
SVStyleSheetID SheetID(const style_info& style, const par_info& whole, const par_info& wholeMask,
                       std::int64_t parSheet) {
    // Every paragraph carries its own format (its identity), so the paragraphs agree when their
    // sheet agrees.
    const bool consistent = wholeMask.par_sheet_id != 0 && std::llabs(whole.par_sheet_id) == std::llabs(parSheet);
    return SVStyleSheetID(static_cast<std::int32_t>(std::llabs(style.style_sheet_id)),
                          static_cast<std::int32_t>(std::llabs(parSheet)), consistent);
}

SVStyleSheetID SheetIDAtRangeStart(memory_ref doc, const gal_select_pair& pair, const par_info& whole,
                                   const par_info& wholeMask) {
    const gal_select_pair start{pair.start, pair.start};
    style_info style;
    style_info styleMask;
    gal_get_style_info(doc, &start, 0, &style, &styleMask);
    std::int64_t parSheet = whole.par_sheet_id;
    if (pair.start != pair.end && wholeMask.par_sheet_id == 0) {
        par_info par;
        par_info parMask;
        gal_get_par_info(doc, &start, 0, &par, &parMask);
        parSheet = par.par_sheet_id;
    }
    return SheetID(style, whole, wholeMask, parSheet);
}

// The height of one line of the paragraph's first line as GetParagraphLineHeight finds it from the
// character format there, when that format has been measured; 0 otherwise.
std::int64_t MeasuredLineHeight(const style_info& style) {
    const std::int64_t height = style.ascent + style.descent + style.leading;
    return height > 0 ? height : 0;
}

int SpacingInLines(std::int64_t spaceBefore, std::int64_t lineHeight) {
    return static_cast<int>(std::lround(static_cast<double>(spaceBefore) / static_cast<double>(lineHeight)));
}

void CheckSheetNumber(std::int64_t id) {
    if (id > gal_max_sheet_id)
        throw std::invalid_argument("A style sheet id must be at most " + std::to_string(gal_max_sheet_id) + ".");
}

std::string MappedFontName(const std::string& name) {
    auto& manager = SVFontMappingMgr::GetInstance();
    return manager ? manager->GetMappedFontName(name) : name;
}

// Adds a character sheet under the given id: the engine numbers new sheets itself, so a sheet
// added under another number is renumbered in place.
void AddStyleSheet(memory_ref doc, std::int64_t id, const style_info& sheet, const font_rec& font) {
    const std::int64_t given = gal_add_style(doc, &sheet, &font);
    if (given == 0)
        throw std::length_error("The text holds as many character styles as it can.");
    if (given == id)
        return;
    gal_locked<galley_rec> record(doc);
    int64_t index = 0;
    if (style_info* added = gal_find_style_by_id(record.get(), given, &index)) {
        added->style_sheet_id = id;
        gal_unlock_memory(record->styles);
        gal_forget_format_index(record.get());
    }
}

void AddParagraphSheet(memory_ref doc, std::int64_t id, const par_info& sheet) {
    const std::int64_t given = gal_add_par_style(doc, &sheet);
    if (given == 0)
        throw std::length_error("The text holds as many paragraph styles as it can.");
    if (given == id)
        return;
    gal_locked<galley_rec> record(doc);
    if (par_info* added = gal_find_par_by_id(record.get(), given)) {
        added->par_sheet_id = id;
        gal_unlock_memory(record->pars);
        gal_forget_format_index(record.get());
    }
}

par_info ParagraphSheetBase(memory_ref doc, std::int64_t id) {
    par_info sheet;
    if (!gal_find_par_info(doc, id, &sheet))
        sheet = gal_get_globals(doc)->default_par;
    return sheet;
}

std::int16_t DrawMode(bool draw) {
    return draw ? gal_draw_choose : gal_draw_none;
}

} // namespace

// ---- helpers ----

std::int64_t SVGalleyText::GetLayoutWidth() const {
    rectangle bounds{};
    gal_shape_bounds(gal_get_page_area(GetGalleyRef()), &bounds);
    return bounds.bot_right.h - bounds.top_left.h;
}

std::vector<gal_select_pair> SVGalleyText::GetParagraphPairs(const gal_select_pair& pair) const {
    std::vector<gal_select_pair> pairs;
    int64_t offset = pair.start;
    do {
        int64_t start = 0;
        int64_t end = 0;
        gal_find_par_bounds(GetGalleyRef(), offset, &start, &end);
        pairs.push_back({start, end});
        if (end <= offset)
            break;
        offset = end;
    } while (offset < pair.end);
    return pairs;
}

std::int64_t SVGalleyText::GetParagraphLineHeight(int offset) const {
    int64_t start = 0;
    int64_t end = 0;
    gal_find_par_bounds(GetGalleyRef(), offset, &start, &end);
    const gal_select_pair at{start, start};
    style_info style;
    style_info mask;
    gal_get_style_info(GetGalleyRef(), &at, 0, &style, &mask);
    std::int64_t height = style.ascent + style.descent + style.leading;
    if (height <= 0) {
        // A format not yet measured: ask the font.
        font_rec font;
        gal_get_font_record(GetGalleyRef(), style.font_index, &font);
        gal_locked<galley_rec> record(GetGalleyRef());
        gal_set_font_state(record.get(), &style, &font);
        gal_font_metrics metrics{};
        gal_get_font_metrics(record.get(), &metrics, 0);
        height = metrics.ascent + metrics.descent + metrics.leading;
    }
    if (height <= 0)
        height = (style.point + 0x8000) >> 16;
    return std::max<std::int64_t>(height, 1);
}

void SVGalleyText::NoteFormatChange(const gal_select_pair& pair) {
    // The undo step reads the range codes' offsets as int64_t.
    const std::int64_t start = pair.start;
    const std::int64_t end = pair.end;
    NoteEditForUndo(SVGalleyUndoCodes::kRangeStart, &start);
    NoteEditForUndo(SVGalleyUndoCodes::kRangeEnd, &end);
    NoteEditForUndo(SVGalleyUndoCodes::kFormatsWillChange, nullptr);
}

void SVGalleyText::NoteParagraphFormatChange(const gal_select_pair& pair) {
    const std::vector<gal_select_pair> paragraphs = GetParagraphPairs(pair);
    NoteFormatChange({paragraphs.front().start, paragraphs.back().end});
}

// ---- paragraph formats ----

SVParagraphDesc SVGalleyText::GetParagraphDesc(const SVRangeSpec& range) const {
    std::scoped_lock lock(GetMutex());
    gal_select_pair pair{};
    if (!ResolveFormatRange(range, pair))
        return SVParagraphDesc();
    par_info value;
    par_info mask;
    gal_get_par_info(GetGalleyRef(), &pair, 0, &value, &mask);
    SVParagraphDesc desc = GalleyFormats::ParToParagraphDesc(value, mask, GetLayoutWidth());
    const bool sheetValid = desc.IsStyleSheetIDValid();
    desc.SetStyleSheetID(SheetIDAtRangeStart(GetGalleyRef(), pair, value, mask));
    desc.SetStyleSheetIDValid(sheetValid);
    return desc;
}

void SVGalleyText::ReserveParagraphFormats(int count) {
    std::scoped_lock lock(GetMutex());
    const gal_locked<galley_rec> doc(GetGalleyRef());
    const int64_t spare = std::max(count, 0);
    gal_set_memory_extra(doc->pars, spare);
    gal_set_memory_extra(doc->par_runs, spare);
    ReserveParagraphIDs(static_cast<std::size_t>(spare));
}

SVGalleyText::ParagraphChange SVGalleyText::MakeParagraphChange(const SVParagraphDesc& desc,
                                                                const SVParagraphDesc& current) const {
    // Only the fields that differ from the current format are written.
    SVParagraphDesc change = desc;
    change.SetFirstIndentValid(desc.IsFirstIndentValid() && !desc.SameFirstIndent(current));
    change.SetLeftIndentValid(desc.IsLeftIndentValid() && !desc.SameLeftIndent(current));
    change.SetRightIndentValid(desc.IsRightIndentValid() && !desc.SameRightIndent(current));
    change.SetSpaceBeforeValid(desc.IsSpaceBeforeValid() && !desc.SameSpaceBefore(current));
    change.SetSpacingValid(desc.IsSpacingValid() && !desc.SameSpacing(current));
    change.SetLeadingValid(desc.IsLeadingValid() && !desc.SameLeading(current));
    change.SetPageBreakValid(desc.IsPageBreakValid() && !desc.SamePageBreak(current));
    change.SetAlignmentValid(desc.IsAlignmentValid() && !desc.SameAlignment(current));
    change.SetOutlineLevelValid(desc.IsOutlineLevelValid() && !desc.SameOutlineLevel(current));
    change.SetCanHideValid(desc.IsCanHideValid() && !desc.SameCanHide(current));
    change.SetIdentifierValid(desc.IsIdentifierValid() && !desc.SameIdentifier(current));

    ParagraphChange made;
    gal_fill_par_info(&made.value, 0);
    GalleyFormats::ParagraphDescToPar(change, GetLayoutWidth(), made.value, made.mask);
    par_info none;
    gal_fill_par_info(&none, 0);
    made.sheet = SheetNumber(desc.GetStyleSheetID().GetParagraphStyleID());
    made.sheetChanges = desc.IsStyleSheetIDValid() && !desc.SameStyleSheetID(current) && made.sheet != 0;
    made.fieldsChange = std::memcmp(&made.mask, &none, sizeof(par_info)) != 0;
    return made;
}

void SVGalleyText::SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range) {
    ApplyParagraphDesc(desc, range, false);
}

void SVGalleyText::SetParagraphDescFrom(const SVParagraphDesc& desc, const SVParagraphDesc& current,
                                        const SVRangeSpec& range) {
    ApplyParagraphDesc(desc, range, false, &current);
}

void SVGalleyText::ResetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range) {
    ApplyParagraphDesc(desc, range, true);
}

void SVGalleyText::ApplyParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range, bool wholeSheet,
                                      const SVParagraphDesc* current) {
    std::scoped_lock lock(GetMutex());
    gal_select_pair pair{};
    if (!ResolveFormatRange(range, pair))
        return;
    const SVRangeSpec resolved(static_cast<int>(pair.start), static_cast<int>(pair.end));
    const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(SVGalleyUndoCodes::kActionFormat);
    RepeatOnLinkedText([&](SVGalleyText& linked) { linked.ApplyParagraphDesc(desc, resolved, wholeSheet); });

    // The format read before the linked text changed is the one here still only without a link.
    ParagraphChange change = current && !mLinkedText ? MakeParagraphChange(desc, *current)
                                                     : MakeParagraphChange(desc, GetParagraphDesc(resolved));
    if (wholeSheet && desc.IsStyleSheetIDValid() && change.sheet != 0)
        change.sheetChanges = true;
    memory_ref doc = GetGalleyRef();
    const bool draw = ShouldLock(true);
    const GalleyPortScope port(doc);
    // The step hears of the change before the engine writes the formats.
    if (change.sheetChanges || change.fieldsChange)
        NoteParagraphFormatChange(pair);
    if (change.sheetChanges) {
        gal_apply_par_style_number(doc, &pair, change.sheet, DrawMode(draw));
        // The sheet wrote every field: desc's own fields are weighed against what it left, so a
        // field equal to the former format's still goes in.
        change = MakeParagraphChange(desc, GetParagraphDesc(resolved));
    }
    if (change.fieldsChange)
        gal_set_par_info(doc, &pair, &change.value, &change.mask, DrawMode(draw));
}

// ---- appending at the end ----

bool SVGalleyText::CanAppendAtEnd() const {
    std::scoped_lock lock(GetMutex());
    return CanBuildAtEnd() && !GetFormatSteps();
}

bool SVGalleyText::CanBuildAtEnd() const {
    std::scoped_lock lock(GetMutex());
    return !mLinkedText && !IsTrackingNow();
}

void SVGalleyText::AppendParagraphAtEnd(const SVParagraphDesc& desc, bool withBreak) {
    std::scoped_lock lock(GetMutex());
    memory_ref doc = GetGalleyRef();
    if (withBreak)
        AppendTextAtEnd(std::u16string_view(u"\r"));
    const int end = SVGalleyWrapper::GetTextSize();
    const SVRangeSpec here(end);
    // The format the new paragraph took from the paragraph before (the whole format of the one
    // paragraph there, as GetParagraphDesc reads it).
    par_info old = LastParagraphFormat();
    par_info all;
    gal_fill_par_info(&all, 0xFF);
    SVParagraphDesc current = GalleyFormats::ParToParagraphDesc(old, all, GetLayoutWidth());
    const bool sheetValid = current.IsStyleSheetIDValid();
    current.SetStyleSheetID(SheetIDAtRangeStart(doc, gal_select_pair{end, end}, old, all));
    current.SetStyleSheetIDValid(sheetValid);
    const ParagraphChange change = MakeParagraphChange(desc, current);
    if (change.sheetChanges || (desc.IsStyleSheetIDValid() && change.sheet != 0)) {
        // A style sheet brings its own fields and identities, even where the paragraph before
        // has the same sheet: nothing of that paragraph's own format is carried over.
        ResetParagraphDesc(desc, here);
        ClearTabStopsAt(end);
    } else {
        NewParagraph made;
        made.format = old;
        made.changes = ChangeParagraphFormat(made.format, change);
        if (made.changes)
            gal_append_paragraph(doc, nullptr, 0, &made.format, nullptr);
    }
    // The caret's typing format is settled again under the paragraph's new format, as a caret put
    // there finds it: the text's format steps give the paragraph's text its own element's sheet,
    // not the one of the paragraph before (or none, in the first paragraph).
    gal_set_selection(doc, end, end, 0, gal_draw_none);
}

bool SVGalleyText::PrepareNewParagraphAtEnd(const SVParagraphDesc& desc, NewParagraph& prepared) {
    if (desc.IsStyleSheetIDValid())
        return false;
    std::scoped_lock lock(GetMutex());
    // The paragraph after a break at the end takes the format of the last paragraph; without a
    // style sheet in desc, the sheet of the current format plays no part in the change.
    const par_info old = LastParagraphFormat();
    par_info all;
    gal_fill_par_info(&all, 0xFF);
    const SVParagraphDesc current = GalleyFormats::ParToParagraphDesc(old, all, GetLayoutWidth());
    const ParagraphChange change = MakeParagraphChange(desc, current);
    prepared.format = old;
    prepared.changes = ChangeParagraphFormat(prepared.format, change);
    return true;
}

int SVGalleyText::AppendNewParagraphAtEnd(const NewParagraph& paragraph, std::u16string_view text) {
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    if (paragraph.typingSettles)
        return AppendSettlingParagraphAtEnd(paragraph, text);
    const std::u16string inserted = BreakThen(text);
    const std::int64_t start = gal_append_new_paragraph(doc, inserted.data(), static_cast<std::int64_t>(inserted.size()),
                                                        paragraph.changes ? &paragraph.format : nullptr);
    const int size = SVGalleyWrapper::GetTextSize();
    gal_set_selection(doc, size, size, 0, gal_draw_none);
    return static_cast<int>(start) + 1;
}

int SVGalleyText::AppendSettlingParagraphAtEnd(const NewParagraph& paragraph, std::u16string_view text) {
    const memory_ref doc = GetGalleyRef();
    const bool oneInsertion = !text.empty() && !HoldsUnit(text, u'\r');
    if (!oneInsertion) {
        // The break, the format on the empty paragraph after it and the caret settled there,
        // then the text.
        AppendTextAtEnd(std::u16string_view(u"\r"));
        const int start = SVGalleyWrapper::GetTextSize();
        gal_append_paragraph(doc, nullptr, 0, &paragraph.format, nullptr);
        gal_set_selection(doc, start, start, 0, gal_draw_none);
        AppendTextAtEnd(text);
        return start;
    }
    const std::u16string inserted = BreakThen(text);
    // Break and text take the typing format the break would take alone (such a paragraph is
    // prepared only under a plain typing format, no object's); the caret after them settles the
    // typing format under the paragraph's format from the same character format, as it would on
    // the empty paragraph, and the text takes it.
    const int start = static_cast<int>(gal_append_new_paragraph(doc, inserted.data(), static_cast<std::int64_t>(inserted.size()),
                                                                &paragraph.format)) + 1;
    const int size = SVGalleyWrapper::GetTextSize();
    const std::int64_t restyled = gal_restyle_end_as_typed(doc, start);
    if (restyled == -2)
        return start;
    if (restyled < 0) {
        style_info typing;
        {
            const gal_locked<galley_rec> record(doc);
            typing = *static_cast<const style_info*>(gal_get_memory_record(record->styles, record->insert_style, false));
        }
        style_info all;
        gal_fill_style_info(&all, 0xFF);
        const gal_select_pair pair{start, size};
        gal_set_style_info(doc, &pair, &typing, &all, gal_draw_none);
    }
    return start;
}

par_info SVGalleyText::LastParagraphFormat() const {
    const memory_ref doc = GetGalleyRef();
    const gal_locked<galley_rec> record(doc);
    const auto* run = gal_find_run(record->par_runs, record->text_size, nullptr);
    return *static_cast<const par_info*>(gal_get_memory_record(record->pars, run->index, false));
}

bool SVGalleyText::ChangeParagraphFormat(par_info& format, const ParagraphChange& change) {
    // With the changed fields and without the tab stops of the paragraph before.
    const par_info old = format;
    bool differs = change.fieldsChange &&
                   gal_merge_by_mask(&format, &change.value, &change.mask, gal_par_format_bytes);
    if (format.num_tabs > 0) {
        for (int i = 0; i < format.num_tabs && i < gal_max_tabs; ++i)
            format.tabs[i] = tab_rec{};
        format.num_tabs = 0;
        differs = true;
    }
    if (!differs)
        return false;
    if (old.par_procs.par_alter_proc) {
        par_info before = old;
        const gal_locked<galley_rec> record(GetGalleyRef());
        old.par_procs.par_alter_proc(record.get(), &before, &format, change.fieldsChange ? &change.mask : nullptr);
    }
    return true;
}

void SVGalleyText::ClearTabStopsAt(int offset) {
    const SVRangeSpec here(offset);
    for (SVTabStop stop : GetTabStops(here)) {
        stop.SetKind(0);
        SetTabStop(stop, here);
    }
}

// ---- style sheets ----

SVStyleSheetID SVGalleyText::GetStyleSheetID(const SVRangeSpec& range) const {
    std::scoped_lock lock(GetMutex());
    gal_select_pair pair{};
    if (!ResolveFormatRange(range, pair))
        return SVStyleSheetID();
    memory_ref doc = GetGalleyRef();
    par_info whole;
    par_info wholeMask;
    gal_get_par_info(doc, &pair, 0, &whole, &wholeMask);
    return SheetIDAtRangeStart(doc, pair, whole, wholeMask);
}

std::int32_t SVGalleyText::GetParagraphStyleIDAt(int offset) const {
    std::scoped_lock lock(GetMutex());
    const memory_ref doc = GetGalleyRef();
    // The read over the whole paragraph takes the format of the paragraph-format run at the
    // paragraph's start, found through the same paragraph bounds.
    std::int64_t index = gal_paragraph_record_at(doc, std::clamp(offset, 0, SVGalleyWrapper::GetTextSize()));
    const gal_locked<galley_rec> record(doc);
    if (index < 0 || index >= gal_get_memory_size(record->pars))
        index = 0;
    const auto* format = static_cast<const par_info*>(gal_get_memory_record(record->pars, index, false));
    return static_cast<std::int32_t>(std::llabs(format->par_sheet_id));
}

void SVGalleyText::SetStyleSheetID(const SVStyleSheetID& id, const SVRangeSpec& range) {
    std::scoped_lock lock(GetMutex());
    gal_select_pair pair{};
    if (!ResolveFormatRange(range, pair))
        return;
    const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(SVGalleyUndoCodes::kActionFormat);
    RepeatOnLinkedText([&](SVGalleyText& linked) {
        linked.SVGalleyText::SetStyleSheetID(id, SVRangeSpec(static_cast<int>(pair.start), static_cast<int>(pair.end)));
    });
    memory_ref doc = GetGalleyRef();
    const std::int64_t parSheet = SheetNumber(id.GetParagraphStyleID());
    const std::int64_t charSheet = SheetNumber(id.GetStyleID());
    const bool draw = ShouldLock(true);
    {
        const GalleyPortScope port(doc);
        for (const gal_select_pair& paragraph : GetParagraphPairs(pair)) {
            NoteFormatChange(paragraph);
            if (parSheet != 0)
                gal_apply_par_style_number(doc, &paragraph, parSheet, DrawMode(draw));
            // An empty paragraph has no run to take the sheet: where the caret stands in it, the
            // sheet becomes the format that text typed there takes.
            if (charSheet != 0)
                gal_apply_style_number(doc, &paragraph, charSheet, DrawMode(draw));
        }
    }
    PostNotification(SVGalleyTextNotifications::kParagraphStyleIdChanged);
}

void SVGalleyText::DefineStyle(const SVFontSpec& font, const SVParagraphSpec& paragraph, bool relayout) {
    std::scoped_lock lock(GetMutex());
    const SVStyleSheetID id = paragraph.GetStyleSheetID();
    const std::int64_t charSheet = SheetNumber(id.GetStyleID());
    const std::int64_t parSheet = SheetNumber(id.GetParagraphStyleID());
    if (charSheet == 0 && parSheet == 0)
        throw std::invalid_argument("A style is defined under a style sheet id; this one is empty.");
    CheckSheetNumber(charSheet);
    CheckSheetNumber(parSheet);
    if (mLinkedText)
        mLinkedText->DefineStyle(font, paragraph, relayout);

    memory_ref doc = GetGalleyRef();
    if (charSheet != 0) {
        style_info sheet;
        const bool exists = gal_find_style_info(doc, charSheet, &sheet) != 0;
        if (!exists)
            gal_get_default_style(doc, &sheet);
        GalleyFormats::FontSpecToStyle(font, ColorToGalleyColor(SVColor::White()), sheet);
        const font_rec fontRecord = GalleyFormats::GalleyFontRecord(MappedFontName(font.GetName()));
        if (exists)
            gal_change_style(doc, charSheet, &sheet, &fontRecord, gal_draw_none);
        else
            AddStyleSheet(doc, charSheet, sheet, fontRecord);
    }
    if (parSheet != 0) {
        const bool exists = HasParagraphStyle(id);
        const par_info current = ParagraphSheetBase(doc, parSheet);
        par_info sheet = current;
        GalleyFormats::ParagraphSpecToPar(paragraph, GetLayoutWidth(), sheet);
        // Defining a sheet again as it is changes no paragraph, unless a spacing pair asks the
        // paragraphs based on it to rescale their space before; skipping it spares a pass over
        // every paragraph format of the text.
        const bool unchanged = std::memcmp(&sheet, &current, gal_par_format_bytes) == 0 &&
                               GetSheetSpacingPair(current).from == 0;
        if (exists && !unchanged)
            gal_change_par_style(doc, parSheet, &sheet, gal_draw_none);
        else if (!exists)
            AddParagraphSheet(doc, parSheet, sheet);
    }
    if (relayout) {
        gal_invalidate_range(doc, 0, SVGalleyWrapper::GetTextSize());
        gal_locked<galley_rec> record(doc);
        gal_build_all_lines(record.get());
    }
}

void SVGalleyText::ApplyStyleSheetAt(const SVStyleSheetID& style, const SVPositionSpec& position, bool keepBreaks) {
    std::scoped_lock lock(GetMutex());
    const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(SVGalleyUndoCodes::kActionFormat);
    memory_ref doc = GetGalleyRef();
    const int size = SVGalleyWrapper::GetTextSize();
    const int at = std::clamp(ResolvePosition(position), 0, size);
    if (!keepBreaks) {
        int64_t selectionStart = 0;
        int64_t selectionEnd = 0;
        gal_get_selection_range(doc, &selectionStart, &selectionEnd);
        int64_t start = 0;
        int64_t end = 0;
        gal_find_par_bounds(doc, at, &start, &end);
        const int64_t reference = std::clamp<int64_t>(at == selectionStart ? selectionEnd : at, start, end);
        const char16_t lineBreak = gal_get_globals(doc)->controls.lf_char;
        std::vector<int64_t> breaks;
        for (int64_t i = reference - 1; i >= start; --i) {
            if (GetCharacter(static_cast<int>(i)) == lineBreak) {
                breaks.push_back(i);
                break;
            }
        }
        for (int64_t i = reference; i < end; ++i) {
            if (GetCharacter(static_cast<int>(i)) == lineBreak) {
                breaks.push_back(i);
                break;
            }
        }
        if (!breaks.empty()) {
            const char16_t paragraphEnd = u'\r';
            for (const int64_t offset : breaks) {
                const gal_select_pair one{offset, offset + 1};
                NoteRemovalForUndo({static_cast<int>(offset), static_cast<int>(offset + 1)});
                gal_delete(doc, &one, gal_draw_none);
                NoteInsertionForUndo(static_cast<int>(offset), 1);
                gal_insert(doc, &paragraphEnd, 1, offset, gal_insert_data, 0, gal_draw_none);
            }
            gal_set_selection(doc, selectionStart, selectionEnd, 0, gal_draw_none);
        }
    }
    int64_t start = 0;
    int64_t end = 0;
    gal_find_par_bounds(doc, at, &start, &end);
    SVGalleyText::SetStyleSheetID(style, SVRangeSpec(static_cast<int>(start), static_cast<int>(end)));
    SVNotificationCenter::GetInstance().PostNotification(SVGalleyTextNotifications::kFontChanged);
}

bool SVGalleyText::HasParagraphStyle(const SVStyleSheetID& id) const {
    std::scoped_lock lock(GetMutex());
    const std::int64_t sheet = SheetNumber(id.GetParagraphStyleID());
    par_info buffer;
    return sheet != 0 && gal_find_par_info(GetGalleyRef(), sheet, &buffer) != 0;
}

void SVGalleyText::AddParagraphStyle(const SVStyleSheetID& id, const SVParagraphSpec& spec) {
    std::scoped_lock lock(GetMutex());
    const std::int64_t sheet = SheetNumber(id.GetParagraphStyleID());
    if (sheet == 0)
        throw std::invalid_argument("A paragraph style is added under a paragraph style id; this one is 0.");
    CheckSheetNumber(sheet);
    if (mLinkedText)
        mLinkedText->AddParagraphStyle(id, spec);
    // An existing definition stays: replacing it would change the text based on it.
    if (HasParagraphStyle(id))
        return;
    memory_ref doc = GetGalleyRef();
    par_info record = ParagraphSheetBase(doc, sheet);
    GalleyFormats::ParagraphSpecToPar(spec, GetLayoutWidth(), record);
    AddParagraphSheet(doc, sheet, record);
}

void SVGalleyText::ApplyElements(const SVElementList& elements, bool layOut) {
    std::scoped_lock lock(GetMutex());
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVElement* element = elements.GetElement(i);
        const SVParagraphSpec* paragraph = element ? element->GetParagraphSpec() : nullptr;
        if (!paragraph || paragraph->GetStyleSheetID().IsNull())
            continue;
        // An element keeps its space before in lines of its font; the text keeps points.
        SVParagraphSpec inPoints = *paragraph;
        const int lineHeight = std::max(1, std::abs(element->GetFontSpec().GetSize()));
        inPoints.SetSpaceBefore(paragraph->GetSpaceBefore() * lineHeight);
        DefineStyle(element->GetFontSpec(), inPoints, false);
    }
    // One layout pass for all the definitions: in a batch, the one that ends the batch; without
    // layOut, the one that next needs the lines.
    gal_invalidate_range(GetGalleyRef(), 0, SVGalleyWrapper::GetTextSize());
    if (!layOut || mUpdateCount > 0)
        return;
    gal_locked<galley_rec> record(GetGalleyRef());
    gal_build_all_lines(record.get());
}

bool SVGalleyText::CopyStylesOf(const SVGalleyText& source) {
    std::scoped_lock lock(GetMutex(), source.GetMutex());
    if (mLinkedText || source.mLinkedText)
        return false;
    return gal_copy_empty_formats(source.GetGalleyRef(), GetGalleyRef());
}

bool SVGalleyText::RenewStylesOf(const SVGalleyText& source) {
    std::scoped_lock lock(GetMutex(), source.GetMutex());
    if (mLinkedText || source.mLinkedText || GetTextSize() != 0 || source.GetTextSize() != 0)
        return false;
    // The copies register their identities as they come in; the replaced formats' go first.
    ForgetParagraphIDs();
    return gal_renew_empty_formats(source.GetGalleyRef(), GetGalleyRef());
}

int SVGalleyText::DeleteAllBeforeRenewal(short writer) {
    std::scoped_lock lock(GetMutex());
    const int size = GetTextSize();
    if (size == 0)
        return 0;
    const bool kept = gal_keep_unused_formats(GetGalleyRef(), true);
    int deleted = 0;
    try {
        deleted = DeleteText(SVRangeSpec(0, size), writer);
    } catch (...) {
        gal_keep_unused_formats(GetGalleyRef(), kept);
        throw;
    }
    gal_keep_unused_formats(GetGalleyRef(), kept);
    return deleted;
}

// ---- tab stops ----

std::vector<SVTabStop> SVGalleyText::GetTabStops(const SVRangeSpec& range) const {
    std::scoped_lock lock(GetMutex());
    std::vector<SVTabStop> stops;
    gal_select_pair pair{};
    if (!ResolveFormatRange(range, pair))
        return stops;
    memory_ref doc = GetGalleyRef();
    const gal_owned_ref tabs(gal_alloc_memory(gal_get_memory_manager(doc), sizeof(tab_rec), 0, 0, true));
    gal_get_selection_runs(doc, &pair, tabs.get(), nullptr, nullptr);
    for (int64_t i = 0; i < gal_get_memory_size(tabs.get()); ++i) {
        tab_rec tab;
        gal_copy_memory_record(tabs.get(), i, &tab);
        // Every stop read from a paragraph is a real stop of the text.
        stops.emplace_back(static_cast<std::int32_t>(tab.tab_position),
                           static_cast<std::int32_t>(tab.tab_kind & kTabKindBits), true);
    }
    return stops;
}

void SVGalleyText::SetTabStop(const SVTabStop& stop, const SVRangeSpec& range, bool redraw) {
    if (stop.GetKind() < 0 || stop.GetKind() > SVTabStop::kDecimal)
        throw std::invalid_argument("A tab stop's kind is 1 to 4, or 0 to remove the stop.");
    std::scoped_lock lock(GetMutex());
    gal_select_pair pair{};
    if (!ResolveFormatRange(range, pair))
        return;
    const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(SVGalleyUndoCodes::kActionFormat);
    RepeatOnLinkedText([&](SVGalleyText& linked) {
        linked.SetTabStop(stop, SVRangeSpec(static_cast<int>(pair.start), static_cast<int>(pair.end)), false);
    });
    const tab_rec tab{stop.GetKind(), 0, stop.GetPosition(), 0};
    NoteParagraphFormatChange(pair);
    const GalleyPortScope port(GetGalleyRef());
    gal_set_tab(GetGalleyRef(), &pair, &tab, DrawMode(redraw && ShouldLock(true)));
}

// ---- spacing ----

int SVGalleyText::GetSpacingInLines(const SVPositionSpec& position) const {
    std::scoped_lock lock(GetMutex());
    const int at = std::clamp(ResolvePosition(position), 0, SVGalleyWrapper::GetTextSize());
    const gal_select_pair pair{at, at};
    par_info par;
    par_info mask;
    gal_get_par_info(GetGalleyRef(), &pair, 0, &par, &mask);
    return SpacingInLines(par.spacing_before, GetParagraphLineHeight(at));
}

SVParagraphFormats SVGalleyText::ReadParagraphFormats(int start, int end) const {
    std::scoped_lock lock(GetMutex());
    const int size = SVGalleyWrapper::GetTextSize();
    const int first = std::clamp(start, 0, size);
    const int last = std::clamp(end, 0, size);
    gal_paragraph_formats read;
    if (first > last || !gal_read_paragraph_formats(GetGalleyRef(), first, last, &read))
        return {GetParagraphDesc(SVRangeSpec(start, end)), GetStyleSheetID(SVRangeSpec(start)),
                GetSpacingInLines(SVPositionSpec(start))};
    // Both paragraph reads covered the one paragraph, so they gave the same format, and the sheet
    // at the start is the one of that format.
    SVParagraphFormats formats;
    formats.sheet = SheetID(read.style, read.par, read.par_mask, read.par.par_sheet_id);
    formats.desc = GalleyFormats::ParToParagraphDesc(read.par, read.par_mask, GetLayoutWidth());
    const bool sheetValid = formats.desc.IsStyleSheetIDValid();
    formats.desc.SetStyleSheetID(formats.sheet);
    formats.desc.SetStyleSheetIDValid(sheetValid);
    // The line height is read at the paragraph's start.
    std::int64_t height = read.start == first ? MeasuredLineHeight(read.style) : 0;
    if (height == 0)
        height = GetParagraphLineHeight(first);
    formats.spaceBeforeLines = SpacingInLines(read.par.spacing_before, height);
    return formats;
}

void SVGalleyText::SetSpacingInLines(int lines, const SVPositionSpec& position) {
    if (lines < 0)
        throw std::invalid_argument("The space before a paragraph is 0 lines or more.");
    std::scoped_lock lock(GetMutex());
    const int at = std::clamp(ResolvePosition(position), 0, SVGalleyWrapper::GetTextSize());
    const std::unique_ptr<SVUndoRecordingScope> step = OpenUndoStep(SVGalleyUndoCodes::kActionFormat);
    RepeatOnLinkedText([&](SVGalleyText& linked) { linked.SetSpacingInLines(lines, SVPositionSpec(at)); });
    par_info value;
    gal_fill_par_info(&value, 0);
    value.spacing_before = lines * GetParagraphLineHeight(at);
    par_info mask;
    gal_fill_par_info(&mask, 0);
    std::memset(&mask.spacing_before, 0xFF, sizeof(mask.spacing_before));
    // The space is set on the paragraphs of the selection.
    int64_t selectionStart = 0;
    int64_t selectionEnd = 0;
    gal_get_selection_range(GetGalleyRef(), &selectionStart, &selectionEnd);
    NoteParagraphFormatChange({selectionStart, selectionEnd});
    const GalleyPortScope port(GetGalleyRef());
    gal_set_par_info(GetGalleyRef(), nullptr, &value, &mask, DrawMode(ShouldLock(true)));
}

int SVGalleyText::GetExtraSpaceBefore(int offset) const {
    // Extra room above a paragraph is the paginated texts' to give; a plain text gives none.
    static_cast<void>(offset);
    return 0;
}
