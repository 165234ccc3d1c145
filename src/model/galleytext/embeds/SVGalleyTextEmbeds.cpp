// The embedded-object operations of SVGalleyText (declared in its header).
#include "model/galleytext/text/SVGalleyText.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVGraphicsFactory.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/kernel/SVException.h"
#include "model/galleytext/embeds/ImageFileCheck.h"
#include "model/galleytext/embeds/SVEmbeddedData.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/GalleyTextViewGeometry.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <optional>

namespace {

namespace notices = SVGalleyTextNotifications;

// The style slot whose value at the selection a picture's format takes.
constexpr int kPictureStyleSlot = 21;

// Locks a record for the scope.
class RecordLock {
public:
    // The pointer from gal_lock_memory is used only while this object lives. InsertEmbeddedRef and
    // GetEmbeddedObjectText end the scope before they pass the record to the engine's insert call
    // or to the decoder.
    explicit RecordLock(memory_ref record) : mRecord(record), mData(static_cast<gal_embed_rec*>(gal_lock_memory(record))) {}
    ~RecordLock() { gal_unlock_memory(mRecord); }
    // A copy would unlock the record a second time for a single lock.
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;
    gal_embed_rec& operator*() const { return *mData; }
    gal_embed_rec* operator->() const { return mData; }

private:
    memory_ref mRecord;
    gal_embed_rec* mData;
};

// An object of kind kEmbeddedNone matches only when that very kind is asked for; kEmbeddedAny
// leaves it out.
bool KindMatches(int wanted, int kind)
{
    return wanted == kEmbeddedAny ? kind != kEmbeddedNone : kind == wanted;
}

} // namespace

// ---- inserting --------------------------------------------------------------------------------

memory_ref SVGalleyText::InsertEmbeddedRef(const SVEmbeddedRef& object, const SVPositionSpec& position, bool draw,
                                           bool shareOnCopy)
{
    // The object is serialized once here, and the other overload hands the same block to the
    // linked texts too. The inner scope destroys the stream before the block is read.
    SVMemObject block;
    {
        SVOStream stream(block);
        stream.WriteObject(object);
    }
    return InsertEmbeddedRef(object, block, position, draw, shareOnCopy);
}

