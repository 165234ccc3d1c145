/*
 * Spells out the field order of the format's objects. An Unpack fills its fields from the state
 * one item after another, and the matching Pack writes them in that same order, so a change on one
 * side needs the other. Missing items read as 0 or empty, so data that stops early gives the
 * remaining plain fields those values. Objects inside an object go through UnpackNested and
 * PackNested, where a missing block leaves the member as it was.
 */
#include "model/legacy/S4PackObjects.h"

#include <algorithm>

namespace {

void CutTo(std::string& text, std::size_t size)
{
    if (text.size() > size)
        text.resize(size);
}

} // namespace

void S4NameObject::Pack(S4PackState& state) const { state.WritePascal(GetName()); }
void S4NameObject::Unpack(S4PackState& state) { SetName(state.ReadPascal()); }

void S4FontPackObject::Pack(S4PackState& state) const
{
    state.WritePascal(fontName);
    // This empty string and the closing 0 stand for two items that Unpack reads and drops, so
    // neither survives a round trip.
    state.WritePascal(std::string());
    state.WriteN16(size);
    state.WriteN32(style);
    state.WriteColor(color);
    state.WriteN16(alignment);
    state.WriteN16(0);
}

void S4FontPackObject::Unpack(S4PackState& state)
{
    fontName = state.ReadPascal();
    state.ReadPascal();
    size = state.ReadN16();
    style = state.ReadN32();
    color = state.ReadColor();
    alignment = state.ReadN16();
    state.ReadN16();
}

void S4Element::Pack(S4PackState& state) const
{
    PackNested(state, font);
    state.WritePascal(GetName());
    state.WritePascal(nextElement);
    for (const std::int16_t value : {styleID, paragraphStyleID, leftIndent, rightIndent, spaceBefore, shortcutKey, newPage})
        state.WriteN16(value);
    // Written as a 32-bit number but read with ReadN16, which keeps the low 16 bits; the field
    // itself has 16, so nothing is lost.
    state.WriteN32(spacing);
    state.WriteN16(0);
    state.WriteN16(paginateAs);
}

void S4Element::Unpack(S4PackState& state)
{
    UnpackNested(state, font);
    SetName(state.ReadPascal());
    nextElement = state.ReadPascal();
    // The order of this list is the order in the file, so it cannot be regrouped.
    for (std::int16_t* value : {&styleID, &paragraphStyleID, &leftIndent, &rightIndent, &spaceBefore, &shortcutKey,
                                &newPage, &spacing, &spare, &paginateAs})
        *value = state.ReadN16();
}

void S4ParDataObject::Pack(S4PackState& state) const
{
    state.WriteN32(first);
    state.WriteN32(last);
    state.WritePascal(number);
    state.WritePascal(label);
    state.WritePascal(bookmark);
    state.WriteN32(value);
}

void S4ParDataObject::Unpack(S4PackState& state)
{
    first = state.ReadN32();
    last = state.ReadN32();
    number = state.ReadPascal();
    label = state.ReadPascal();
    bookmark = state.Remaining() > 0 ? state.ReadPascal() : std::string();
    // The blocks have been consumed whole by now, so cutting the strings moves no later item.
    for (std::string* text : {&number, &label, &bookmark})
        CutTo(*text, kMaxText);
    value = state.ReadN32();
}

void S4MacroName::Pack(S4PackState& state) const
{
    state.WritePascal(GetName());
    // No count is written: both directions go through the strings the object already holds, so
    // their number is part of the layout.
    for (const std::string& text : strings)
        state.WritePascal(text);
    state.WriteN32(value);
}

void S4MacroName::Unpack(S4PackState& state)
{
    SetName(state.ReadPascal());
    for (std::string& text : strings)
        text = state.ReadPascal();
    value = state.ReadN32();
}

void S4NoteMarker::Pack(S4PackState& state) const
{
    state.WritePascal(GetName());
    state.WriteN16(marker);
    state.WriteN32(id);
    state.WriteN16(extra);
}

void S4NoteMarker::Unpack(S4PackState& state)
{
    SetName(state.ReadPascal());
    marker = state.ReadN16();
    id = state.ReadN32();
    extra = state.ReadN16();
}

void S4RevisionObject::Pack(S4PackState& state) const
{
    state.WritePascal(GetName());
    state.WriteColor(color);
    state.WriteN16(unused);
    state.WriteN16(id);
    state.WriteN32(style);
}

void S4RevisionObject::Unpack(S4PackState& state)
{
    SetName(state.ReadPascal());
    color = state.ReadColor();
    unused = state.ReadN16();
    id = state.ReadN16();
    style = state.ReadN32();
}

void S4TitlePageObject::Pack(S4PackState& state) const
{
    PackNested(state, font);
    state.WritePascal(text);
    state.WriteRect(rect);
}

void S4TitlePageObject::Unpack(S4PackState& state)
{
    UnpackNested(state, font);
    text = state.ReadPascal();
    rect = state.ReadRect();
}

void S4PageLayout::Pack(S4PackState& state) const
{
    PackNested(state, font);
    for (const std::int16_t value : values)
        state.WriteN16(value);
}

void S4PageLayout::Unpack(S4PackState& state)
{
    UnpackNested(state, font);
    for (std::int16_t& value : values)
        value = state.ReadN16();
    // Applies only when both margins are 0, which is also how they read when the data ends before
    // them: 0 and 0 become 36 and 36, while 0 and 20 stay. Pack then writes the replaced values.
    if (values[kHeaderMargin] == 0 && values[kFooterMargin] == 0)
        values[kHeaderMargin] = values[kFooterMargin] = 36;
}

