/*
 * Turns a file of the older binary format into the text, settings and notes of an SVSPDocument.
 * Read skips the header, then ReadBody lets the text engine pull the body through FileProc while
 * ReadKey queues the data of the custom keys it meets. Once the engine returns, ConvertKey unpacks
 * each queued record and hands it to its conversion, and FinishRead does the work that needs the
 * whole text. The static callbacks share their state through the file-level variables below, which
 * BodyReadScope sets up and clears around one body.
 */
#include "model/legacy/SVFourFileReader.h"

#include "core/kernel/SVException.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVUserLiason.h"
#include "core/services/dialogs/SVWaitCursor.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVIStream.h"
#include "galley/memory/gal_frame.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/base/SVGalleyUtils.h"
#include "model/galleytext/wrapper/SVGalleyWrapper.h"
#include "model/legacy/LegacyConversion.h"
#include "model/legacy/S4PackObjects.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/script/SVRevisionModeSuspendScope.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Installing and removing the handlers both walk this list, so a key added here is covered by
// both. A key also needs an entry in ArrayPrototype and ConvertArray, or a case in ConvertKey;
// 1810 has neither, so its data is queued and then dropped.
constexpr std::array<int16_t, 18> kKeys{1797, 1798, 1799, 1800, 1801, 1802, 1803, 1804, 1805,
                                        1806, 1807, 1808, 1809, 1810, 1811, 1812, 1813, 10000};

// Set only by BodyReadScope. ReadKey ignores data while it is null, and the title page conversion
// gets its document from here.
SVSPDocument* gCurrentDocument = nullptr;
// Set by a key whose data did not hold its objects.
bool gKeyDamaged = false;
// The custom keys met by the engine, in file order, with their data.
std::vector<std::pair<int64_t, std::string>> gPendingKeys;

engine_globals* Globals()
{
    engine_globals* globals = GalleyEngine::GetGlobals();
    if (!globals)
        throw std::logic_error("The text engine has not started.");
    return globals;
}

// The prototype of an array key's elements; null for the single-object keys and the others.
std::unique_ptr<S4PackObject> ArrayPrototype(int64_t key)
{
    switch (key) {
    case 1797: return std::make_unique<S4ParDataObject>();
    case 1798: return std::make_unique<S4Element>();
    case 1799:
    case 1811:
    case 1812: return std::make_unique<S4NameObject>();
    case 1800: return std::make_unique<S4MacroName>();
    case 1801: return std::make_unique<S4NoteMarker>();
    case 1802: return std::make_unique<S4RevisionObject>();
    case 1803: return std::make_unique<S4TitlePageObject>();
    case 1807: return std::make_unique<S4LockedDataObject>();
    case 1813: return std::make_unique<S4DeletionDataObject>();
    case 10000: return std::make_unique<S4DualDialogObject>();
    default: return nullptr;
    }
}

// Takes the array after it has been unpacked in full. Only the elements need the charset word of
// the engine's document.
void ConvertArray(int64_t key, SVSPText& text, const S4PackObjectArray& array, const galley_rec& doc)
{
    using namespace sv::legacy;
    switch (key) {
    case 1797: ConvertParagraphData(text, array); break;
    case 1798: ConvertElements(text, array, doc.charset_word); break;
    case 1799: ConvertCharacterNames(text, array); break;
    case 1800: ConvertMacros(text, array); break;
    case 1801: ConvertNoteMarkers(text, array); break;
    case 1802: ConvertRevisions(text, array); break;
    case 1803:
        // The title page belongs to the document and not to the script text, which is why
        // BodyReadScope must still be alive when the keys are converted.
        if (SVSPDocument* document = SVFourFileReader::GetCurrentDocument())
            ConvertTitlePage(*document, array);
        break;
    case 1807: ConvertLockedPages(text, array); break;
    case 1812: ConvertTransitions(text, array); break;
    case 1813: ConvertDeletions(text, array); break;
    case 10000: ConvertDualDialogues(text, array); break;
    default: break; // 1811: read and dropped
    }
}