memory_ref SVGalleyText::InsertEmbeddedRef(const SVEmbeddedRef& object, const SVMemObject& block,
                                           const SVPositionSpec& position, bool draw, bool shareOnCopy)
{
    memory_ref record = nullptr;
    {
        // InsertEmbeddedRefAt already holds this mutex when it gets here, so the mutex has to
        // allow nested locking by one thread.
        std::scoped_lock lock(GetMutex());
        // The position is resolved before anything changes: an unresolvable one returns null with
        // no record made, no undo noted and no notification posted.
        const int resolved = ResolvePosition(position);
        if (resolved == kUnresolvedRangeStart)
            return nullptr;
        const int offset = std::clamp(resolved, 0, SVGalleyWrapper::GetTextSize());
        // Linked texts receive the resolved number rather than the caller's position, so a
        // position that depends on this text's state is not worked out again from theirs. Each
        // makes its own record from the shared block and clamps the offset to its own length. They
        // are told not to draw, whatever the caller asked for.
        RepeatOnLinkedText([&](SVGalleyText& linked) {
            std::scoped_lock linkedLock(linked.GetMutex());
            linked.InsertEmbeddedRef(object, block, SVPositionSpec(offset), false, shareOnCopy);
        });

        const memory_ref doc = GetGalleyRef();
        // The record is built from the serialized bytes, not from the object, which can therefore
        // go away after the call. Without shareOnCopy the record carries the gal_embed_copy_record
        // flag.
        record = gal_new_embed_ref(gal_get_memory_manager(doc), gal_embed_data_block, block.GetData(), block.GetSize(),
                                   shareOnCopy ? 0 : gal_embed_copy_record, gal_embed_app_descent,
                                   object.GetFirstValue(), false);
        {
            const SVGenericDimension<int> size = object.GetSize(nullptr);
            // A scratch graphics object to measure with; without a platform (tools, tests) the
            // object measures without one.
            std::optional<SVGraphics> scratch;
            if (SVGraphicsFactory::GetInstance())
                scratch.emplace();
            const int descent = object.GetDescent(scratch ? &*scratch : nullptr);
            // Width, height and descent are filled in before gal_insert_embed_ref sees the record.
            // Measuring comes first, so the record is locked just for the three assignments.
            RecordLock locked(record);
            locked->width = size.width;
            locked->height = size.height;
            locked->descent = descent;
        }
        // Only pictures carry a style value; other kinds pass 0. It is read from the selection,
        // not from the insertion offset, so the two can differ when the caller names another
        // position.
        int64_t pictureStyle = 0;
        if (object.GetKind() == kEmbeddedImage) {
            style_info value{};
            style_info mask{};
            gal_get_style_info(doc, nullptr, 0, &value, &mask);
            pictureStyle = value.styles[kPictureStyleSlot];
        }
        // An object occupies two characters in the text. Inserting at offset 10 therefore notes a
        // range start of 10 and an inserted length of 2, both before the engine changes the text.
        const std::int64_t start = offset;
        const std::int64_t length = 2;
        NoteEditForUndo(SVGalleyUndoCodes::kRangeStart, &start);
        NoteEditForUndo(SVGalleyUndoCodes::kTextInserted, &length);
        // The program's callback, registered with the engine when it started, serves the object.
        gal_embed_callback callback = gal_get_globals(doc)->embed_callback;
        if (!callback)
            callback = gal_default_embed_callback;
        gal_insert_embed_ref(doc, record, offset, pictureStyle, callback, object.GetSecondValue(),
                             EngineDrawMode(draw));
        // Objects derived from SVEmbeddedData refer to shared data, so their use is registered for
        // this text and for the process. Other objects skip this step.
        if (dynamic_cast<const SVEmbeddedData*>(&object)) {
            RecordLock locked(record);
            RegisterEmbeddedData(*locked);
        }
        ChangeNotice(1, false);
    }
    // This function's own lock has ended here, but a caller such as InsertEmbeddedRefAt still
    // holds its outer one while the notification is posted.
    PostNotification(notices::kTextChanged);
    return record;
}

memory_ref SVGalleyText::InsertEmbeddedRefAt(const SVEmbeddedRef& object, const SVPositionSpec& position, bool draw,
                                             bool shareOnCopy)
{
    // One lock spans resolving, deleting and inserting, so no other thread that takes this mutex
    // can shift the offsets between the steps.
    std::scoped_lock lock(GetMutex());
    const int resolved = ResolvePosition(position);
    if (resolved == kUnresolvedRangeStart)
        return nullptr;
    // The offset refers to the text as it is before the deletion, which is why it is resolved
    // first and adjusted afterwards.
    int offset = std::clamp(resolved, 0, SVGalleyWrapper::GetTextSize());
    const SVGenericRange<int> selection = GetSelectionRange();
    // The selection's ends can come in either order, so they are sorted before use.
    const int start = std::min(selection.start, selection.end);
    const int end = std::max(selection.start, selection.end);
    if (end > start) {
        // The position moves with the deletion: inside the selection it becomes its start.
        const int removed = DeleteText(SVRangeSpec(start, end), 0);
        // With 10 to 14 selected and four characters removed, an offset of 20 becomes 16, 14
        // becomes 10, 12 becomes 10, and 10 or less stays. The count DeleteText reports is
        // subtracted, not the length of the selection.
        if (offset >= end)
            offset -= removed;
        else if (offset > start)
            offset = start;
        // The text may now be shorter, so the offset is held within its new length.
        offset = std::clamp(offset, 0, SVGalleyWrapper::GetTextSize());
    }
    return InsertEmbeddedRef(object, SVPositionSpec(offset), draw, shareOnCopy);
}

memory_ref SVGalleyText::InsertEmbeddedRefAtSelection(const SVEmbeddedRef& object)
{
    // Holding the lock from reading the selection to inserting keeps the two consistent.
    // InsertEmbeddedRefAt deletes selected text, so the object takes the selection's place.
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> selection = GetSelectionRange();
    return InsertEmbeddedRefAt(object, SVPositionSpec(std::min(selection.start, selection.end)));
}

