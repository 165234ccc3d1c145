/*
 * Turns the unpacked arrays of the older format into the lists and managers of the script text,
 * with one independent function for each kind of data. A function walks its array, drops the
 * entries it cannot use, decodes the strings and then replaces what the text held. Some clear and
 * refill the text's list in place, others gather a new list and install it after the loop. Locked
 * pages and deletions are written to a memory block first, because their managers are loaded by
 * reading a stream.
 */
#include "model/legacy/LegacyConversion.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVNameObject.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/legacy/LegacyStrings.h"
#include "model/legacy/S4PackObjects.h"
#include "model/macros/SVMacroObject.h"
#include "model/notes/SVNoteMarker.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/locks/SVPageRun.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVDeletionRun.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/embeds/SVDualDialogueObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sv::legacy {

namespace {

// Whether a position of the file lies in the text.
bool InText(const SVSPText& text, long long position) { return position >= 0 && position <= text.GetTextSize(); }

// Writes the objects as one vector form and lets the target read itself from it.
template <class T, class Target>
void HandOver(const std::vector<T>& objects, Target& target)
{
    SVMemObject block;
    {
        // The inner scope destroys the writer before the reader opens the block, so the two
        // streams are never on it at once.
        SVOStream out(block);
        SVStreamObjectVector<T>(objects).Write(out);
    }
    SVIStream in(block);
    target.Read(in);
}

} // namespace

std::string ConvertElementName(const std::string& name)
{
    // Expects a decoded name. Element names and the references to them (next element, paginate-as,
    // a macro's element) all pass through here, so a reference still matches the element after the
    // renaming.
    if (name == "Slug line")
        return "Scene Heading";
    if (name == "Paren")
        return "Parenthetical";
    return name;
}

void ConvertParagraphData(SVSPText& text, const S4PackObjectArray& entries)
{
    SVSPParagraphDataMgr* manager = text.GetScriptParagraphDataMgr();
    if (!manager)
        return;
    std::vector<SVSPParagraphRun> runs;
    runs.reserve(static_cast<std::size_t>(entries.GetCount()));
    for (int i = 0; i < entries.GetCount(); ++i) {
        const auto* entry = entries.Get<S4ParDataObject>(i);
        if (!entry)
            continue;
        const auto first = static_cast<std::int32_t>(entry->first);
        const auto last = static_cast<std::int32_t>(entry->last);
        // Both ends may equal the text size, and an empty run is kept. In a text of 100 units 90
        // to 100 stays, while 90 to 101 and 50 to 40 are dropped.
        if (!InText(text, first) || !InText(text, last) || last < first)
            continue;
        runs.emplace_back(SVGenericRange<int>{first, last, false}, LegacyStringToUTF8(entry->number),
                          LegacyStringToUTF8(entry->label), LegacyStringToUTF8(entry->bookmark),
                          static_cast<std::int32_t>(entry->value), std::string(), SVAttributedString());
    }
    // What the manager's stream read ends with, without writing the runs out and reading them back.
    manager->RestoreRuns(std::move(runs));
}

