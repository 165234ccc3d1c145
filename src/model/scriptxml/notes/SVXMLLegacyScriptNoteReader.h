#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/notes/SVScriptNote.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"

#include <memory>
#include <string>

class SVColor;
class SVSPText;
class SVWriter;
class SVXML;
class SVXMLText;

namespace sv::xml::detail {

// The note being read and the paragraph list of its body, made before the reader's base so that
// the base reads the element's paragraphs into the body.
struct LegacyScriptNoteBody {
    LegacyScriptNoteBody(SVXML& xml, SVSPText& text);
    ~LegacyScriptNoteBody();
    std::shared_ptr<SVScriptNote> mNote;
    std::unique_ptr<SVXMLText> mBody;
};

} // namespace sv::xml::detail

// The older form of a script note: a "ScriptNote" inside a script paragraph (anchored where it
// stands) or in "UnanchoredScriptNotes", with no identity or range of its own. The note is
// registered at once with a placeholder anchor and a deferred action of the script gives its run
// the range once the whole document is read: the start of its paragraph for an anchored note,
// (0, 0) for an unanchored one. Documents of version 1 and older store no attributes; their
// anchored notes are anchored at their paragraph's start too, and their unanchored ones dropped.
class SVXMLLegacyScriptNoteReader : private sv::xml::detail::LegacyScriptNoteBody, public SVXMLNodeReader {
public:
    SVXMLLegacyScriptNoteReader(SVXML& xml, SVSPText& text, bool anchored);
    ~SVXMLLegacyScriptNoteReader() override;

    void ReadAttributes() override;
    void ReadValue() override {}
    void Apply() override;
    void AddScriptNote(const SVGenericRange<int>& range, const SVColor& color, const std::string& title,
                       const std::string& type, const SVWriter& writer, const SVScriptNote::Time& created,
                       const SVScriptNote::Time& modified);

    // Reads "ScriptNote" of a script paragraph (process start-up).
    static void Register();
    static void Unregister();

private:
    SVSPText& mText;
    bool mAnchored;
    // Where the anchored note's paragraph starts.
    int mParagraphStart = 0;
};

// Reads the "UnanchoredScriptNotes" child of the current node, when there is one.
void ReadUnanchoredScriptNotes(SVXML& xml, SVSPText& text);
