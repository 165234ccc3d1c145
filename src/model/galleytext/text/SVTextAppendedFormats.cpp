#include "model/galleytext/text/SVTextAppendedFormats.h"

#include "galley/memory/gal_frame.h"
#include "galley/styling/gal_append_paragraph.h"
#include "model/galleytext/procs/SVFormatProcGuard.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/SVGalleyFormatSteps.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <mutex>

namespace {

// The kind of change notice a change of character formats away from the selection sends.
constexpr int kCharactersChanged = 1;

// Whether two paragraph formats are the same but for their identities: the bytes a format is
// compared by, before and after the identity.
bool SameButIdentity(const par_info& a, const par_info& b)
{
    constexpr std::size_t identity = offsetof(par_info, par_values8);
    constexpr std::size_t afterIdentity = identity + sizeof(a.par_values8);
    const auto* left = reinterpret_cast<const unsigned char*>(&a);
    const auto* right = reinterpret_cast<const unsigned char*>(&b);
    return std::memcmp(left, right, identity) == 0 &&
           std::memcmp(left + afterIdentity, right + afterIdentity, offsetof(par_info, par_maintenance) - afterIdentity) == 0;
}

bool SameCharacterFormat(const style_info& a, const style_info& b)
{
    return std::memcmp(&a, &b, offsetof(style_info, maintenance)) == 0;
}

} // namespace

par_info SVTextAppendedFormats::LastParagraphFormat(bool* empty) const
{
    const gal_locked<galley_rec> doc(mText.GetGalleyRef());
    const auto* run = gal_find_run(doc->par_runs, doc->text_size, nullptr);
    if (empty)
        *empty = doc->text_size == 0 || mText.GetCharacterAt(static_cast<int>(doc->text_size - 1)) == u'\r';
    return *static_cast<const par_info*>(gal_get_memory_record(doc->pars, run->index, false));
}

std::int64_t SVTextAppendedFormats::LayoutWidth() const
{
    rectangle bounds{};
    gal_shape_bounds(gal_get_page_area(mText.GetGalleyRef()), &bounds);
    return bounds.bot_right.h - bounds.top_left.h;
}

bool SVTextAppendedFormats::IsQuietReplacement(const par_info& from, const par_info& to) const
{
    const SVGalleyFormatSteps* steps = mText.GetFormatSteps();
    if (!steps)
        return true;
    const gal_locked<galley_rec> doc(mText.GetGalleyRef());
    return steps->IsQuietReplacement(*doc, from, to);
}

void SVTextAppendedFormats::TellReplacement(const par_info& from, const par_info& to)
{
    SVGalleyFormatSteps* steps = mText.GetFormatSteps();
    if (!steps)
        return;
    // As the paragraph's alter procedure tells it, inside the engine's error frame: the document
    // still holds the old format.
    const memory_ref ref = mText.GetGalleyRef();
    const gal_locked<galley_rec> doc(ref);
    gal_with_frame(doc->globals->manager, ref, [&] {
        RunFormatProc(doc.get(), [&] { steps->ParagraphFormatReplaced(*doc, from, to); });
    });
}

const SVTextAppendedFormats::MadeParagraph* SVTextAppendedFormats::FindKept(const SVParagraphDesc& desc,
                                                                             const par_info& from,
                                                                             std::int64_t width, bool fresh) const
{
    // Those made before the adopted ones were taken, the adopted, then those made since.
    const MadeParagraph* own = mParagraphs.data();
    const MadeParagraph* ownEnd = own + mParagraphs.size();
    const MadeParagraph* before = mAdopted ? own + std::min(mAdoptedParagraphsAt, mParagraphs.size()) : own;
    for (const MadeParagraph* kept = own; kept != before; ++kept) {
        if (kept->width == width && kept->fresh == fresh && kept->desc == desc && SameButIdentity(kept->from, from))
            return kept;
    }
    if (mAdopted) {
        const MadeParagraph* adopted = mAdopted->paragraphs.data();
        for (const MadeParagraph* kept = adopted; kept != adopted + mAdoptedParagraphs; ++kept) {
            if (kept->width == width && kept->fresh == fresh && kept->desc == desc && SameButIdentity(kept->from, from))
                return kept;
        }
    }
    for (const MadeParagraph* kept = before; kept != ownEnd; ++kept) {
        if (kept->width == width && kept->fresh == fresh && kept->desc == desc && SameButIdentity(kept->from, from))
            return kept;
    }
    return nullptr;
}

