#pragma once

#include <string_view>

class SVChangeTracker;
class SVFontDesc;
class SVTrackChangeMarkups;
class SVWriterManager;
class SVXML;
class SVXMLAttributeList;

// The tracked-change attributes of a "Text" run or of the paragraph break a "Paragraph" carries
// ("AdditionMarkupID", "AdditionMarkupTimestamp", "DeletionMarkupID",
// "DeletionMarkupTimestamp"). Writer numbers are not stored: each mark is written as a new
// markup of the script's table, which names the kind of change and the writer's ID, and is read
// back through the table and the document's writer list. The addition and the deletion are
// checked each on its own, so that a number outside the writer list drops only its own mark.
namespace sv::xmltracked {

// Writes the marks of the format (a run's, or the break's) on the current element: for each of
// the addition and the deletion whose number lies in 1..the tracker's writer count, a new markup
// and its time when that is not 0.
void WriteMarks(SVXML& xml, const SVFontDesc& format, SVTrackChangeMarkups& markups, const SVChangeTracker& tracker);
// Whether WriteMarks can write anything with the tracker: its writer list is not empty.
bool CanWriteMarks(const SVChangeTracker& tracker);

// What a read found: the two numbers (0 for none) and their times (0 for none).
struct Marks {
    int addition = 0;
    int deletion = 0;
    int additionTime = 0;
    int deletionTime = 0;

    bool Any() const { return addition != 0 || deletion != 0; }
};

// A run's marks: the entry's kind decides whether a markup is an addition or a deletion.
Marks ReadRunMarks(SVXMLAttributeList& attributes, const SVTrackChangeMarkups& markups, const SVWriterManager& writers);
// A break's marks: the attribute that names the markup decides.
Marks ReadBreakMarks(std::string_view additionID, std::string_view additionTime, std::string_view deletionID,
                     std::string_view deletionTime, const SVTrackChangeMarkups& markups,
                     const SVWriterManager& writers);

// The four tracked fields of the format defined from the marks (0 where there is none).
void ApplyMarks(const Marks& marks, SVFontDesc& format);

} // namespace sv::xmltracked