void S4MoreContinued::Pack(S4PackState& state) const
{
    PackNested(state, font);
    for (const std::int16_t flag : flags)
        state.WriteN16(flag);
    for (const std::string& text : texts)
        state.WritePascal(text, kTextCapacity);
    state.WriteN16(continuedNumber);
}

void S4MoreContinued::Unpack(S4PackState& state)
{
    UnpackNested(state, font);
    for (std::int16_t& flag : flags)
        flag = state.ReadN16();
    for (std::string& text : texts)
        text = state.ReadPascal(kTextCapacity);
    continuedNumber = state.ReadN16();
}

void S4NavigatorPrefPack::Unpack(S4PackState& state)
{
    UnpackNested(state, font);
    // Only the first three numbers come before the rectangle; the fourth, values[3], follows it.
    for (int i = 0; i < 3; ++i)
        values[static_cast<std::size_t>(i)] = state.ReadN16();
    rect = state.ReadRect();
    values[3] = state.ReadN16();
}

void S4DocumentPref::Unpack(S4PackState& state)
{
    for (std::int16_t& value : values)
        value = state.ReadN16();
    // At the end of the data navigator keeps what it had, and last then reads as 0.
    if (state.Remaining() > 0)
        UnpackNested(state, navigator);
    last = state.ReadN16();
}

void S4LockedDataObject::Pack(S4PackState& state) const
{
    state.WriteN32(position);
    state.WriteN16(levelIndex);
    state.WriteN16(lockLevel);
}

void S4LockedDataObject::Unpack(S4PackState& state)
{
    position = state.ReadN32();
    levelIndex = state.ReadN16();
    lockLevel = state.ReadN16();
}

void S4LockedPageMgr::Pack(S4PackState& state) const
{
    // While not locked, a count of 0 and a flag of 0 are all that goes out, even if pages holds
    // entries; with three locked pages the order is 3, three blocks, 1.
    state.WriteN16(locked ? static_cast<std::int64_t>(pages.size()) : 0);
    if (locked)
        for (const S4LockedDataObject& page : pages)
            PackNested(state, page);
    state.WriteN16(locked ? 1 : 0);
}

void S4DeletionDataObject::Pack(S4PackState& state) const
{
    state.WriteN32(position);
    state.WriteN16(revisionID);
}

void S4DeletionDataObject::Unpack(S4PackState& state)
{
    position = state.ReadN32();
    revisionID = state.ReadN16();
}

void S4DualDialogObject::Pack(S4PackState& state) const { state.WriteN32(position); }
void S4DualDialogObject::Unpack(S4PackState& state) { position = state.ReadN32(); }

// A plain block without a count byte, so the text may exceed 255 bytes. An empty text writes no
// block and still reads back empty, because ReadBlock clears its target first.
void S4HeaderText::Pack(S4PackState& state) const { state.WriteBlock(text); }
void S4HeaderText::Unpack(S4PackState& state) { state.ReadBlock(text); }

void S4ScrivoraData::Pack(S4PackState& state) const
{
    state.WriteColor(textColor);
    state.WriteColor(backgroundColor);
    state.WriteRect(rect);
    state.WriteN16(value16);
    state.WriteN32(value32);
}

void S4ScrivoraData::Unpack(S4PackState& state)
{
    textColor = state.ReadColor();
    backgroundColor = state.ReadColor();
    rect = state.ReadRect();
    value16 = state.ReadN16();
    value32 = state.ReadN32();
}

void S4EmbeddedRef::Pack(S4PackState& state) const { state.WriteN16(kind); }
void S4EmbeddedRef::Unpack(S4PackState& state) { kind = state.ReadN16(); }

void S4ScriptNoteEmbeddedRef::Pack(S4PackState& state) const
{
    S4EmbeddedRef::Pack(state);
    // Written even for an empty text: WriteBlock then adds no block, and the 0 tells Unpack not to
    // expect one.
    state.WriteN32(static_cast<std::int64_t>(text.size()));
    state.WriteBlock(text);
    state.WriteN32(flag);
    state.WriteN32(definitionID);
    state.WriteN32(spare);
    state.WriteRect(rect);
    // Unpack does not read this block; it can stay behind because the state covers this object
    // alone.
    state.WriteBlock(std::string(44, '\0'));
}

void S4ScriptNoteEmbeddedRef::Unpack(S4PackState& state)
{
    S4EmbeddedRef::Unpack(state);
    const std::int64_t length = state.ReadN32();
    text.clear();
    // A length of 5 needs a block of exactly 5 bytes ahead. Negative lengths are tested on their
    // own, since PeekBlockLength gives -1 for a missing block and a stated -1 would match it.
    if (length != 0) {
        // The stated length must be the block's own: checked before anything is copied.
        if (length < 0 || state.PeekBlockLength() != length)
            throw S4FormatError("a note text whose length is not its block's");
        state.ReadBlock(text);
    }
    flag = state.ReadN32();
    definitionID = state.ReadN32();
    spare = state.ReadN32();
    rect = state.ReadRect();
}

void S4HeaderEmbeddedRef::Pack(S4PackState& state) const
{
    S4EmbeddedRef::Pack(state);
    state.WritePascal(text, kTextCapacity);
    state.WriteBlock(std::string(44, '\0'));
}

void S4HeaderEmbeddedRef::Unpack(S4PackState& state)
{
    S4EmbeddedRef::Unpack(state);
    text = state.ReadPascal(kTextCapacity);
}