template <class Matches, class Found>
void SVTextAppendedFormats::VisitRuns(const Matches& matches, const Found& found) const
{
    const MadeRun* own = mRuns.data();
    const std::size_t before = mAdoptedRuns > 0 ? std::min(mAdoptedRunsAt, mRuns.size()) : 0;
    for (std::size_t i = 0; i < before; ++i) {
        if (matches(own[i]) && found(static_cast<int>(i), own[i]))
            return;
    }
    for (std::size_t i = 0; i < mAdoptedRuns; ++i) {
        const SVTextAppendedFormatsKept::Run& run = mAdopted->runs[i];
        // Only while the text's font records it names are the fonts it had where it was kept.
        if (matches(run.run) && HasFontBytes(run.run.from.font_index, run.fromFont)
            && HasFontBytes(run.run.made.font_index, run.madeFont)
            && (!run.run.typingGiven || HasFontBytes(run.run.typingMade.font_index, run.typingFont))
            && found(static_cast<int>(before + i), run.run))
            return;
    }
    for (std::size_t i = before, count = mRuns.size(); i < count; ++i) {
        if (matches(own[i]) && found(static_cast<int>(i + mAdoptedRuns), own[i]))
            return;
    }
}

bool SVTextAppendedFormats::IsTypingOnLastRun() const
{
    const gal_locked<galley_rec> doc(mText.GetGalleyRef());
    return doc->insert_style == gal_find_run(doc->style_runs, doc->text_size, nullptr)->index;
}

bool SVTextAppendedFormats::TypingFormat(style_info& format) const
{
    const gal_locked<galley_rec> doc(mText.GetGalleyRef());
    if (doc->insert_style == gal_no_style || doc->insert_style >= gal_get_memory_size(doc->styles))
        return false;
    format = *static_cast<const style_info*>(gal_get_memory_record(doc->styles, doc->insert_style, false));
    return true;
}

SVTextAppendedFormats::TypingAfter SVTextAppendedFormats::TypingAfterRun(bool had, const style_info& before) const
{
    if (IsTypingOnLastRun())
        return TypingAfter::kOnRun;
    style_info after;
    if (had && TypingFormat(after) && SameCharacterFormat(before, after))
        return TypingAfter::kKept;
    return TypingAfter::kOther;
}

void SVTextAppendedFormats::PutTypingOnLastRun()
{
    const gal_locked<galley_rec> doc(mText.GetGalleyRef());
    doc->insert_style = static_cast<std::uint16_t>(gal_find_run(doc->style_runs, doc->text_size, nullptr)->index);
}

void SVTextAppendedFormats::GiveTypingFormat(const style_info& format)
{
    const memory_ref ref = mText.GetGalleyRef();
    const gal_locked<galley_rec> doc(ref);
    style_info offered = format;
    const std::int64_t found = gal_with_frame(doc->globals->manager, ref, [&] {
        return gal_find_or_add_style(doc.get(), doc.get(), gal_reason_typing, &offered);
    });
    if (found >= 0)
        doc->insert_style = static_cast<std::uint16_t>(found);
}

bool SVTextAppendedFormats::IsPlainTypingFormat() const
{
    const gal_locked<galley_rec> doc(mText.GetGalleyRef());
    const auto plain = [&doc](std::int64_t index) {
        if (index == gal_no_style || index >= gal_get_memory_size(doc->styles))
            return true;
        return IsPlain(*static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false)));
    };
    const style_run* last = gal_find_run(doc->style_runs, doc->text_size > 0 ? doc->text_size - 1 : 0, nullptr);
    return plain(doc->insert_style) && plain(last->index);
}

bool SVTextAppendedFormats::PrepareParagraph(const SVParagraphDesc& desc, SVGalleyText::NewParagraph& prepared)
{
    std::scoped_lock lock(mText.GetMutex());
    if (!desc.IsStyleSheetIDValid() || !desc.IsIdentifierValid() || desc.GetIdentifier().is_nil())
        return false;
    // After the break the new, empty paragraph has the format of the last one.
    const par_info from = LastParagraphFormat();
    if (SVGalleyWrapper::GetParagraphID(from).is_nil())
        return false;
    AdoptPending();
    const MadeParagraph* kept = FindKept(desc, from, LayoutWidth(), false);
    if (!kept)
        return false;
    par_info made = kept->made;
    SVGalleyWrapper::SetParagraphID(made, desc.GetIdentifier());
    if (!IsQuietReplacement(from, made) || !IsPlainTypingFormat())
        return false;
    prepared.format = made;
    prepared.changes = true;
    prepared.typingSettles = true;
    return true;
}

