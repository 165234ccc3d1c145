/*
 * Converts tracked additions and deletions between a format's writer numbers and XML attributes
 * that name entries of a markup table. On writing, each number in the writer list becomes a table
 * entry whose ID goes on the current element. On reading, the ID is looked up in the table and its
 * writer ID in the writer list, giving a number that may differ from the one written. The marks
 * found are held in a plain struct until they are applied to a format, so the markup table and
 * writer list must be filled before marks are read.
 */
#include "model/scriptxml/paragraphs/SVXMLTrackedChangeAttributes.h"

#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/revisions/SVTrackChangeMarkups.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLAttributeList.h"
#include "model/xml/SVXMLNumbers.h"

#include <string>

namespace sv::xmltracked {

namespace {

// The writer number of the markup the text names; 0 when it names none of the table or its
// writer is not in the list. The kind word of the entry goes to kind.
int ResolveMarkup(std::string_view text, const SVTrackChangeMarkups& markups, const SVWriterManager& writers,
                  std::string* kind)
{
    if (text.empty())
        return 0;
    SVUUID id = SVUUID::Nil();
    if (!SVUUID::FromString(text, id))
        return 0;
    const SVTrackChangeMarkup* entry = markups.Find(id);
    if (!entry)
        return 0;
    // The writer list is searched by ID, so a mark still finds its writer where the list's order
    // has changed. A result below 1 counts as not found.
    const int number = writers.FindWriterNumber(entry->writerID);
    if (number < 1)
        return 0;
    if (kind)
        *kind = entry->type;
    return number;
}

int ReadTime(std::string_view text)
{
    // A missing or unreadable time becomes 0, which stands for no time; the mark itself is kept.
    return text.empty() ? 0 : SVXMLReadIntOr(text, 0);
}

} // namespace

bool CanWriteMarks(const SVChangeTracker& tracker)
{
    return tracker.GetWriterManager().GetWriterCount() > 0;
}

void WriteMarks(SVXML& xml, const SVFontDesc& format, SVTrackChangeMarkups& markups, const SVChangeTracker& tracker)
{
    const auto count = static_cast<std::int64_t>(tracker.GetWriterManager().GetWriterCount());
    // Numbers start at 1: with three writers, 1 to 3 pass, while 0 and 4 write nothing. The 0 that
    // ApplyMarks stores for no mark is therefore never written.
    const auto inList = [count](std::int32_t number) { return number >= 1 && number <= count; };
    if (format.HasTrackedAdditionNumber() && inList(format.GetTrackedAdditionNumber())) {
        xml.SetAttribute("AdditionMarkupID",
                         markups.AddMarkup(SVTrackChangeMarkups::kTextAdded, format.GetTrackedAdditionNumber(), tracker));
        if (format.HasTrackedAdditionTimestamp())
            xml.SetAttribute("AdditionMarkupTimestamp", std::int64_t{format.GetTrackedAdditionTimestamp()});
    }
    if (format.HasTrackedDeletionNumber() && inList(format.GetTrackedDeletionNumber())) {
        xml.SetAttribute("DeletionMarkupID", markups.AddMarkup(SVTrackChangeMarkups::kTextDeleted,
                                                               format.GetTrackedDeletionNumber(), tracker));
        if (format.HasTrackedDeletionTimestamp())
            xml.SetAttribute("DeletionMarkupTimestamp", std::int64_t{format.GetTrackedDeletionTimestamp()});
    }
}

Marks ReadRunMarks(SVXMLAttributeList& attributes, const SVTrackChangeMarkups& markups, const SVWriterManager& writers)
{
    Marks marks;
    // Most runs carry no attribute at all.
    if (attributes.IsEmpty())
        return marks;
    // Where both attributes resolve to entries of one kind, the deletion attribute is read last
    // and its number stays.
    for (const char* name : {"AdditionMarkupID", "DeletionMarkupID"}) {
        std::string kind;
        const int number = ResolveMarkup(attributes.Get(name), markups, writers, &kind);
        if (number == 0)
            continue;
        if (kind == SVTrackChangeMarkups::kTextAdded) {
            marks.addition = number;
            // The time follows the entry's kind, not the attribute that held the ID: an addition
            // named by "DeletionMarkupID" still takes its time from "AdditionMarkupTimestamp".
            marks.additionTime = ReadTime(attributes.Get("AdditionMarkupTimestamp"));
        } else if (kind == SVTrackChangeMarkups::kTextDeleted) {
            marks.deletion = number;
            marks.deletionTime = ReadTime(attributes.Get("DeletionMarkupTimestamp"));
        }
    }
    return marks;
}

Marks ReadBreakMarks(std::string_view additionID, std::string_view additionTime, std::string_view deletionID,
                     std::string_view deletionTime, const SVTrackChangeMarkups& markups,
                     const SVWriterManager& writers)
{
    Marks marks;
    // No kind is asked for, so an entry of another kind is accepted here.
    marks.addition = ResolveMarkup(additionID, markups, writers, nullptr);
    if (marks.addition != 0)
        marks.additionTime = ReadTime(additionTime);
    marks.deletion = ResolveMarkup(deletionID, markups, writers, nullptr);
    if (marks.deletion != 0)
        marks.deletionTime = ReadTime(deletionTime);
    return marks;
}

void ApplyMarks(const Marks& marks, SVFontDesc& format)
{
    // All four fields are set even when no mark was found, so marks already in the format don't
    // survive.
    format.SetTrackedAdditionNumber(marks.addition);
    format.SetTrackedDeletionNumber(marks.deletion);
    format.SetTrackedAdditionTimestamp(marks.additionTime);
    format.SetTrackedDeletionTimestamp(marks.deletionTime);
}

} // namespace sv::xmltracked
