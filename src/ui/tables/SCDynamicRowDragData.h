#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

// The drag data of navigator table rows under "example.scrivora.navigator.row" (its MIME name as
// the clipboard names the program's types): the token of the view the drag started in, whether
// the rows' groups move with them, and the keys of the dragged rows, first the row that moves.
// Bytes that do not read back whole are no drag data.
struct SCDynamicRowDragData {
    std::uint64_t token = 0;
    bool withGroup = true;
    std::vector<std::string> keys;

    static constexpr char kType[] = "example.scrivora.navigator.row";
    static const QString& MimeType();

    QByteArray ToBytes() const;
    // The data of the bytes; nothing for bytes that are not whole drag data.
    static std::optional<SCDynamicRowDragData> FromBytes(const QByteArray& bytes);
    // The drag data the MIME data carries; nothing when it carries none or broken bytes.
    static std::optional<SCDynamicRowDragData> Read(const QMimeData* data);
    // New MIME data holding the drag data.
    QMimeData* ToMimeData() const;
};