// ---- finding ----------------------------------------------------------------------------------

bool SVGalleyText::FindObjectStart(int from, int to, bool last, memory_ref& record, int& offset,
                                   style_info* format) const
{
    // An empty or reversed range holds no object. On this return the output arguments keep their
    // old values.
    if (to <= from)
        return false;
    const memory_ref doc = GetGalleyRef();
    const gal_select_pair pair{from, to};
    if (!last) {
        // The first object is found in one walk from the start of the range, without counting
        // the range's objects first (which walks the whole rest of the text for each object a
        // visit meets).
        int64_t at = 0;
        const memory_ref object = gal_first_embed_ref(doc, &pair, from, &at, format);
        if (!object)
            return false;
        record = object;
        offset = GalleyTextView::ClampToInt(at);
        return true;
    }
    // The last object is found by going through all those counted in the range and keeping the
    // latest that qualifies. The engine numbers them from 1.
    const int64_t count = gal_count_embeds(doc, &pair);
    bool found = false;
    for (int64_t n = 1; n <= count; ++n) {
        int64_t at = 0;
        style_info candidate{};
        memory_ref object = gal_get_embed_ref(doc, &pair, n, &at, &candidate);
        // Objects that started before the range are not in it.
        if (!object || at < from)
            continue;
        // The outputs are written only for an accepted object, so a skipped one cannot leave its
        // offset or format behind.
        record = object;
        offset = GalleyTextView::ClampToInt(at);
        if (format)
            *format = candidate;
        found = true;
    }
    return found;
}

memory_ref SVGalleyText::GetEmbedRecordAt(int offset) const
{
    std::scoped_lock lock(GetMutex());
    // Offsets from 0 to the text size less one are valid; the position after the last character
    // has no object and gives null.
    if (offset < 0 || offset >= SVGalleyWrapper::GetTextSize())
        return nullptr;
    // A range of one character and the object number 1 ask for the object at this offset.
    const gal_select_pair pair{offset, offset + 1};
    return gal_get_embed_ref(GetGalleyRef(), &pair, 1, nullptr, nullptr);
}

bool SVGalleyText::HasObjectFormatAt(int offset) const
{
    std::scoped_lock lock(GetMutex());
    if (offset < 0 || offset >= SVGalleyWrapper::GetTextSize())
        return false;
    // The object walk starts at the run that holds the offset, and every later run starts past it.
    const gal_locked<galley_rec> doc(GetGalleyRef());
    // This looks at the formatting alone and fetches no embedded record, so it tells whether the
    // run's style has an object, not where that object starts.
    const std::int64_t index = gal_find_run(doc->style_runs, offset, nullptr)->index;
    // An index past the end of the style table falls back to style 0, so the lookup stays inside
    // the table.
    const std::int64_t format = index < gal_get_memory_size(doc->styles) ? index : 0;
    return gal_format_embed(static_cast<const style_info*>(gal_get_memory_record(doc->styles, format, false))) != nullptr;
}

bool SVGalleyText::HasObjectFormatIn(const SVGenericRange<int>& range) const
{
    std::scoped_lock lock(GetMutex());
    const int size = SVGalleyWrapper::GetTextSize();
    // The ends may come reversed or outside the text. With a size of 50, the range 60 to 40 is
    // checked as 40 to 50.
    const int from = std::clamp(std::min(range.start, range.end), 0, size);
    const int to = std::clamp(std::max(range.start, range.end), 0, size);
    if (to <= from)
        return false;
    // The object walk looks at the runs from the one that holds the start to the last that starts
    // before the end (the last record ends the list).
    const gal_locked<galley_rec> doc(GetGalleyRef());
    std::int64_t position = 0;
    // Only the run's position in the table is wanted here; the returned record is ignored. The
    // walk has to begin with the run holding the start, which may itself begin earlier.
    gal_find_run(doc->style_runs, from, &position);
    const std::int64_t runs = gal_get_memory_size(doc->style_runs);
    const std::int64_t formats = gal_get_memory_size(doc->styles);
    for (; position + 1 < runs; ++position) {
        const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, position, false));
        // The range's end is exclusive, so a run that starts exactly there is outside it, and so
        // are the runs after it.
        if (run->offset >= to)
            break;
        const std::int64_t format = run->index < formats ? run->index : 0;
        if (gal_format_embed(static_cast<const style_info*>(gal_get_memory_record(doc->styles, format, false))))
            return true;
    }
    return false;
}

