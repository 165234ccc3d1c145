/*
 * Creates or adopts one engine document, carries it through streams, keeps its paragraph
 * identities and answers range questions through the engine's finders. Writing and reading pass
 * the same stages in the same order, so a derived text's extra data begins exactly where the
 * engine's bytes end; copying is a write into memory followed by a read. Engine offsets are 64-bit
 * and are clamped to int on the way out, while engine error codes become exceptions.
 */
#include "model/galleytext/wrapper/SVGalleyWrapper.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/container/gal_write_doc_whole.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/base/SVGalleyStreamFileProc.h"
#include "model/galleytext/wrapper/SVEngineReadHooks.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

constexpr SVGenericRange<int> kUnresolved{kUnresolvedRangeStart, 0, false};

// Clamps instead of wrapping: 3000000000 becomes 2147483647, not a negative offset.
int ToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// The engine reads blocks until its input ends or the end block comes; a stream cut at a block
// boundary would read as whole. Reading through this notes whether the last block header read was
// the end block's (key -2).
struct EndBlockWatch {
    SVIStream* stream;
    bool sawEndBlock = false;
};

constexpr int64_t kBlockHeaderLength = 20;

int64_t WatchedRead(void* buffer, int64_t verb, int64_t* position, int64_t* length, void* file)
{
    // The engine hands back the file pointer it was given, here the watch; the stream procedure
    // gets the stream inside it.
    auto* watch = static_cast<EndBlockWatch*>(file);
    const int64_t code = SVGalleyStreamFileProc::Read(buffer, verb, position, length, watch->stream);
    // The key stands first in a header as hexadecimal digits, and -2 in 16 bits is FFFE. Each
    // later header overwrites the note, so the last one decides.
    if (code == 0 && verb == gal_file_transfer && *length == kBlockHeaderLength)
        watch->sawEndBlock = std::memcmp(buffer, "FFFE", 4) == 0;
    return code;
}

void ThrowOnEngineError(int64_t code)
{
    if (code != 0)
        throw SVFileException(static_cast<int>(code));
}

} // namespace

SVGalleyWrapper::SVGalleyWrapper()
{
    engine_globals* globals = GalleyEngine::GetGlobals();
    if (!globals)
        throw std::logic_error("The text engine is not started");
    mDoc = gal_new_default(globals);
    if (!mDoc)
        throw std::bad_alloc();
    // Set only once the document exists. A constructor that throws never reaches the destructor,
    // so the throws above leave nothing to dispose of.
    mOwned = true;
    // Tab stops are places across the page, as indents are: counted from the page area's left
    // edge, wherever the view puts the page.
    gal_set_tab_base(mDoc, -1);
    gal_locked<galley_rec>(mDoc)->host_object = this;
}

SVGalleyWrapper::SVGalleyWrapper(memory_ref existing) : mDoc(existing)
{
    if (!mDoc)
        throw std::invalid_argument("No engine document");
}

SVGalleyWrapper::~SVGalleyWrapper()
{
    if (mOwned) {
        // Cleared first, so that a procedure run during disposal gets null from GetHostWrapper and
        // not an object whose derived part is already destroyed.
        gal_locked<galley_rec>(mDoc)->host_object = nullptr;
        gal_dispose(mDoc);
    }
}

SVGalleyWrapper* SVGalleyWrapper::GetHostWrapper(const galley_rec* doc)
{
    return doc ? static_cast<SVGalleyWrapper*>(doc->host_object) : nullptr;
}

SVGalleyWrapper* SVGalleyWrapper::GetHostWrapper(memory_ref doc)
{
    if (!doc)
        return nullptr;
    return GetHostWrapper(gal_locked<galley_rec>(doc).get());
}

int SVGalleyWrapper::GetTextSize() const { return ToInt(gal_text_size(mDoc)); }

// The text size itself is a valid offset, the caret after the last character: in a text of 10
// units, 10 is asked and 11 is unresolved.
template <class Find>
SVGenericRange<int> SVGalleyWrapper::BoundsAt(int offset, Find&& find) const
{
    // The engine reads -1 as the selection: callers' negative offsets never reach it.
    if (offset < 0 || offset > GetTextSize())
        return kUnresolved;
    int64_t start = 0;
    int64_t end = 0;
    find(offset, &start, &end);
    return {ToInt(start), ToInt(end), false};
}

// ---- Stream form ----------------------------------------------------------------------------

