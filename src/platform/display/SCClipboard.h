#pragma once

#include "core/services/display/SVClipboardImp.h"

#include <QString>

#include <memory>

class QMimeData;

// The clipboards over Qt: board 0 is the system clipboard (QClipboard), board 1 the drag
// clipboard, a QMimeData held here that drag and drop hands to QDrag and fills from drops.
//
// The program's types become MIME types: plain text is "text/plain;charset=utf-8" (also stored
// and read as "text/plain"), rich text "text/rtf", a type that already names a MIME type stays as
// it is, and any other type text becomes "application/x-" followed by the text with its dots
// turned into dashes ("example.scrivora.text" is "application/x-example-scrivora-text").
// Reading the file-names type (sv::pasteboard::kFileNames, "text/uri-list") gives the paths of
// the image files among the board's file addresses, each written as a stream string, at most
// 49; a board without image files gives an empty block.
// Main thread only, like the clipboard itself.
class SCClipboard : public SVClipboardImp {
public:
    SCClipboard();
    ~SCClipboard() override;

    void PutData(const SVFourCharCode& type, const SVMemObject& block, int board) override;
    std::unique_ptr<SVMemObject> GetData(const SVFourCharCode& type, int board) override;
    void Clear(int board) override;

    // What the drag clipboard holds; the object lives as long as the clipboard.
    QMimeData& GetDragData() { return *mDragData; }

    // The MIME type stored for a type.
    static QString ToMimeType(const SVFourCharCode& type);
    // The board's data of a MIME type as a new block positioned at 0; null when there is none.
    std::unique_ptr<SVMemObject> GetMimeData(const QString& mimeType, int board);
    // The data of a type in the MIME data, as GetData reads a board; null when there is none.
    static std::unique_ptr<SVMemObject> ReadData(const SVFourCharCode& type, const QMimeData& data);
    // The most file paths a file-names block holds.
    static constexpr int kMostFileNames = 49;

    // The block's bytes from its start to its size.
    static QByteArray ToByteArray(const SVMemObject& block);
    // A new block of the bytes (growth step 256), positioned at 0.
    static std::unique_ptr<SVMemObject> ToMemObject(const QByteArray& bytes);

private:
    const QMimeData* BoardData(int board);
    static std::unique_ptr<SVMemObject> GetFileNames(const QMimeData& data);
    static std::unique_ptr<SVMemObject> GetMimeData(const QString& mimeType, const QMimeData& data);

    std::unique_ptr<QMimeData> mDragData;
};

namespace sv::platform {
// Makes SCClipboard the clipboard the singleton creates on first use.
void InstallClipboard();
} // namespace sv::platform