SVEmbeddedRef SVGalleyText::GetEmbeddedRef(int offset) const
{
    std::scoped_lock lock(GetMutex());
    if (memory_ref record = GetEmbedRecordAt(offset))
        return SVEmbeddedRef(record);
    // A default object, not an error, tells the caller that no object is at the offset.
    return SVEmbeddedRef();
}

SVEmbeddedRef SVGalleyText::GetEmbeddedRefAtPoint(const SVGenericPoint<int>& point) const
{
    std::scoped_lock lock(GetMutex());
    // The engine's point takes the vertical coordinate first, so y comes before x.
    const co_ordinate at{point.y, point.x};
    if (memory_ref record = gal_embed_at_point(GetGalleyRef(), &at, nullptr, nullptr, false))
        return SVEmbeddedRef(record);
    return SVEmbeddedRef();
}

SVEmbeddedRef SVGalleyText::FindNextEmbeddedRef(int& offset, int kind, std::int64_t styleRefcon) const
{
    std::scoped_lock lock(GetMutex());
    const int size = SVGalleyWrapper::GetTextSize();
    // The offset is both input and output. The search includes the starting offset itself, so a
    // caller who wants the object after a found one must pass the found offset plus one.
    int from = std::clamp(offset, 0, size);
    memory_ref record = nullptr;
    int at = 0;
    style_info format{};
    while (FindObjectStart(from, size, false, record, at, &format)) {
        // An object whose data does not decode (a damaged file's, or one of a format the program
        // only converts) is of no kind the search asks for.
        std::optional<SVEmbeddedRef> decoded;
        // Decoding happens inside the optional so that a failure can be caught for this one object
        // and the search can go on.
        try {
            decoded.emplace(record);
        } catch (const SVException&) {
            // Without this step the loop would find the same undecodable object forever.
            from = at + 1;
            continue;
        }
        SVEmbeddedRef& object = *decoded;
        // A styleRefcon of 0 accepts any format; another value must equal the one in the object's
        // format.
        if (KindMatches(kind, object.GetKind()) &&
            (styleRefcon == 0 || format.embed_style_refcon == styleRefcon)) {
            offset = at;
            return object;
        }
        from = at + 1;
    }
    // A failed search leaves the offset at the text's end, so repeating the call from there ends
    // at once.
    offset = size;
    return SVEmbeddedRef();
}

SVEmbeddedRef SVGalleyText::FindEmbeddedRef(int& offset, int kind) const
{
    return FindNextEmbeddedRef(offset, kind, 0);
}

// ---- visiting ---------------------------------------------------------------------------------

void SVGalleyText::VisitEmbeddedRefs(int direction, const SVGenericRange<int>& range,
                                     const EmbeddedRefVisitor& visitor) const
{
    // The plain visitor cannot stop the walk, so the wrapper answers kVisitorContinue after each
    // object.
    VisitEmbeddedRefsWithStatus(direction, range, [&](SVEmbeddedRef& object, int offset) {
        visitor(object, offset);
        return kVisitorContinue;
    });
}