template <class T, class Convert>
void ConvertSingle(memory_ref data, SVSPText& text, Convert convert)
{
    T object;
    // Unpacking comes first: if it throws, convert is not reached and the text keeps its settings.
    object.UnpackFromMemory(data);
    convert(text, object);
}

// The handlers and the document being read, for the extent of one body read.
class BodyReadScope {
public:
    explicit BodyReadScope(SVSPDocument& document)
    {
        // The handlers go in before the document is set. Installing throws when the engine has not
        // started, and a constructor that throws gets no destructor call, so nothing may be left
        // set at that point.
        SVFourFileReader::InstallKeyHandlers();
        gCurrentDocument = &document;
        // Cleared here but not in the destructor: ReadBody works out its result from this flag.
        gKeyDamaged = false;
        gPendingKeys.clear();
    }
    ~BodyReadScope()
    {
        gPendingKeys.clear();
        gCurrentDocument = nullptr;
        SVFourFileReader::RemoveKeyHandlers();
    }
    BodyReadScope(const BodyReadScope&) = delete;
    BodyReadScope& operator=(const BodyReadScope&) = delete;
};

// A text update for the extent of the read, ended without drawing.
class UpdateScope {
public:
    explicit UpdateScope(SVGalleyText* text) : mText(text)
    {
        if (mText)
            mText->BeginUpdate();
    }
    ~UpdateScope()
    {
        if (mText)
            mText->EndUpdate(0);
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;

private:
    SVGalleyText* mText;
};

} // namespace

SVSPDocument* SVFourFileReader::GetCurrentDocument() { return gCurrentDocument; }

bool SVFourFileReader::ReadHeader(SVIStream& stream, bool checkSignature)
{
    // A stream shorter than the header is refused before any read, so a tiny file gives false and
    // not a read error.
    if (stream.GetBytesLeft() < kHeaderLength)
        return false;
    int length = 0;
    stream.ReadInt(length);
    if (length != kHeaderLength)
        return false;
    // These values are read only to move the stream on. Three ints and four shorts make 12 + 8 =
    // 20 bytes, so the position ends right after the header, where both the signature check and
    // ReadBody start.
    int value32 = 0;
    short value16 = 0;
    stream.ReadInt(value32);
    stream.ReadShort(value16);
    stream.ReadShort(value16);
    stream.ReadInt(value32);
    stream.ReadShort(value16);
    stream.ReadShort(value16);
    if (!checkSignature)
        return true;
    return gal_verify_file(&stream, &SVFourFileReader::FileProc, stream.GetPosition()) == 0;
}

bool SVFourFileReader::IsLegacyFile(SVIStream& stream)
{
    SVIStream second(stream.GetImp());
    second.Rewind();
    bool answer = false;
    try {
        // A read that throws means the file is not of this format; the exception must not reach a
        // caller that is only probing the file.
        answer = ReadHeader(second, true);
    } catch (const std::exception&) {
        answer = false;
    }
    stream.Rewind();
    return answer;
}

void SVFourFileReader::Read(SVIStream& stream, SVSPDocument& document)
{
    const SVWaitCursor busy;
    // Only the engine's read of the body meets program data the older program wrote; every
    // object the conversion makes after it is in today's form, and is read so.
    const SVGalleyUtils::ReadModeScope freshObjects(false);
    SVIStream second(stream.GetImp());
    second.Rewind();
    // The answer is not used, as the caller has already checked the file; the call is here to
    // bring the second stream to the start of the body.
    ReadHeader(second, false);
    SVScript* script = document.GetScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        throw SVException("The script document has no script to read into.", 0);
    mDamaged = false;
    {
        // Ends before the scene list is built and the notification is posted, so those steps see a
        // text that is no longer in an update.
        const UpdateScope update(text);
        const bool whole = ReadBody(second, document);
        // Runs for a damaged body too, so that the part which was read is finished like a whole
        // document.
        FinishRead(document);
        if (!whole) {
            mDamaged = true;
            if (SVUserLiason* liaison = SVUserLiason::GetExisting())
                liaison->Beep(0);
            ShowAlert(kDamagedMessage, std::string(), 0);
        }
    }
    stream.Rewind();
    // As after every load: a script without tag categories takes the built-in ones.
    if (SVTagManager* tags = script->GetTagManager())
        tags->FinishLoading();
    script->ForceBuildSceneList();
    // The older format keeps no cast lists: the scenes' lists are made from the text now, so the
    // first save writes what every later one does.
    script->RefreshPendingCastLists();
    SVNotificationCenter::GetInstance().PostNotification(SVGalleyDocument::kDocumentHasFinishedOpening, text);
}