void SVTextAppendedFormats::AppendParagraph(const SVParagraphDesc& desc, bool withBreak)
{
    std::scoped_lock lock(mText.GetMutex());
    // Only a paragraph that takes a style sheet goes the editing road, and only one whose format
    // gets its own identity can take a kept format under it.
    if (!desc.IsStyleSheetIDValid() || !desc.IsIdentifierValid() || desc.GetIdentifier().is_nil()) {
        mText.AppendParagraphAtEnd(desc, withBreak);
        return;
    }
    // The break first, as the editing road puts it: the new paragraph then has the format of the
    // paragraph before it.
    if (withBreak)
        mText.AppendTextAtEnd(std::u16string_view(u"\r"));
    bool lastEmpty = false;
    const par_info from = LastParagraphFormat(&lastEmpty);
    const std::int64_t width = LayoutWidth();
    const bool identified = !SVGalleyWrapper::GetParagraphID(from).is_nil();
    // The first paragraph of an empty text has the text's own format, without an identity: it
    // takes a format kept for the first paragraph of an empty text.
    const bool fresh = !identified && !withBreak && mText.GetTextSize() == 0;
    if ((identified || fresh) && lastEmpty) {
        if (withBreak || fresh)
            AdoptPending();
        if (const MadeParagraph* kept = FindKept(desc, from, width, fresh)) {
            par_info made = kept->made;
            SVGalleyWrapper::SetParagraphID(made, desc.GetIdentifier());
            // Of the format changes the editing road makes here, only the first, from the
            // paragraph's format to its sheet's, can be more than a look for the format steps:
            // they hear of that one as they would there.
            if (!IsQuietReplacement(from, made))
                TellReplacement(from, made);
            const memory_ref doc = mText.GetGalleyRef();
            // The empty paragraph at the end takes the format; the caret's typing format is
            // settled again under it, as the editing road leaves it.
            gal_append_paragraph(doc, nullptr, 0, &made, nullptr);
            const int size = mText.GetTextSize();
            gal_set_selection(doc, size, size, 0, gal_draw_none);
            return;
        }
    }
    mText.AppendParagraphAtEnd(desc, false);
    if (!(identified || fresh) || !lastEmpty)
        return;
    const par_info made = LastParagraphFormat();
    if (SVGalleyWrapper::GetParagraphID(made) != desc.GetIdentifier())
        return;
    mParagraphs.push_back(MadeParagraph{from, desc, width, made, fresh});
}

bool SVTextAppendedFormats::LastRunFormat(int start, style_info& format) const
{
    const gal_locked<galley_rec> doc(mText.GetGalleyRef());
    std::int64_t index = 0;
    const style_run* run = gal_find_run(doc->style_runs, doc->text_size, &index);
    if (index + 2 != gal_get_memory_size(doc->style_runs) || run->offset > start || start >= doc->text_size)
        return false;
    format = *static_cast<const style_info*>(gal_get_memory_record(doc->styles, run->index, false));
    return format.embed_object == 0;
}

bool SVTextAppendedFormats::IsPlain(const style_info& format)
{
    return format.embed_object == 0 && (!format.procs.alter_style || format.procs.alter_style == gal_default_alter_style);
}

int SVTextAppendedFormats::FindKeptRun(const style_info& from, const SVFontDesc& font, bool fresh) const
{
    int found = -1;
    VisitRuns(
        [&](const MadeRun& kept) {
            return SameCharacterFormat(kept.from, from) && kept.font == font && (!fresh || kept.fresh);
        },
        [&found](int index, const MadeRun&) {
            found = index;
            return true;
        });
    return found;
}

