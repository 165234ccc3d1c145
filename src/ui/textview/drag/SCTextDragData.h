#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/interface/SVTextInterface.h"

#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class SVFourCharCode;
class SVGalleyText;

// The data of a drag that a view of this program started, with that view: a drop inside the
// program learns where the drag came from even where Qt does not tell (another program's data
// is a plain QMimeData and never claims a source).
class SCTextDragMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit SCTextDragMimeData(QWidget* source) : mSource(source) {}
    QWidget* GetSource() const { return mSource.data(); }

private:
    QPointer<QWidget> mSource;
};

// What a text view puts into a drag of its text and takes out of a drop.
//
// A drag offers, in this order, the script scrap of the dragged range (with its source text and
// range), its plain UTF-8 text and, when it has tags, their data, under the clipboard's MIME
// names. A drop is taken from the file names (image files only, at most 49), board items, the
// script scrap, plain text and tag data, in that order of preference. Drop bytes come from any
// program: a scrap or tag block that does not read whole refuses the drop before anything changes.
namespace sv::textdrag {

// The types a drag offers, in order.
const std::vector<const SVFourCharCode*>& ProviderTypes();
// The types a drop takes, in order of preference.
const std::vector<const SVFourCharCode*>& DestinationTypes();

// The data of a drag from the source of the range of the text; null when the range copies no
// text.
std::unique_ptr<SCTextDragMimeData> MakeMimeData(SVGalleyText& text, const SVGenericRange<int>& range,
                                                 QWidget* source);

// Whether the drop holds any type a text view takes.
bool HasDestinationType(const QMimeData& data);
// The first type of DestinationTypes the drop holds; null for none.
const SVFourCharCode* FirstDestinationType(const QMimeData& data);

// What a drop becomes: none without a type taken, or for files when none is an image; link for
// files with an image among them; else move onto the text the drag came from, copy elsewhere.
Qt::DropAction OperationFor(const QMimeData& data, bool sameText);

// The drop's data keyed by type name, each type that has data, for SVTextDisplay::DropText.
SVTextInterface::DropData ReadDropData(const QMimeData& data);

// Whether every scrap and tag block of the data reads whole for the text (the receiving text
// makes the scrap it reads).
bool IsSound(const SVTextInterface::DropData& data, const SVGalleyText& text);

} // namespace sv::textdrag