void ConvertElements(SVSPText& text, const S4PackObjectArray& entries, long long engineHeaderValue)
{
    if (!text.GetScript())
        return;
    // This refers to the text's live list, which supplies the outline levels during the loop. The
    // list may therefore be replaced only after the last entry.
    const SVElementList& current = text.GetElementList();
    // The mask leaves out the low byte, so header values 0x100 to 0x1FF qualify: 0x1A3 does, 0x2A3
    // does not.
    const bool numberedKeys = (engineHeaderValue & 0xFFFFF00) == 0x100;
    SVElementList converted;
    // One object serves all entries, so whatever a round does not set carries over from the entry
    // before. A new field must be set in every round, also when the entry has no value for it.
    SVElement element;
    for (int i = 0; i < entries.GetCount(); ++i) {
        const auto* entry = entries.Get<S4Element>(i);
        // An element without a style of its own (a damaged entry) could format no paragraph.
        if (!entry || entry->styleID <= 0 || entry->paragraphStyleID <= 0)
            continue;
        const std::string name = ConvertElementName(LegacyStringToUTF8(entry->GetName()));
        element.SetName(name);
        element.SetReturnKey(ConvertElementName(LegacyStringToUTF8(entry->nextElement)));

        // The high byte tells function keys from plain ones and the low byte names the key. Going
        // through an unsigned 16-bit value keeps a negative code from filling the bits above the
        // high byte.
        const int code = static_cast<std::uint16_t>(entry->shortcutKey);
        const auto low = static_cast<signed char>(code & 0xFF);
        std::string shortcut;
        // 0x46 is the letter F. With numbered keys the low byte counts from 0, so 0x4604 gives
        // "F5"; otherwise it is the character itself, so 0x4635 gives "F5" too. Any other high
        // byte is ignored: 0x0041 gives "A".
        if ((code >> 8) == 0x46)
            shortcut = numberedKeys ? "F" + std::to_string(int(low) + 1) : std::string("F") + char(low);
        else
            shortcut = std::string(1, char(low));
        element.SetShortcut(LegacyStringToUTF8(shortcut));

        // Without an index the element paginates as itself (an empty name would read back as the
        // name's default from the document format).
        element.SetPaginateAs(name);
        // The index refers to the array as read, not to the converted list, which may be shorter
        // because of skipped entries. With 10 entries the values 1 to 9 are looked up; 0, a
        // negative value or 10 keeps the element's own name.
        if (entry->paginateAs != 0 && entry->paginateAs > 0 && entry->paginateAs < entries.GetCount()) {
            if (const auto* target = entries.Get<S4Element>(entry->paginateAs))
                element.SetPaginateAs(ConvertElementName(LegacyStringToUTF8(target->GetName())));
        }

        SVFontSpec& font = element.GetFontSpec();
        font.SetName(LegacyStringToUTF8(entry->font.fontName));
        font.SetSize(entry->font.size);
        // The step through 32 unsigned bits keeps a negative style from setting the upper half of
        // the 64-bit value: -1 becomes 0xFFFFFFFF.
        font.SetStyle(static_cast<std::uint64_t>(static_cast<std::uint32_t>(entry->font.style)));
        font.SetTextColor(entry->font.color);

        // An element the current list does not know takes the default level of its name, never
        // the level the entry before it left.
        if (const SVElement* known = current.FindElement(name))
            element.SetOutlineLevel(known->GetOutlineLevel(), true, true);
        else
            element.SetOutlineLevel(SVElement::DefaultOutlineLevel(name), true, true);

        // Starts from the spec the reused element already has, so paragraph settings not assigned
        // below stay as they are there.
        SVParagraphSpec paragraph = element.GetParagraphSpec() ? *element.GetParagraphSpec() : SVParagraphSpec();
        paragraph.SetStyleSheetID(SVStyleSheetID(entry->styleID, entry->paragraphStyleID, true));
        paragraph.SetLeftIndent(entry->leftIndent);
        paragraph.SetRightIndent(entry->rightIndent);
        paragraph.SetSpaceBefore(entry->spaceBefore);
        // Only 2 and 3 have a counterpart; every other value, 1 included, becomes 0.
        paragraph.SetSpacing(entry->spacing == 2 ? 0x20000 : entry->spacing == 3 ? 0x30000 : 0);
        paragraph.SetNewPage(entry->newPage != 0);
        // The alignment is kept in the entry's font record, unlike the other paragraph values,
        // which belong to the entry itself.
        paragraph.SetAlignment(entry->font.alignment);
        element.SetParagraphSpec(paragraph);
        converted.Append(element);
    }
    // Replaces the whole list, even when no entry was usable. From here on the levels of the
    // former list are gone.
    text.GetElementList() = converted;
}