bool SVFourFileReader::ReadBody(SVIStream& stream, SVSPDocument& document)
{
    // Lives to the end of the function, past the engine's read, because the conversions below may
    // still ask for the current document.
    const BodyReadScope reading(document);
    SVSPText* text = document.GetScript()->GetText();
    // The engine gets the offset just past the header and passes absolute stream positions back to
    // FileProc, with the stream as its file argument.
    int64_t position = stream.GetPosition();
    int64_t code = 0;
    {
        const SVGalleyUtils::ReadModeScope olderData(true);
        code = gal_read_doc(text->GetGalleyRef(), &position, nullptr, 0, &SVFourFileReader::FileProc, &stream);
    }
    // The keys are converted once the engine has finished the text (also after a failure, when it
    // has repaired what it read): a conversion may lay the text out, which a text in the middle
    // of its read cannot be.
    const std::vector<std::pair<int64_t, std::string>> keys = std::move(gPendingKeys);
    gPendingKeys.clear();
    for (const auto& [key, bytes] : keys)
        ConvertKey(*text, key, bytes);
    // A damaged key makes the result false even when the engine itself reported no error.
    return code == 0 && !gKeyDamaged;
}

// The order matters: note definitions are converted before the embedded notes, and the layout is
// refreshed only after both the notes and the dual dialogues have changed the text.
void SVFourFileReader::FinishRead(SVSPDocument& document)
{
    SVScript* script = document.GetScript();
    SVSPText* text = script->GetText();
    sv::legacy::ConvertScriptNotes(*text);
    if (const std::shared_ptr<SVScriptNoteMgr> notes = text->GetScriptNoteMgr()) {
        // Removing the objects' characters is no revision of the writer's.
        const SVRevisionModeSuspendScope unmarked(script);
        notes->ConvertEmbeddedNotes();
    }
    text->CollapseAllDualDialogues();
    document.RefreshTextLayout();
    // The list is held in a local of its own, so ReplaceElementList is not given the very list it
    // is replacing.
    const SVElementList elements = text->GetElementList();
    text->ReplaceElementList(elements, true);
}

void SVFourFileReader::InstallKeyHandlers()
{
    engine_globals* globals = Globals();
    for (const int16_t key : kKeys)
        gal_set_file_handler(globals, key, &SVFourFileReader::ReadKey, nullptr, &SVFourFileReader::FileProc, nullptr);
}

void SVFourFileReader::RemoveKeyHandlers()
{
    // Unlike Globals, this accepts an engine that is gone: it is called from a destructor, where a
    // throw would end the program.
    engine_globals* globals = GalleyEngine::GetGlobals();
    if (!globals)
        return;
    for (const int16_t key : kKeys)
        gal_remove_file_handler(globals, key);
}

int64_t SVFourFileReader::ReadKey(galley_rec* doc, int64_t key, memory_ref data, int64_t*, void*, int64_t*)
{
    // Only a document whose wrapper is an SVSPText is served; keys met in a text of another kind
    // are answered as handled but not kept.
    auto* text = dynamic_cast<SVSPText*>(SVGalleyWrapper::GetHostWrapper(doc));
    // The bytes are copied into a string, so the queue does not depend on the engine's record
    // after this call.
    if (text && doc && gCurrentDocument)
        gPendingKeys.emplace_back(key, S4RecordBytes(data));
    return 1;
}

