#pragma once

#include <QMimeData>

#include <memory>
#include <vector>

class QWidget;
class SVDisplayBoard;
class SVFourCharCode;
class SVMemObject;

// What a board view puts into a drag of its items and takes out of a drop.
//
// A drag of board items carries the item-box payload under the item-box type: the ids of the
// board's selection, most recently selected first, each the id of the list item the board's
// list holds for it (SVItemBoxData's form). A drop is read from the first of the supported types
// the data offers, in this order: board items, files, the script scrap, plain text, rich text.
// Files are the local image files of "text/uri-list" as the clipboard reads them (each path a
// stream string, at most SCClipboard::kMostFileNames, the limit text drops keep too); a remote
// address is never read. Plain text becomes one stream string; the other types keep their bytes.
// Drop bytes come from any program: the board's own drop checks them before anything changes.
namespace sv::boarddrag {

// The supported types, in order of preference.
const std::vector<const SVFourCharCode*>& SupportedTypes();
// The first supported type the data offers; null for none.
const SVFourCharCode* FirstSupportedType(const QMimeData& data);
// Whether one of the data's addresses is a local image file.
bool HasImageFile(const QMimeData& data);
// The data of the type as the board's drop takes it; null when there is none.
std::shared_ptr<SVMemObject> ReadDropData(const SVFourCharCode& type, const QMimeData& data);
// The item-box payload of the board's selection.
std::unique_ptr<SVMemObject> MakeItemBoxPayload(SVDisplayBoard& board);
// The data of a drag of the board's selection from the source view (which the data names, so a
// drop learns where it came from).
std::unique_ptr<QMimeData> MakeMimeData(SVDisplayBoard& board, QWidget* source);

} // namespace sv::boarddrag