void SVGalleyWrapper::Write(SVOStream& stream) const
{
    WillWrite(stream);
    int64_t position = stream.GetPosition();
    // The engine's blocks reach the stream in one write; a failure keeps what was written before it.
    // The gathering procedure takes each write whole or answers its failure.
    SVGalleyStreamFileProc::Gathered gathered(stream);
    void* file = &gathered;
    const gal_file_proc write = SVGalleyStreamFileProc::Gathered::GatheredWrite;
    const auto written = [&](int64_t code) {
        // Flushes even after an engine error, to keep what was gathered before it; the engine's
        // code then takes precedence over the flush's.
        const int64_t flushed = gathered.Flush();
        ThrowOnEngineError(code ? code : flushed);
    };
    // With a nonzero code the call to written throws, so the later steps are skipped. The last
    // step calls it whatever its code, since that flush delivers the bytes of a successful write.
    if (const int64_t code = gal_write_doc_whole(mDoc, &position, nullptr, 0, write, file, 0))
        written(code);
    if (const int64_t code = gal_save_doc_parts(mDoc, write, write, &position, file))
        written(code);
    written(gal_write_doc_data_whole(mDoc, &position, write, file));
    // The engine steps advance only the local position, so the stream is moved there before the
    // extra data is written.
    stream.SetPosition(ToInt(position));
    WriteExtraData(stream);
    DidWrite(stream);
}

void SVGalleyWrapper::Read(SVIStream& stream)
{
    WillRead(stream);
    int64_t position = stream.GetPosition();
    EndBlockWatch watch{&stream};
    ThrowOnEngineError(gal_read_doc(mDoc, &position, nullptr, 0, WatchedRead, &watch));
    // Input cut between two blocks gives no engine error, so it is caught here, before the extra
    // data is read from the wrong place.
    if (!watch.sawEndBlock)
        throw SVFileException(static_cast<int>(gal_err_end_of_file));
    stream.SetPosition(ToInt(position));
    // What follows the engine data was written on the platform the text came from.
    stream.SetLegacyEncoding(SVEngineReadHooks::LegacyEncoding());
    // Must follow the engine read, whose hooks settle the legacy encoding. That setting is shared
    // by all texts, so another engine read in between could change it.
    ReadExtraData(stream);
    DidRead(stream);
}

void SVGalleyWrapper::WillWrite(SVOStream&) const {}
void SVGalleyWrapper::DidWrite(SVOStream&) const {}
void SVGalleyWrapper::WriteExtraData(SVOStream&) const {}
void SVGalleyWrapper::WillRead(SVIStream&) {}
void SVGalleyWrapper::DidRead(SVIStream&) {}
void SVGalleyWrapper::ReadExtraData(SVIStream&) {}

void SVGalleyWrapper::CopyFrom(const SVGalleyWrapper& other)
{
    // Two wrappers can share one document, so the references are compared as well as the objects.
    if (&other == this || other.mDoc == mDoc)
        return;
    SVMemObject bytes(0, 1024);
    {
        // The scope ends the output stream before the input stream opens on the same bytes.
        SVOStream out(bytes);
        other.Write(out);
    }
    SVIStream in(bytes);
    // The source's write hooks produced the extra data and this object's read hooks take it, so
    // both must agree on its form.
    Read(in);
}

// ---- Paragraph identities -------------------------------------------------------------------

void SVGalleyWrapper::RegisterParagraphID(const SVUUID& id)
{
    // The set keeps no count: an identity registered twice is gone after one unregistering.
    if (!id.is_nil())
        mParagraphIDs.Insert(id);
}

void SVGalleyWrapper::UnregisterParagraphID(const SVUUID& id)
{
    if (!id.is_nil())
        mParagraphIDs.Erase(id);
}

bool SVGalleyWrapper::IsParagraphIDRegistered(const SVUUID& id) const
{
    return mParagraphIDs.Contains(id);
}

void SVGalleyWrapper::ReserveParagraphIDs(std::size_t more)
{
    // The set expects a total, not an increase: with 30 held and 10 more to come, it is asked for
    // 40.
    if (more > 0)
        mParagraphIDs.Reserve(mParagraphIDs.Size() + more);
}

void SVGalleyWrapper::AssignUniqueParagraphID(par_info& par)
{
    SVUUID id = SVUUID::Generate();
    while (id.is_nil() || mParagraphIDs.Contains(id))
        id = SVUUID::Generate();
    // Overwrites the format's former identity without unregistering it.
    SetParagraphID(par, id);
    mParagraphIDs.Insert(id);
}