bool SVTextAppendedFormats::BeginStagedRuns()
{
    std::scoped_lock lock(mText.GetMutex());
    const memory_ref ref = mText.GetGalleyRef();
    style_info typing;
    {
        const gal_locked<galley_rec> doc(ref);
        const auto* caret = static_cast<const t_select*>(gal_get_memory_record(doc->selection, 0, false));
        const std::int64_t records = gal_get_memory_size(doc->styles);
        if (doc->text_size == 0 || doc->select_count > 0 || caret->offset != doc->text_size
            || doc->insert_style == gal_no_style || doc->insert_style >= records)
            return false;
        const std::int64_t last = gal_find_run(doc->style_runs, doc->text_size - 1, nullptr)->index;
        if (last >= records || !IsPlain(*static_cast<const style_info*>(gal_get_memory_record(doc->styles, last, false))))
            return false;
        typing = *static_cast<const style_info*>(gal_get_memory_record(doc->styles, doc->insert_style, false));
    }
    if (!IsPlain(typing))
        return false;
    // The caret after text of the typing format settles the format from that record: the
    // procedure that adjusts it must find nothing to change.
    if (typing.procs.insert_proc) {
        const gal_locked<galley_rec> doc(ref);
        style_info offered = typing;
        const std::int64_t changed = gal_with_frame(doc->globals->manager, ref,
                                                    [&] { return typing.procs.insert_proc(doc.get(), &offered); });
        if (changed != 0)
            return false;
    }
    AdoptPending();
    mStagedRecord = -1;
    // The kept runs from the typing format, in their order, for the runs that wait: those found
    // for the same typing format while no run was kept since.
    const std::size_t count = mRuns.size() + mAdoptedRuns;
    if (mStagedKeptOf != count) {
        mStagedKeptFound = 0;
        mStagedKeptOf = count;
    }
    for (std::size_t i = 0; i < mStagedKeptFound; ++i) {
        const StagedKeptFrom& list = i == 0 ? mStagedKeptFirst : mStagedKeptMore[i - 1];
        if (SameCharacterFormat(list.typing, typing)) {
            mStagedKeptAt = list.at;
            mStagedKeptEnd = list.end;
            return true;
        }
    }
    if (mStagedKeptFound == 0)
        mStagedKept.clear();
    // The lists of the formats met before a run was kept hold their storage for those found after.
    if (mStagedKeptFound > 0 && mStagedKeptFound - 1 == mStagedKeptMore.size()) {
        // Room for the typing formats of a script's elements at once.
        constexpr std::size_t kTypingFormats = 4;
        if (mStagedKeptMore.empty())
            mStagedKeptMore.reserve(kTypingFormats);
        mStagedKeptMore.emplace_back();
    }
    StagedKeptFrom& found = mStagedKeptFound == 0 ? mStagedKeptFirst : mStagedKeptMore[mStagedKeptFound - 1];
    ++mStagedKeptFound;
    found.typing = typing;
    found.at = mStagedKept.size();
    VisitRuns([&typing](const MadeRun& kept) { return SameCharacterFormat(kept.from, typing); },
              [this](int index, const MadeRun& kept) {
                  mStagedKept.push_back(StagedKept{index, &kept});
                  return false;
              });
    found.end = mStagedKept.size();
    mStagedKeptAt = found.at;
    mStagedKeptEnd = found.end;
    return true;
}

const SVFontDesc& SVTextAppendedFormats::KeptRunFont(int kept) const
{
    return RunAt(static_cast<std::size_t>(kept)).font;
}

int SVTextAppendedFormats::StagedRunFormat(const SVFontDesc& font) const
{
    // The first kept run from the typing format with the font, as FindKeptRun finds it.
    for (std::size_t at = mStagedKeptAt; at < mStagedKeptEnd; ++at) {
        const StagedKept& staged = mStagedKept[at];
        const MadeRun& kept = *staged.run;
        if (!(kept.font == font))
            continue;
        // An adopted run first used as the editing road would leave it moves the typing format.
        const bool plain = kept.unchanged || IsPlain(kept.made);
        return plain && (kept.typing == TypingAfter::kKept || !IsFirstUse(static_cast<std::size_t>(staged.index)))
            ? staged.index
            : -1;
    }
    return -1;
}

int SVTextAppendedFormats::AppendStagedText(std::u16string_view text)
{
    std::scoped_lock lock(mText.GetMutex());
    const memory_ref ref = mText.GetGalleyRef();
    const std::int64_t start = gal_text_size(ref);
    if (gal_append_keeping_typing(ref, text.data(), static_cast<std::int64_t>(text.size())) == 0)
        mText.AppendTextAtEnd(text);
    const gal_locked<galley_rec> doc(ref);
    mStagedRecord = gal_find_run(doc->style_runs, start, nullptr)->index;
    return static_cast<int>(start);
}