void SVFourFileReader::ConvertKey(SVSPText& converted, int64_t key, const std::string& bytes)
{
    SVSPText* text = &converted;
    // The queued bytes become an engine record again, because the unpackers read from a
    // memory_ref; the owner releases it on every way out, also on an exception.
    const gal_owned_ref owned(S4NewRecord(bytes));
    const memory_ref data = owned.get();
    const gal_locked<galley_rec> doc(text->GetGalleyRef());
    using namespace sv::legacy;
    try {
        // A prototype marks an array key. Key 1811 is unpacked as well, so a broken record there
        // still counts as damage although its names are not used.
        if (const std::unique_ptr<S4PackObject> prototype = ArrayPrototype(key)) {
            S4PackObjectArray array;
            array.UnpackArray(data, *prototype);
            ConvertArray(key, *text, array, *doc);
            return;
        }
        switch (key) {
        case 1804: ConvertSingle<S4PageLayout>(data, *text, ConvertPageLayout); break;
        case 1805: ConvertSingle<S4MoreContinued>(data, *text, ConvertMoreContinued); break;
        case 1806: ConvertSingle<S4DocumentPref>(data, *text, ConvertDocumentPrefs); break;
        case 1808: ConvertSingle<S4HeaderText>(data, *text, ConvertHeaderText); break;
        case 1809: ConvertSingle<S4ScrivoraData>(data, *text, ConvertScrivoraData); break;
        default: break;
        }
    } catch (const S4FormatError&) {
        // Only this key is given up; the loop in ReadBody goes on with the next one. Exceptions of
        // other types pass through to the caller of Read.
        gKeyDamaged = true;
    }
}

int64_t SVFourFileReader::FileProc(void* data, int64_t verb, int64_t* position, int64_t* size, void* file)
{
    auto* stream = static_cast<SVIStream*>(file);
    if (verb == gal_file_get_length) {
        *static_cast<int64_t*>(data) = stream->GetSize();
        return 0;
    }
    if (verb != gal_file_transfer && verb != gal_file_transfer_ref)
        return 0;
    // The last test subtracts instead of adding, so a huge size cannot overflow. With a stream of
    // 100 bytes and position 90, a size of 20 is refused because 20 > 10, while 10 is accepted.
    if (*position < 0 || *size < 0 || *position > stream->GetSize() || *size > stream->GetSize() - *position)
        return gal_err_end_of_file;
    if (*position != stream->GetPosition())
        stream->SetPosition(static_cast<int>(*position));
    const int count = static_cast<int>(*size);
    try {
        if (verb == gal_file_transfer_ref) {
            auto* record = static_cast<memory_ref>(data);
            // The record is sized before it is locked, since the pointer taken by the lock must be
            // to the block in its final size.
            gal_set_memory_size(record, *size);
            if (count > 0) {
                const gal_locked<char> bytes(record);
                stream->ReadBytes(bytes.get(), count);
            }
        } else if (count > 0) {
            stream->ReadBytes(data, count);
        }
    } catch (const std::bad_alloc&) {
        return gal_err_out_of_memory;
    } catch (const std::exception&) {
        return gal_err_end_of_file;
    }
    *position += *size;
    return 0;
}

void SVFourFileReader::Register()
{
    SVSPDocument::SetLegacyReader({[](SVIStream& stream) { return SVFourFileReader::IsLegacyFile(stream); },
                                   [](SVIStream& stream, SVSPDocument& document) {
                                       // Each file gets a new reader, so the damage flag does not
                                       // carry over from one read to the next.
                                       SVFourFileReader reader;
                                       reader.Read(stream, document);
                                   }});
}

void SVFourFileReader::Unregister() { SVSPDocument::SetLegacyReader({}); }