// Needs only the name that every entry has, so no entry is checked for its type or skipped, and
// the list keeps the array's length and order.
void ConvertCharacterNames(SVSPText& text, const S4PackObjectArray& entries)
{
    std::vector<SVCharacter>& characters = text.GetCuewiseLists().Characters();
    characters.clear();
    for (int i = 0; i < entries.GetCount(); ++i)
        characters.emplace_back(LegacyStringToUTF8(entries.At(i).GetName()));
}

void ConvertTransitions(SVSPText& text, const S4PackObjectArray& entries)
{
    // A reference into the text's own lists, so clearing it drops the transitions held before,
    // also when the array is empty.
    std::vector<SVNameObject>& transitions = text.GetCuewiseLists().Names(SVCuewiseListIndex::kTransitions);
    transitions.clear();
    for (int i = 0; i < entries.GetCount(); ++i)
        transitions.emplace_back(LegacyStringToUTF8(entries.At(i).GetName()));
}

void ConvertMacros(SVSPText& text, const S4PackObjectArray& entries)
{
    std::vector<SVMacroObject> macros;
    const bool defaultSet = entries.GetCount() == 20;
    for (int i = 0; i < entries.GetCount(); ++i) {
        const auto* entry = entries.Get<S4MacroName>(i);
        if (!entry)
            continue;
        const auto field = [&](S4MacroName::Field which) { return LegacyStringToUTF8(entry->strings[which]); };
        SVMacroObject macro;
        macro.SetName(LegacyStringToUTF8(entry->GetName()));
        macro.SetText(field(S4MacroName::kText));
        macro.SetElement(ConvertElementName(field(S4MacroName::kElement)));
        macro.SetTransition(ConvertElementName(field(S4MacroName::kTransition)));
        // A set of exactly 20 macros gets its shortcuts by position and the stored ones are
        // ignored. Index 0 gives "0111", 9 gives "0110", 10 gives "1111" and 19 gives "1110". The
        // array index counts, so a skipped entry leaves its code unused.
        if (defaultSet)
            macro.SetShortcutCode((i < 10 ? "011" : "111") + std::to_string((i % 10 + 1) % 10));
        else
            macro.SetShortcutCode(field(S4MacroName::kShortcut));
        macro.SetAliasText(field(S4MacroName::kFourth));
        macro.SetActivateIn(field(S4MacroName::kSixth));
        macro.SetAliasFlags(static_cast<int>(entry->value));
        macros.push_back(std::move(macro));
    }
    text.SetMacros(std::move(macros));
}

void ConvertNoteMarkers(SVSPText& text, const S4PackObjectArray& entries)
{
    // The local shared pointer keeps the manager alive while the reference to its definitions is
    // in use.
    const std::shared_ptr<SVScriptNoteMgr> notes = text.GetScriptNoteMgr();
    if (!notes)
        return;
    std::vector<SVNoteMarker>& definitions = notes->GetNoteDefinitions();
    definitions.clear();
    for (int i = 0; i < entries.GetCount(); ++i) {
        const auto* entry = entries.Get<S4NoteMarker>(i);
        if (!entry)
            continue;
        SVNoteMarker marker(LegacyStringToUTF8(entry->GetName()));
        // Only the low byte is the marker: 0x141 becomes 0x41.
        marker.SetMarker(entry->marker & 0xFF);
        marker.SetID(static_cast<int>(entry->id));
        definitions.push_back(std::move(marker));
    }
}

void ConvertRevisions(SVSPText& text, const S4PackObjectArray& entries)
{
    SVRevisionMgr::Revisions revisions;
    for (int i = 0; i < entries.GetCount(); ++i) {
        const auto* entry = entries.Get<S4RevisionObject>(i);
        if (!entry)
            continue;
        SVRevisionObject revision;
        revision.SetName(LegacyStringToUTF8(entry->GetName()));
        revision.SetColor(entry->color);
        revision.SetID(entry->id);
        revision.SetStyle(static_cast<std::int32_t>(entry->style));
        revisions.push_back(std::move(revision));
    }
    // The former revisions are replaced as a whole, also by an empty list.
    text.GetRevisionMgr().GetRevisions() = std::move(revisions);
}