void SVTextAppendedFormats::RestoreStagedTyping(int start)
{
    std::scoped_lock lock(mText.GetMutex());
    const memory_ref ref = mText.GetGalleyRef();
    {
        const gal_locked<galley_rec> doc(ref);
        if (gal_find_run(doc->style_runs, start, nullptr)->index == mStagedRecord)
            return;
    }
    gal_restyle_end_record(ref, start, mStagedRecord);
}

void SVTextAppendedFormats::FormatRun(int start, const SVFontDesc& font, const std::function<void()>& format, int kept)
{
    std::scoped_lock lock(mText.GetMutex());
    style_info from;
    if (!LastRunFormat(start, from)) {
        format();
        return;
    }
    AdoptPending();
    // The text's first run is the text's only one: the editing road changes the typing format
    // with it where that was the run's, which a run kept from another text's first run tells.
    const bool fresh = start == 0 && IsTypingOnLastRun();
    int index = -1;
    if (kept >= 0 && start > 0 && static_cast<std::size_t>(kept) < mRuns.size() + mAdoptedRuns) {
        const MadeRun& given = RunAt(static_cast<std::size_t>(kept));
        // A waiting run's font is the kept run's own (KeptRunFont).
        if (SameCharacterFormat(given.from, from) && (&given.font == &font || given.font == font))
            index = kept;
    }
    if (index < 0 && (start > 0 || fresh))
        index = FindKeptRun(from, font, start == 0);
    if (index >= 0) {
        const auto at = static_cast<std::size_t>(index);
        const MadeRun& found = RunAt(at);
        const bool first = IsFirstUse(at);
        if (first)
            mAdoptedUsed[at - mAdoptedRunsAt] = 1;
        // A text's first run that takes a run kept for a first run gets the typing format the
        // editing road left there, where it left another than the run's.
        const bool typingGiven = start == 0 && found.typing == TypingAfter::kOther && found.typingGiven;
        // Where the editing road here would have left another typing format, it goes that road.
        if (!first || found.typing != TypingAfter::kOther || typingGiven) {
            const bool typingOnRun = (first || start == 0) && found.typing == TypingAfter::kOnRun;
            const auto settleTyping = [&] {
                if (typingOnRun)
                    PutTypingOnLastRun();
                else if (typingGiven)
                    GiveTypingFormat(found.typingMade);
            };
            // The format change found the text formatted already: it changed nothing.
            if (found.unchanged) {
                settleTyping();
                return;
            }
            const std::int64_t restyled = gal_restyle_end(mText.GetGalleyRef(), start, &found.made);
            // The notice the format change sends (the selection is after the text, not at its
            // start).
            if (restyled > 0)
                mText.ChangeNotice(kCharactersChanged, false);
            if (restyled >= 0) {
                settleTyping();
                return;
            }
        }
    }
    style_info typing;
    const bool hadTyping = TypingFormat(typing);
    format();
    style_info made;
    if (!LastRunFormat(start, made))
        return;
    MadeRun run{from, font, made, SameCharacterFormat(from, made)};
    run.typing = TypingAfterRun(hadTyping, typing);
    // Kept for another text's first run where the typing format, the run's before, is the run's
    // after, or where nothing changed; and, where a first run's change left another typing
    // format, with that format to give.
    if (fresh) {
        run.fresh = run.typing == TypingAfter::kOnRun || (run.unchanged && run.typing == TypingAfter::kKept);
        if (run.typing == TypingAfter::kOther && mGivingFirstRunTyping && TypingFormat(run.typingMade)
            && IsPlain(run.typingMade)) {
            run.typingGiven = true;
            run.fresh = true;
        }
    }
    mRuns.push_back(std::move(run));
}

std::string SVTextAppendedFormats::FontBytes(std::int64_t index) const
{
    const gal_locked<galley_rec> doc(mText.GetGalleyRef());
    const std::int64_t at = index < 0 ? 0 : index;
    if (at >= gal_get_memory_size(doc->fonts))
        return {};
    const auto* font = static_cast<const char*>(gal_get_memory_record(doc->fonts, at, false));
    return std::string(font, sizeof(font_rec));
}

bool SVTextAppendedFormats::HasFontBytes(std::int64_t index, const std::string& bytes) const
{
    const gal_locked<galley_rec> doc(mText.GetGalleyRef());
    const std::int64_t at = index < 0 ? 0 : index;
    if (at >= gal_get_memory_size(doc->fonts) || bytes.size() != sizeof(font_rec))
        return false;
    return std::memcmp(gal_get_memory_record(doc->fonts, at, false), bytes.data(), sizeof(font_rec)) == 0;
}