// Each step looks for the next object afresh, so a visitor that changes the text never makes the
// walk use a record that went away.
void SVGalleyText::VisitEmbeddedRefsWithStatus(int direction, const SVGenericRange<int>& range,
                                               const EmbeddedRefStatusVisitor& visitor) const
{
    // Direction 0 walks forward and 1 walks backward; any other value visits nothing.
    if (direction != 0 && direction != 1)
        return;
    std::scoped_lock lock(GetMutex());
    // The mutex stays held while the visitor runs, so a slow visitor keeps other threads waiting
    // for this text.
    int from = std::clamp(std::min(range.start, range.end), 0, SVGalleyWrapper::GetTextSize());
    int to = std::clamp(std::max(range.start, range.end), 0, SVGalleyWrapper::GetTextSize());
    memory_ref record = nullptr;
    int at = 0;
    while (FindObjectStart(from, to, direction == 1, record, at, nullptr)) {
        SVEmbeddedRef object(record);
        if (visitor(object, at) == kVisitorStop)
            return;
        // A visitor may have shortened the text, so the end is pulled back to the new size. It is
        // not moved out when the text grows.
        to = std::min(to, SVGalleyWrapper::GetTextSize());
        // Going forward the start passes the object just visited, going backward the end drops to
        // it. With objects at 4 and 9, a backward walk finds 9, searches below 9, finds 4, then
        // finds nothing below 4.
        if (direction == 0)
            from = at + 1;
        else
            to = at;
    }
}

// ---- the shared data ----------------------------------------------------------

void SVGalleyText::RegisterEmbeddedData(const gal_embed_rec& record)
{
    // Two uses are recorded, one for this text and one for the process. UnregisterEmbeddedData and
    // ReleaseEmbeddedData end only the text's use, so the process's stays.
    SVEmbeddedData::RegisterUse(GetUUID(), record);
    SVEmbeddedData::RegisterUse(SVEmbeddedData::GetProcessOwner(), record);
}

void SVGalleyText::UnregisterEmbeddedData(const gal_embed_rec& record)
{
    SVEmbeddedData::UnregisterUse(GetUUID(), record);
}

void SVGalleyText::ReleaseEmbeddedData()
{
    SVEmbeddedData::ReleaseOwner(GetUUID());
}

bool SVGalleyText::GetEmbeddedObjectText(memory_ref record, int form, std::u16string& out) const
{
    if (!record)
        return false;
    {
        // Only data-block records can be decoded into an object; others answer false. The lock
        // ends with this scope, before the record is decoded.
        RecordLock locked(record);
        if ((locked->type_flags & gal_embed_type_mask) != gal_embed_data_block)
            return false;
    }
    try {
        // The text is appended to what the caller already has in out. Decoding and conversion
        // finish before the append, so a failure there leaves out unchanged.
        out += StringToGalleyText(SVEmbeddedRef::FromRecord(record)->GetText(form));
    } catch (const std::exception&) {
        // A damaged object reads as its two characters; the text around it stays readable.
        return false;
    }
    return true;
}

void SVGalleyText::DropImages(const DropData& data, int offset)
{
    // A drop without file names, or with a null entry for them, changes nothing.
    const auto found = data.find(sv::pasteboard::kFileNames.GetText());
    if (found == data.end() || !found->second)
        return;
    std::scoped_lock lock(GetMutex());
    int at = std::clamp(offset, 0, GetTextSize());
    for (const std::string& path : sv::images::AcceptableImagePaths(*found->second)) {
        try {
            // Each picture goes in after the one before, so the files keep the order of the list.
            // When one throws, the assignment does not happen and the next picture uses the same
            // offset.
            at = InsertDroppedImage(SVEmbeddedImage{SVFileSpec(path)}, at);
        } catch (const SVException&) {
            // A file that cannot be read is left out; the others still arrive.
        }
    }
}

int SVGalleyText::InsertDroppedImage(const SVEmbeddedImage& image, int offset)
{
    // The size has to be taken before the insertion, because the offset advances by the text's
    // growth. If the text grows from 100 to 102 characters, an offset of 10 becomes 12; if no
    // record was made, it stays 10.
    const int before = GetTextSize();
    return InsertEmbeddedRef(image, SVPositionSpec(offset)) ? offset + GetTextSize() - before : offset;
}

bool SVGalleyText::VisitEmbeddedColumns(memory_ref, int, const ColumnTextVisitor&)
{
    // The visitor is never called here, and the answer is false for every record.
    return false;
}