SVUUID SVGalleyWrapper::GetParagraphID(const par_info& par)
{
    static_assert(sizeof(par.par_values8) == 16);
    boost::uuids::uuid bytes;
    std::memcpy(bytes.data, par.par_values8, sizeof(bytes.data));
    return SVUUID(bytes);
}

void SVGalleyWrapper::SetParagraphID(par_info& par, const SVUUID& id)
{
    // Copies the full field; the assertion in GetParagraphID ensures that it has the 16 bytes of
    // an identity. The registered set is not touched.
    std::memcpy(par.par_values8, id.data, sizeof(par.par_values8));
}

// ---- Range-spec answers ---------------------------------------------------------------------

SVGenericRange<int> SVGalleyWrapper::ImpGetParagraphRange(int offset) const
{
    return BoundsAt(offset, [this](int64_t at, int64_t* start, int64_t* end) {
        gal_find_par_bounds(mDoc, at, start, end);
    });
}

// The set holds identities without their places, so no range can be given here.
SVGenericRange<int> SVGalleyWrapper::ImpGetParagraphRange(const SVUUID&) const { return kUnresolved; }

SVGenericRange<int> SVGalleyWrapper::ImpGetWordRange(int offset) const
{
    return BoundsAt(offset, [this](int64_t at, int64_t* start, int64_t* end) {
        gal_find_word(mDoc, at, start, end, false, false);
    });
}

SVGenericRange<int> SVGalleyWrapper::ImpGetLineRange(int offset) const
{
    return BoundsAt(offset, [this](int64_t at, int64_t* start, int64_t* end) {
        gal_char_info_at(mDoc, at, start, end);
    });
}

const GalleyPageTable& SVGalleyWrapper::GetPageTable() const
{
    mPages.Update(mDoc);
    return mPages;
}

// Every laid-out line carries the repetition of the page area it lies in, which is its page.
SVGenericRange<int> SVGalleyWrapper::ImpGetPageRange(int page) const
{
    if (page < 0)
        return kUnresolved;
    const int64_t size = gal_locked<galley_rec>(mDoc)->text_size;
    int64_t start = 0;
    int64_t end = 0;
    if (!GetPageTable().Range(page, size, &start, &end))
        return kUnresolved;
    // The flag tells that the page reaches the end of the text: with 500 units and a last page
    // starting at 420, the answer is 420 to 500 and true.
    return {ToInt(start), ToInt(end), end == size};
}

SVGenericRange<int> SVGalleyWrapper::ImpGetSelectionRange() const
{
    int64_t start = 0;
    int64_t end = 0;
    int64_t pastEnd = 0;
    gal_get_selection(mDoc, &start, &end, &pastEnd, nullptr);
    return {ToInt(start), ToInt(end), pastEnd != 0};
}

SVGenericRange<int> SVGalleyWrapper::ImpGetDocumentRange() const { return {0, GetTextSize(), false}; }

int SVGalleyWrapper::ImpGetPosition(const SVPositionSpec& position) const { return position.Resolve(this); }

int SVGalleyWrapper::ImpGetOffsetAtPoint(const SVGenericPoint<int>& point) const
{
    // The engine's point takes the vertical coordinate first.
    const co_ordinate at{point.y, point.x};
    return ToInt(gal_offset_at_point(mDoc, &at, nullptr));
}

int SVGalleyWrapper::ImpGetAnchor() const { return ToInt(gal_locked<galley_rec>(mDoc)->anchor); }

SVGenericRange<int> SVGalleyWrapper::ImpGetVisibleRange() const
{
    rectangle bounds{};
    // The visible area may be any shape; its bounding rectangle is what gets resolved to a range.
    gal_shape_bounds(gal_get_visible_area(mDoc), &bounds);
    return GetRange(SVRectangleRangeSpec(GalleyRectToRect(bounds)));
}

char16_t SVGalleyWrapper::ImpGetCharacter(int offset) const
{
    // Unlike the range questions, this refuses the text size itself, where no character stands.
    if (offset < 0 || offset >= GetTextSize())
        return 0;
    memory_ref text = nullptr;
    int64_t remaining = 0;
    const char16_t* at = gal_get_text_ptr(mDoc, offset, &text, &remaining);
    // The unit is copied before the unlock below, because the pointer leads into the locked text.
    const char16_t unit = at && remaining > 0 ? *at : 0;
    if (text)
        gal_unlock_memory(text);
    return unit;
}