std::string SVTextAppendedFormats::NamedStyleBytes() const
{
    const gal_locked<galley_rec> doc(mText.GetGalleyRef());
    const std::int64_t count = doc->named_styles ? gal_get_memory_size(doc->named_styles) : 0;
    if (count <= 0)
        return {};
    const auto* first = static_cast<const char*>(gal_get_memory_record(doc->named_styles, 0, false));
    return std::string(first, static_cast<std::size_t>(count * gal_get_record_size(doc->named_styles)));
}

bool SVTextAppendedFormats::HasNamedStyleBytes(const std::string& bytes) const
{
    const gal_locked<galley_rec> doc(mText.GetGalleyRef());
    const std::int64_t count = doc->named_styles ? gal_get_memory_size(doc->named_styles) : 0;
    if (count <= 0)
        return bytes.empty();
    const auto size = static_cast<std::size_t>(count * gal_get_record_size(doc->named_styles));
    return size == bytes.size() && std::memcmp(gal_get_memory_record(doc->named_styles, 0, false), bytes.data(), size) == 0;
}

void SVTextAppendedFormats::KeepFor(SVTextAppendedFormatsKept& kept) const
{
    // Nothing made but what was adopted: the store holds everything this read kept.
    if (kept.started && mParagraphs.empty() && mRuns.empty())
        return;
    std::scoped_lock lock(mText.GetMutex());
    if (!kept.started || !HasNamedStyleBytes(kept.namedStyles)) {
        // Formats kept in texts of other named styles mean nothing here (nor were any adopted),
        // but the reads still using them (an object's read around another's) keep them whole.
        if (kept.adopters > 0)
            return;
        kept.paragraphs.clear();
        kept.runs.clear();
        kept.namedStyles = NamedStyleBytes();
        kept.started = true;
    }
    for (const MadeParagraph& paragraph : mParagraphs) {
        const bool known = std::any_of(kept.paragraphs.begin(), kept.paragraphs.end(), [&](const MadeParagraph& other) {
            return other.fresh == paragraph.fresh && other.width == paragraph.width && other.desc == paragraph.desc
                   && SameButIdentity(other.from, paragraph.from);
        });
        if (!known)
            kept.paragraphs.push_back(paragraph);
    }
    for (const MadeRun& run : mRuns) {
        // A small-capitals companion names a record of the text's own.
        if (run.from.small_caps_index != 0 || run.made.small_caps_index != 0
            || (run.typingGiven && run.typingMade.small_caps_index != 0))
            continue;
        std::string fromFont = FontBytes(run.from.font_index);
        std::string madeFont = FontBytes(run.made.font_index);
        std::string typingFont = run.typingGiven ? FontBytes(run.typingMade.font_index) : std::string();
        const bool known = std::any_of(kept.runs.begin(), kept.runs.end(), [&](const SVTextAppendedFormatsKept::Run& other) {
            return other.run.fresh == run.fresh && SameCharacterFormat(other.run.from, run.from) && other.run.font == run.font
                   && other.fromFont == fromFont;
        });
        if (!known && !fromFont.empty() && !madeFont.empty() && (!run.typingGiven || !typingFont.empty()))
            kept.runs.push_back(
                SVTextAppendedFormatsKept::Run{run, std::move(fromFont), std::move(madeFont), std::move(typingFont)});
    }
}

void SVTextAppendedFormats::Adopt(const SVTextAppendedFormatsKept& kept)
{
    mPendingAdopt = &kept;
}

void SVTextAppendedFormats::TakePendingFormats()
{
    const SVTextAppendedFormatsKept& kept = *mPendingAdopt;
    mPendingAdopt = nullptr;
    if (!kept.started || !HasNamedStyleBytes(kept.namedStyles))
        return;
    // Read where they are kept, as they stand now: what reads of other texts add while this one
    // lasts (an object's inside this text's object) comes after them and is not looked at.
    mAdopted = &kept;
    ++kept.adopters;
    mAdoptedParagraphsAt = mParagraphs.size();
    mAdoptedParagraphs = kept.paragraphs.size();
    mAdoptedRunsAt = mRuns.size();
    mAdoptedRuns = kept.runs.size();
    mAdoptedUsed.assign(mAdoptedRuns, 0);
}

SVTextAppendedFormats::~SVTextAppendedFormats()
{
    if (mAdopted)
        --mAdopted->adopters;
}
