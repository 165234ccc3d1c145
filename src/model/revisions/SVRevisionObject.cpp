/*
 * Holds the data of one revision set, streams it, and owns the fixed table of page colours.
 * Reading collects and checks the values before it assigns them, and a new mark makes the cached
 * mark size and bounds stale until both have been set again. The page colour starts as table entry
 * 0 and changes only through SetPageColor, so it always equals an entry of the table.
 */
#include "model/revisions/SVRevisionObject.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVTextUtilities.h"
#include "model/revisions/RevisionStreamReads.h"

#include <cstddef>
#include <utility>

SVRevisionObject::SVRevisionObject() : mPageColor(GetPageColorAt(0)) {}

SVRevisionObject::~SVRevisionObject() = default;

// The values not set here come from the member initialisers. The ID has to be set, because the
// initial 0 fails IsValidID.
SVRevisionObject SVRevisionObject::MakeDefault() {
    SVRevisionObject set;
    set.SetName("Red");
    set.mColor = SVColor(60395, 25186, 31611);
    set.mID = 1;
    return set;
}

void SVRevisionObject::Read(SVIStream& stream) {
    // Everything goes into locals first, since a later value may still turn out to be cut short or
    // invalid. The order must match Write, where the colour stands between name and ID.
    std::string name = sv::revisions::ReadStoredString(stream, "Name");
    const std::int32_t red = sv::revisions::ReadStoredInt(stream, "Red");
    const std::int32_t green = sv::revisions::ReadStoredInt(stream, "Green");
    const std::int32_t blue = sv::revisions::ReadStoredInt(stream, "Blue");
    const std::int32_t id = sv::revisions::ReadStoredInt(stream, "ID");
    const std::int32_t style = sv::revisions::ReadStoredInt(stream, "Style");
    std::string mark = sv::revisions::ReadStoredString(stream, "Mark");
    // The ID is stamped in the engine's 16-bit custom style: anything else cannot be a set.
    if (!IsValidID(id))
        sv::ThrowCorruptedFile();
    mName = std::move(name);
    mColor.SetRGB(red, green, blue);
    mID = id;
    mStyle = style;
    // Goes through the setter so that a size measured for the previous mark is not used for the
    // new one.
    SetMark(std::move(mark));
}

void SVRevisionObject::Write(SVOStream& stream) const {
    stream.WriteString(mName);
    mColor.Write(stream);
    stream.WriteInt(mID);
    stream.WriteInt(mStyle);
    stream.WriteString(mMark);
}

void SVRevisionObject::SetMark(std::string mark) {
    mMark = std::move(mark);
    InvalidateMarkMetrics();
}

void SVRevisionObject::SetPageColor(const SVColor& color) {
    if (IsPageColor(color))
        mPageColor = color;
}

// Clears only the size flag; AreMarkMetricsStale stays true until SetMarkBounds has been called
// too.
void SVRevisionObject::SetMarkSize(const SVGenericDimension<int>& size) {
    mMarkSize = size;
    mMarkSizeStale = false;
}

void SVRevisionObject::SetMarkBounds(const SVGenericRect<int>& bounds) {
    mMarkBounds = bounds;
    mMarkBoundsStale = false;
}

void SVRevisionObject::InvalidateMarkMetrics() {
    mMarkSizeStale = true;
    mMarkBoundsStale = true;
}

// The position in this table is the index used by GetPageColorIndex and GetPageColorAt, so
// reordering the entries changes what an index means.
const std::vector<SVRevisionObject::PageColor>& SVRevisionObject::GetPageColors() {
    // Built once, on first use, under the language's one-time initialisation.
    static const std::vector<PageColor> colors = {
        {"White", SVColor(65535, 65535, 65535)},  {"Blue", SVColor(50886, 60909, 65278)},
        {"Pink", SVColor(65021, 52428, 54484)},   {"Yellow", SVColor(65021, 65535, 43947)},
        {"Green", SVColor(53713, 65278, 53456)},  {"Goldenrod", SVColor(64250, 52685, 14649)},
        {"Buff", SVColor(64764, 60909, 40349)},   {"Salmon", SVColor(63736, 44718, 36494)},
        {"Cherry", SVColor(64507, 42148, 46260)}, {"Tan", SVColor(65021, 61937, 51143)},
    };
    return colors;
}

bool SVRevisionObject::IsPageColor(const SVColor& color) {
    for (const PageColor& entry : GetPageColors()) {
        if (entry.second == color)
            return true;
    }
    return false;
}

// A result of 0 means either White or no match; IsPageColor tells the two apart.
int SVRevisionObject::GetPageColorIndex(const SVColor& color) {
    const std::vector<PageColor>& colors = GetPageColors();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (colors[i].second == color)
            return static_cast<int>(i);
    }
    return 0;
}

SVColor SVRevisionObject::GetPageColorAt(int index) {
    const std::vector<PageColor>& colors = GetPageColors();
    // The negative test comes before the cast, which would turn -1 into a huge unsigned number.
    // Index 9 gives Tan, while 10 and -1 both give White.
    if (index < 0 || static_cast<std::size_t>(index) >= colors.size())
        return colors.front().second;
    return colors[static_cast<std::size_t>(index)].second;
}

bool SVRevisionObject::ValidateLabel(std::string& label) {
    // Trims the caller's string in place, so a label of blanks comes back empty along with the
    // false result.
    sv::Trim(label, sv::kTrimSet);
    if (!label.empty())
        return true;
    ShowAlert("Please enter a label.", "Revision label must contain at least one character.", 0);
    return false;
}
