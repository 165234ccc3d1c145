/*
 * Moves blocks of bytes between the program and two boards, the system clipboard and a drag board
 * held in a QMimeData of its own. Writing and reading both name a type through ToMimeType, so what
 * PutData stores is found again by ReadData. GetData first picks the board's data and then looks
 * up the type in it. A null block means that nothing was found, while an empty block can come from
 * a type that is present.
 */
#include "platform/display/SCClipboard.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "platform/convert/SCImageFiles.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace {

const QString kPlainTextUTF8 = QStringLiteral("text/plain;charset=utf-8");
const QString kPlainText = QStringLiteral("text/plain");

bool IsPlainText(const SVFourCharCode& type) { return type == sv::pasteboard::kPlainText; }

QClipboard* SystemClipboard() { return QGuiApplication::clipboard(); }

} // namespace

SCClipboard::SCClipboard() : mDragData(std::make_unique<QMimeData>()) {}

SCClipboard::~SCClipboard() = default;

QByteArray SCClipboard::ToByteArray(const SVMemObject& block) {
    // Needed for more than speed: given a negative size, QByteArray would look for a terminating
    // zero byte instead.
    if (block.GetSize() <= 0)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(block.GetData()), block.GetSize());
}

std::unique_ptr<SVMemObject> SCClipboard::ToMemObject(const QByteArray& bytes) {
    const int size = static_cast<int>(bytes.size());
    auto block = std::make_unique<SVMemObject>(size, 256);
    block->Write(bytes.constData(), size);
    // Writing leaves the position at the end of the block; a reader has to start at the first
    // byte.
    block->SetPosition(0);
    return block;
}

QString SCClipboard::ToMimeType(const SVFourCharCode& type) {
    if (IsPlainText(type))
        return kPlainTextUTF8;
    if (type == sv::pasteboard::kRichText)
        return QStringLiteral("text/rtf");
    // A type without text is named by its number, so a stored code of 42 gives a name ending in
    // "-42".
    if (type.GetText().empty())
        return QStringLiteral("application/x-scrivora-code-") + QString::number(type.GetStoredCode());
    const QString text = QString::fromStdString(type.GetText());
    // A text with "/" is taken as a MIME name already and passes unchanged.
    if (text.contains(QLatin1Char('/')))
        return text;
    QString name = text;
    // Dots become hyphens: "com.example.ink" gives "application/x-com-example-ink".
    name.replace(QLatin1Char('.'), QLatin1Char('-'));
    return QStringLiteral("application/x-") + name;
}

void SCClipboard::PutData(const SVFourCharCode& type, const SVMemObject& block, int board) {
    const QString mimeType = ToMimeType(type);
    const QByteArray bytes = ToByteArray(block);
    if (board == kDragBoard) {
        // Types add up on the drag board until Clear; putting the same type again replaces its
        // bytes.
        mDragData->setData(mimeType, bytes);
        if (IsPlainText(type))
            mDragData->setData(kPlainText, bytes);
        return;
    }
    if (board != kGeneralBoard)
        return;
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return;
    // The clipboard takes a whole QMimeData at a time: keep what it holds and set one type.
    auto next = std::make_unique<QMimeData>();
    if (const QMimeData* current = clipboard->mimeData(QClipboard::Clipboard)) {
        const QStringList formats = current->formats();
        for (const QString& format : formats)
            next->setData(format, current->data(format));
    }
    // Set after the copying, so that the new bytes win over an older entry of the same type.
    next->setData(mimeType, bytes);
    if (IsPlainText(type))
        next->setData(kPlainText, bytes);
    // The clipboard takes ownership of the object, hence the release.
    clipboard->setMimeData(next.release(), QClipboard::Clipboard);
}

// The caller does not own the result. The clipboard's object may become invalid once the clipboard
// changes, so its bytes are to be copied out at once. An unknown board gives null.
const QMimeData* SCClipboard::BoardData(int board) {
    if (board == kDragBoard)
        return mDragData.get();
    if (board == kGeneralBoard) {
        if (QClipboard* clipboard = SystemClipboard())
            return clipboard->mimeData(QClipboard::Clipboard);
    }
    return nullptr;
}

std::unique_ptr<SVMemObject> SCClipboard::GetMimeData(const QString& mimeType, int board) {
    const QMimeData* data = BoardData(board);
    return data ? GetMimeData(mimeType, *data) : nullptr;
}

std::unique_ptr<SVMemObject> SCClipboard::GetMimeData(const QString& mimeType, const QMimeData& data) {
    // Null tells ReadData to try another name. A format that is offered without bytes gives an
    // empty block instead, which ends the search.
    if (!data.hasFormat(mimeType))
        return nullptr;
    return ToMemObject(data.data(mimeType));
}

std::unique_ptr<SVMemObject> SCClipboard::GetFileNames(const QMimeData& data) {
    if (!data.hasUrls())
        return nullptr;
    auto block = std::make_unique<SVMemObject>(0, 256);
    SVOStream out(*block);
    int kept = 0;
    for (const QUrl& url : data.urls()) {
        // Skipped before the count, so remote addresses and files that are not images do not use
        // up the limit.
        if (!url.isLocalFile() || !sv::platform::IsImageFile(url.path()))
            continue;
        // Counted before the test: at most kMostFileNames paths are written, and the next one that
        // qualifies ends the loop.
        if (++kept > kMostFileNames)
            break;
        out.WriteString(url.toLocalFile().toStdString());
    }
    block->SetPosition(0);
    return block;
}

std::unique_ptr<SVMemObject> SCClipboard::GetData(const SVFourCharCode& type, int board) {
    const QMimeData* data = BoardData(board);
    return data ? ReadData(type, *data) : nullptr;
}

std::unique_ptr<SVMemObject> SCClipboard::ReadData(const SVFourCharCode& type, const QMimeData& data) {
    // File names are gathered from the list of URLs and not from an entry under a MIME name, so
    // this type is handled before ToMimeType.
    if (type == sv::pasteboard::kFileNames)
        return GetFileNames(data);
    std::unique_ptr<SVMemObject> block = GetMimeData(ToMimeType(type), data);
    // Other programs often offer text only as "text/plain", and rich text under its other name.
    if (!block && IsPlainText(type))
        block = GetMimeData(kPlainText, data);
    if (!block && type == sv::pasteboard::kRichText)
        block = GetMimeData(QStringLiteral("application/rtf"), data);
    return block;
}

void SCClipboard::Clear(int board) {
    // Emptied in place, so the object that BoardData hands out for the drag board stays the same.
    if (board == kDragBoard)
        mDragData->clear();
    else if (board == kGeneralBoard) {
        if (QClipboard* clipboard = SystemClipboard())
            clipboard->clear(QClipboard::Clipboard);
    }
}

void sv::platform::InstallClipboard() {
    // Only the function that makes a clipboard is registered; no SCClipboard is made at this
    // point.
    SVClipboardImp::SetCreator([] { return std::make_unique<SCClipboard>(); });
}
