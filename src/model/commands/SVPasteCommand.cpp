/*
 * Pastes the clipboard into a text in the richest form that the text takes and the clipboard
 * holds. Execute walks the types in a fixed order, and plain or rich text is turned into a scrap
 * where a converter is at hand, so that several routes meet in PasteScrapBlock. That function
 * needs its order: read the scrap, bring in the images, read the tags, paste, then attach the tags
 * to the pasted range. The script version puts whole scenes first and otherwise falls back on the
 * general command.
 */
#include "model/commands/SVPasteCommand.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/kernel/SVUUID.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/commands/SVInsertImageCommand.h"
#include "model/galleytext/embeds/ImageFileCheck.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVEmbeddedImageToText.h"
#include "model/scrap/SVSceneCopyScrap.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagsDataStream.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// Undo steps of the paste commands, and the action the script's undo delegate is told before
// tags arrive.
constexpr int kPasteStep = 4;
constexpr int kScenePasteStep = 1005;
constexpr int kTagsArrive = 1088;
constexpr int kPasteBlockGrowth = 256;

// Null for a text that is not a script text, and also when its owner is null or of another type,
// so callers need a single test.
SVScript* ScriptOf(SVGalleyText* text)
{
    auto* scriptText = dynamic_cast<SVSPText*>(text);
    return scriptText ? dynamic_cast<SVScript*>(scriptText->GetScript()) : nullptr;
}

