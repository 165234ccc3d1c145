/*
 * Turns a range of text into drag data and drag data back into blocks keyed by type name. Going
 * out, the range is copied as scrap and plain text, each stored under its MIME name, with tags
 * added when there are some. Coming in, one ordered type table drives everything: the first type
 * present decides the drop action, and ReadDropData walks the same table to collect the blocks.
 * IsSound then parses those blocks as a trial, without applying them to the text.
 */
#include "ui/textview/drag/SCTextDragData.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/commands/SVCopyPasteUtils.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/paste/SVItemBoxData.h"
#include "model/tags/SVTagsDataStream.h"
#include "platform/convert/SCImageFiles.h"
#include "platform/display/SCClipboard.h"

#include <QUrl>

#include <exception>
#include <mutex>
#include <string>

namespace {

constexpr int kCopyFlags = 1;

void PutBlock(QMimeData& data, const SVFourCharCode& type, const SVMemObject& block)
{
    data.setData(SCClipboard::ToMimeType(type), SCClipboard::ToByteArray(block));
}

bool HasType(const QMimeData& data, const SVFourCharCode& type)
{
    // File names have no MIME name of their own here: URLs of any kind count, and whether one is a
    // local image is decided later by HasImageFile.
    if (type == sv::pasteboard::kFileNames)
        return data.hasUrls();
    // Other programs often name plain text without its character set.
    if (type == sv::pasteboard::kPlainText && data.hasFormat(QStringLiteral("text/plain")))
        return true;
    return data.hasFormat(SCClipboard::ToMimeType(type));
}

bool HasImageFile(const QMimeData& data)
{
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && sv::platform::IsImageFile(url.toLocalFile()))
            return true;
    return false;
}

} // namespace

const std::vector<const SVFourCharCode*>& sv::textdrag::ProviderTypes()
{
    static const std::vector<const SVFourCharCode*> types{&sv::pasteboard::kScrap, &sv::pasteboard::kPlainText,
                                                          &sv::pasteboard::kScrapTags};
    return types;
}

const std::vector<const SVFourCharCode*>& sv::textdrag::DestinationTypes()
{
    // The order carries meaning: FirstDestinationType returns the first match, and ReadDropData
    // must meet the file names before the plain text to leave that text out. Entries must be the
    // addresses of the shared constants, because callers compare the pointers and not the codes.
    static const std::vector<const SVFourCharCode*> types{&sv::pasteboard::kFileNames, &sv::pasteboard::kItemBox,
                                                          &sv::pasteboard::kScrap, &sv::pasteboard::kPlainText,
                                                          &sv::pasteboard::kScrapTags};
    return types;
}

std::unique_ptr<SCTextDragMimeData> sv::textdrag::MakeMimeData(SVGalleyText& text, const SVGenericRange<int>& range,
                                                              QWidget* source)
{
    const SVRangeSpec spec(range.start, range.end);
    std::unique_ptr<SVGalleyScrapText> scrap;
    std::string plain;
    {
        // One lock spans both copies, so the scrap and the plain text show the same state of the
        // text.
        std::scoped_lock lock(text.GetMutex());
        text.CopyRangeToScrap(scrap, spec, kCopyFlags);
        plain = text.GetText(spec, 0, 0, 0, 0);
    }
    if (!scrap || !scrap->GetText())
        return nullptr;
    // Set before the scrap is written below, so that it is in place when the block is made.
    scrap->SetSource(&text, range);
    auto data = std::make_unique<SCTextDragMimeData>(source);
    SVMemObject block(256);
    {
        // The inner scope ends the stream before the block is read.
        SVOStream out(block);
        out.WriteObject(*scrap);
    }
    PutBlock(*data, sv::pasteboard::kScrap, block);
    SVMemObject text8(static_cast<int>(plain.size()), 256);
    text8.Write(plain.data(), static_cast<int>(plain.size()));
    PutBlock(*data, sv::pasteboard::kPlainText, text8);
    // Qt's own text entry, for programs that look for text/plain.
    data->setText(QString::fromStdString(plain));
    if (const std::unique_ptr<SVMemObject> tags = SVCopyPasteUtils::GetTagsData(spec, &text);
        tags && tags->GetSize() > 0)
        PutBlock(*data, sv::pasteboard::kScrapTags, *tags);
    return data;
}

bool sv::textdrag::HasDestinationType(const QMimeData& data)
{
    return FirstDestinationType(data) != nullptr;
}

const SVFourCharCode* sv::textdrag::FirstDestinationType(const QMimeData& data)
{
    for (const SVFourCharCode* type : DestinationTypes())
        if (HasType(data, *type))
            return type;
    return nullptr;
}

Qt::DropAction sv::textdrag::OperationFor(const QMimeData& data, bool sameText)
{
    const SVFourCharCode* type = FirstDestinationType(data);
    if (!type)
        return Qt::IgnoreAction;
    // File names win over whatever else the drop holds: a local image dropped together with text
    // gives a link, even on the text the drag came from, and files without an image are ignored
    // although text lies beside them.
    if (type == &sv::pasteboard::kFileNames)
        return HasImageFile(data) ? Qt::LinkAction : Qt::IgnoreAction;
    return sameText ? Qt::MoveAction : Qt::CopyAction;
}

SVTextInterface::DropData sv::textdrag::ReadDropData(const QMimeData& data)
{
    SVTextInterface::DropData read;
    bool images = false;
    // A drop of an image file with its name as plain text yields only the file names; a scrap in
    // the same drop would still be taken. The flag is set only once the file names gave a block
    // with data, so when they gave none the plain text is kept.
    for (const SVFourCharCode* type : DestinationTypes()) {
        // Image files dropped with their names as text are linked, not typed in.
        if (images && type == &sv::pasteboard::kPlainText)
            continue;
        std::unique_ptr<SVMemObject> block = SCClipboard::ReadData(*type, data);
        if (!block || block->GetSize() <= 0)
            continue;
        images = images || type == &sv::pasteboard::kFileNames;
        read.emplace(type->GetText(), std::move(block));
    }
    return read;
}

bool sv::textdrag::IsSound(const SVTextInterface::DropData& data, const SVGalleyText& text)
{
    // A type that is absent or has a null block passes. The readers report damaged bytes by
    // throwing, and any std::exception is logged and refuses the whole drop, not just the one
    // block.
    try {
        if (const auto found = data.find(sv::pasteboard::kScrap.GetText()); found != data.end() && found->second) {
            const std::unique_ptr<SVGalleyScrapText> scrap = text.ReadScrap(*found->second);
            if (!scrap || !scrap->GetText())
                return false;
        }
        if (const auto found = data.find(sv::pasteboard::kScrapTags.GetText()); found != data.end() && found->second) {
            SVTagsDataStream tags(nullptr);
            // Reading moves a block's position, so the trial runs on a rewound copy and leaves the
            // caller's block as it was.
            SVMemObject copy(*found->second);
            copy.SetPosition(0);
            SVIStream in(copy);
            in.ReadObject(tags);
        }
        if (const auto found = data.find(sv::pasteboard::kItemBox.GetText()); found != data.end() && found->second)
            (void)SVItemBoxData::Read(*found->second);
    } catch (const std::exception& error) {
        SVErrorHandler().LogError("Drop", error.what());
        return false;
    }
    return true;
}