void ConvertTitlePage(SVSPDocument& document, const S4PackObjectArray& entries)
{
    const int count = entries.GetCount();
    if (count < 3)
        return;
    const auto textAt = [&](int index) {
        const auto* entry = entries.Get<S4TitlePageObject>(index);
        return entry ? LegacyStringToUTF8(entry->text) : std::string();
    };
    // The strings are counted from the end of the array: with 5 entries, index 4 is the project
    // name, 3 the writer and 2 the contact block. An entry of another type yields an empty string,
    // which keeps the default block. With fewer than 3 entries the title page is not touched.
    SetTitlePageFromStrings(document, textAt(count - 1), textAt(count - 2), textAt(count - 3));
}

void ConvertLockedPages(SVSPText& text, const S4PackObjectArray& entries)
{
    std::vector<SVPageRun> runs;
    for (int i = 0; i < entries.GetCount(); ++i) {
        const auto* entry = entries.Get<S4LockedDataObject>(i);
        if (entry && InText(text, entry->position))
            runs.emplace_back(static_cast<std::int32_t>(entry->position), entry->levelIndex, entry->lockLevel,
                              std::string());
    }
    // Without a usable run the manager keeps what it has; going on would hand it a lone
    // terminator.
    if (runs.empty())
        return;
    // When no run has an index of its own they are numbered in order, so three zeros become 0, 1,
    // 2. A single nonzero index leaves all of them as read. This must come before the terminator
    // is added, or the terminator would be tested and numbered too.
    if (std::all_of(runs.begin(), runs.end(), [](const SVPageRun& run) { return run.GetIndex() == 0; }))
        for (std::size_t i = 0; i < runs.size(); ++i)
            runs[i].SetIndex(static_cast<std::int32_t>(i));
    runs.push_back(SVPageRun::Terminator());
    HandOver(runs, text.GetLockedPageMgr());
}

void ConvertDeletions(SVSPText& text, const S4PackObjectArray& entries)
{
    SVDeletionMgr* deletions = text.GetScript() ? text.GetScript()->GetDeletionMgr() : nullptr;
    if (!deletions)
        return;
    std::vector<SVDeletionRun> runs;
    for (int i = 0; i < entries.GetCount(); ++i) {
        const auto* entry = entries.Get<S4DeletionDataObject>(i);
        // A deletion may lie at the very end of the text, but it must name a valid revision ID.
        if (entry && InText(text, entry->position) && SVRevisionObject::IsValidID(entry->revisionID))
            runs.emplace_back(static_cast<std::int32_t>(entry->position), entry->revisionID);
    }
    // The manager's stream form wraps the points in a block of its own.
    SVDeletionMgr staged;
    // The staged manager only produces the stream form; the text's own manager changes through
    // Read() alone. An empty list is handed over as well, unlike with locked pages.
    staged.SetRuns(runs);
    SVMemObject block;
    {
        SVOStream out(block);
        staged.Write(out);
    }
    SVIStream in(block);
    deletions->Read(in);
}

void ConvertDualDialogues(SVSPText& text, const S4PackObjectArray& entries)
{
    std::vector<SVDualDialogueObject> objects;
    for (int i = 0; i < entries.GetCount(); ++i) {
        const auto* entry = entries.Get<S4DualDialogObject>(i);
        // A dual dialogue starts at a paragraph of the text, never at its very end.
        if (entry && entry->position >= 0 && entry->position < text.GetTextSize())
            objects.emplace_back(static_cast<std::int32_t>(entry->position));
    }
    text.SetExpandedDualDialogues(std::move(objects));
}

} // namespace sv::legacy