std::string BytesOf(const SVMemObject& block)
{
    // The size is given explicitly, so zero bytes inside the block don't cut the string short.
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// Reads the scrap the block holds, as the text makes scraps; throws "Corrupted file" for a block
// that holds no whole scrap, before anything changes.
std::unique_ptr<SVGalleyScrapText> ReadScrap(SVGalleyText& text, const SVMemObject& block)
{
    // Two kinds of failure: a null scrap is returned and the caller quietly stops, while a scrap
    // without a text throws.
    std::unique_ptr<SVGalleyScrapText> scrap = text.ReadScrap(block);
    if (scrap && !scrap->GetText())
        sv::ThrowCorruptedFile();
    return scrap;
}

// Points the scrap text's pictures at the UUIDs their images were given in place of taken ones.
void RenameImages(SVGalleyText& text, const std::map<SVUUID, SVUUID>& renamed)
{
    std::scoped_lock lock(text.GetMutex());
    text.VisitEmbeddedRefs(0, {0, text.GetTextSize(), false}, [&](SVEmbeddedRef& object, int) {
        if (object.GetKind() != kEmbeddedImage)
            return;
        SVEmbeddedImage image(object.GetRecord());
        // Pictures whose id was not replaced are left untouched. With A mapped to B, a picture
        // pointing at A is rewritten to B, and one pointing at C stays.
        const auto found = renamed.find(image.GetDataId());
        if (found == renamed.end())
            return;
        image.SetDataId(found->second);
        image.WriteToRecord();
    });
}

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

namespace {

// The types every text takes.
const std::array<const SVFourCharCode*, 4>& EveryTextTypes()
{
    static const std::array<const SVFourCharCode*, 4> types = {
        &sv::pasteboard::kScrap, &sv::pasteboard::kScrapEmbedded, &sv::pasteboard::kPlainText,
        &sv::pasteboard::kFileNames};
    return types;
}

} // namespace

// The text's own list is asked first, so a type named there is taken even where the later rules
// would refuse it.
bool SVPasteCommand::Accepts(const SVGalleyText& text, const SVFourCharCode& type)
{
    const std::list<std::string> own = text.GetList();
    if (std::find(own.begin(), own.end(), type.GetText()) != own.end())
        return true;
    // Rich text is decided here for good: it goes to a text with an empty list of its own that is
    // neither a script text nor an SVRTText.
    if (type == sv::pasteboard::kRichText)
        return own.empty() && !dynamic_cast<const SVSPText*>(&text) && !dynamic_cast<const SVRTText*>(&text);
    const auto& everyText = EveryTextTypes();
    return std::any_of(everyText.begin(), everyText.end(), [&](const SVFourCharCode* known) { return *known == type; });
}

// The text's own types keep their order at the front, and the others follow without duplicates. A
// text listing just plain text gets plain text, scrap, embedded scrap and file names, but no rich
// text, since its own list is not empty.
std::list<std::string> SVPasteCommand::AcceptedTypes(const SVGalleyText& text)
{
    std::list<std::string> types = text.GetList();
    for (const SVFourCharCode* known : EveryTextTypes())
        if (std::find(types.begin(), types.end(), known->GetText()) == types.end())
            types.push_back(known->GetText());
    if (Accepts(text, sv::pasteboard::kRichText) &&
        std::find(types.begin(), types.end(), sv::pasteboard::kRichText.GetText()) == types.end())
        types.push_back(sv::pasteboard::kRichText.GetText());
    return types;
}

// The null test comes first because Accepts needs a text to ask.
bool SVPasteCommand::Takes(const SVFourCharCode& type) const
{
    return mText && Accepts(*mText, type) && SVClipboard::HasData(type);
}

// Looks at the clipboard and not at the target, so the command can be enabled although the text
// takes none of the types found.
bool SVPasteCommand::Update(SVCommandUIObject& uiObject)
{
    const bool listItems = static_cast<bool>(SVClipboardConversions::Get().listItemPaste)
                           && SVClipboard::HasData(sv::pasteboard::kItemBox);
    uiObject.SetEnabled(SVClipboard::HasData(sv::pasteboard::kPlainText) || SVClipboard::HasData(sv::pasteboard::kScrap)
                        || SVClipboard::HasData(sv::pasteboard::kRichText)
                        || SVClipboard::HasData(sv::pasteboard::kFileNames) || listItems);
    return true;
}

// The first matching type ends the search, even when its data turns out to be null. Rich text is
// the exception: null or empty data falls through to plain text.
bool SVPasteCommand::Execute()
{
    if (!mText)
        return true;
    // Declared before the undo scope and so destroyed after it: the step is closed while the text
    // is still locked.
    std::scoped_lock lock(mText->GetMutex());
    SVUndoRecordingScope step(mText, kPasteStep);
    if (Takes(sv::pasteboard::kScrap)) {
        PasteScrap();
        return true;
    }
    // Without a converter for list items the branch is skipped, and the later types get their
    // turn.
    if (SVClipboardConversions::Get().listItemPaste && Takes(sv::pasteboard::kItemBox)) {
        if (const std::unique_ptr<SVMemObject> items = SVClipboard::GetData(sv::pasteboard::kItemBox))
            PasteListItems(*items, sv::textinterface::range::SELECTION);
        return true;
    }
    if (Takes(sv::pasteboard::kScrivoraText)) {
        if (const std::unique_ptr<SVMemObject> data = SVClipboard::GetData(sv::pasteboard::kScrivoraText))
            PastePlainText(*data);
        return true;
    }
    if (Takes(sv::pasteboard::kFileNames)) {
        if (const std::unique_ptr<SVMemObject> names = SVClipboard::GetData(sv::pasteboard::kFileNames))
            PasteImageFiles(*names);
        return true;
    }
    if (Takes(sv::pasteboard::kRichText)) {
        const std::unique_ptr<SVMemObject> data = SVClipboard::GetData(sv::pasteboard::kRichText);
        if (data && data->GetSize() > 0) {
            PasteRichText(*data);
            return true;
        }
    }
    if (Takes(sv::pasteboard::kPlainText)) {
        if (const std::unique_ptr<SVMemObject> data = SVClipboard::GetData(sv::pasteboard::kPlainText))
            PastePlainText(*data);
    }
    return true;
}

void SVPasteCommand::PasteScrap()
{
    const std::unique_ptr<SVMemObject> block = SVClipboard::GetData(sv::pasteboard::kScrap);
    if (block)
        PasteScrapBlock(*block);
}

// Takes the block as a parameter because scraps made from plain or rich text arrive here as well
// as those copied directly.
void SVPasteCommand::PasteScrapBlock(const SVMemObject& block)
{
    // The scrap is read first: damaged bytes change nothing.
    std::unique_ptr<SVGalleyScrapText> scrap = ReadScrap(*mText, block);
    if (!scrap)
        return;

    // The images come before the scrap, so that its pictures find them. An image whose UUID
    // holds other data here arrives under a new one.
    std::map<SVUUID, SVUUID> renamed;
    if (const std::unique_ptr<SVMemObject> images = SVClipboard::GetData(sv::pasteboard::kScrapEmbedded)) {
        std::vector<SVEmbeddedImageToText> records;
        SVIStream stream(*images);
        // The records are read to the end before the first is used, so the map is built from a
        // complete list.
        while (stream.CanRead()) {
            SVEmbeddedImageToText record;
            stream.ReadObject(record);
            records.push_back(std::move(record));
        }
        // The id in the stream is compared with the one the image has now. Read as A and held as B
        // gives the entry A to B; equal ids give no entry.
        for (SVEmbeddedImageToText& record : records) {
            const SVEmbeddedImage* image = record.GetImage();
            if (image && image->GetDataId() != record.GetReadID())
                renamed.emplace(record.GetReadID(), image->GetDataId());
        }
        // Pasted pictures would not be seen in a text that hides images, so showing them is
        // switched on when at least one record came along.
        if (!records.empty() && !mText->AreImagesShown())
            mText->SetAttribute0x4000000(true);
    }

    // The tags are read before the paste but can be attached only after it, when the pasted range
    // is known, so they have to outlive the steps between.
    std::optional<SVTagsDataStream> tags;
    SVScript* script = ScriptOf(mText);
    if (script && script->GetTagManager() && Takes(sv::pasteboard::kScrapTags)) {
        if (const std::unique_ptr<SVMemObject> data = SVClipboard::GetData(sv::pasteboard::kScrapTags)) {
            // The undo delegate must hear of the tags before ReadObject reads them with the
            // script's tag manager.
            script->NotifyUndoDelegate(kTagsArrive, 0);
            tags.emplace(script->GetTagManager());
            SVIStream stream(*data);
            stream.ReadObject(*tags);
        }
    }

    SVGenericRange<int> pasted;
    // With no id replaced, the block is pasted just as it came; otherwise the altered scrap has to
    // be written out again, as the original bytes still name the old ids.
    if (renamed.empty()) {
        pasted = mText->ScrapMemoryPaste(block, sv::textinterface::range::SELECTION);
    } else {
        RenameImages(*scrap->GetText(), renamed);
        SVMemObject rewritten(0, kPasteBlockGrowth);
        {
            // The inner block ends the stream before its target is read.
            SVOStream out(rewritten);
            out.WriteObject(*scrap);
        }
        // Writing moved the position on, and the paste has to start from the first byte.
        rewritten.SetPosition(0);
        pasted = mText->ScrapMemoryPaste(rewritten, sv::textinterface::range::SELECTION);
    }
    // A start of 0x7fffffff means nothing was pasted, so there is no range to put the tags on.
    if (tags && pasted.start != 0x7fffffff)
        tags->PostRead(pasted, mText);
}

void SVPasteCommand::PasteListItems(const SVMemObject& items, const SVRangeSpec& range)
{
    if (const auto& paste = SVClipboardConversions::Get().listItemPaste)
        paste(*mText, items, range);
}

void SVPasteCommand::PastePlainText(const SVMemObject& data)
{
    const std::string text = BytesOf(data);
    // Text on a single line needs no paragraphs made of it and goes straight in as a string.
    if (HasLineBreak(text)) {
        if (const auto& toScrap = SVClipboardConversions::Get().plainTextToScrap) {
            // The clipboard is emptied and given just this text again, so that a scrap found after
            // the conversion is the converter's and not an older one. The data stays valid
            // meanwhile because the caller owns its block.
            SVClipboard::Clear();
            SVClipboard::PutData(sv::pasteboard::kPlainText, data);
            if (toScrap(0)) {
                if (const std::unique_ptr<SVMemObject> block = SVClipboard::GetData(sv::pasteboard::kScrap)) {
                    PasteScrapBlock(*block);
                    return;
                }
            }
        }
    }
    InsertString(text);
}

void SVPasteCommand::PasteImageFiles(const SVMemObject& names)
{
    std::shared_ptr<SVGalleyText> text;
    try {
        // The image command holds its text weakly, which takes a text that is already owned by a
        // shared pointer; shared_from_this throws for one that is not.
        text = mText->shared_from_this();
    } catch (const std::bad_weak_ptr&) {
        return; // a text no shared pointer holds takes no files
    }
    // Each path gets a command of its own, working at the selection the one before left behind. A
    // file that can't be inserted is passed over, and the rest still follow.
    for (const std::string& path : sv::images::AcceptableImagePaths(names))
        SVInsertImageCommand(text, SVFileSpec(path)).Execute();
}

void SVPasteCommand::PasteRichText(const SVMemObject& data)
{
    std::string text = BytesOf(data);
    // The marker may stand anywhere in the data. Data without it is treated as plain characters
    // and inserted unconverted.
    const bool marked = text.find("\\rtf") != std::string::npos;
    if (marked) {
        const SVClipboardConversions::Conversions& conversions = SVClipboardConversions::Get();
        // The converted scrap is pasted at once, one level deep, and only into a text that takes
        // scraps.
        if (conversions.richTextToScrap && Accepts(*mText, sv::pasteboard::kScrap) && conversions.richTextToScrap(0)) {
            if (const std::unique_ptr<SVMemObject> block = SVClipboard::GetData(sv::pasteboard::kScrap)) {
                PasteScrapBlock(*block);
                return;
            }
        }
        // Reached when no scrap could be pasted: the formatting is given up and the words are
        // kept.
        if (conversions.richTextToPlainText)
            text = conversions.richTextToPlainText(0);
    }
    InsertString(text);
}

void SVPasteCommand::InsertString(const std::string& text)
{
    // An empty string is dropped here, so that it doesn't replace the selection with nothing.
    if (!text.empty())
        mText->InsertString(text, sv::textinterface::range::SELECTION);
}

// The snapshot is taken before either route starts and dropped when the command ends, also if a
// damaged scrap throws on the way.
bool SVScriptPasteCommand::Execute()
{
    auto* text = dynamic_cast<SVSPText*>(mText);
    if (!text)
        return SVPasteCommand::Execute();
    // The paste context lives for the command.
    struct PasteContext {
        SVSPText& text;
        explicit PasteContext(SVSPText& t) : text(t) { text.TakePasteSnapshot(); }
        ~PasteContext() { text.DropPasteSnapshot(); }
        // A copy would drop the snapshot twice.
        PasteContext(const PasteContext&) = delete;
        PasteContext& operator=(const PasteContext&) = delete;
    } context(*text);
    auto* script = dynamic_cast<SVScript*>(text->GetScript());
    // Scenes win over the other types on the clipboard, which are not looked at once this branch
    // is taken.
    if (script && SVClipboard::HasData(sv::pasteboard::kSceneScrap)) {
        SVSceneCopyScrap scenes;
        scenes.GetFromClipboard(0);
        // Recorded on the script and not on the text. This branch returns before the general
        // command opens its own step, so the two don't nest.
        SVUndoRecordingScope step(script, kScenePasteStep);
        // A negative index, for a position in no scene, becomes 0, so -1 gives 0 while 3 stays 3.
        const int index = std::max(0, script->GetSceneIndexAt(text->GetSelectionRange().start));
        scenes.PasteInto(*script, index);
        return true;
    }
    return SVPasteCommand::Execute();
}
