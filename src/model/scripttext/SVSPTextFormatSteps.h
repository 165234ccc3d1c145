#pragma once

#include "model/galleytext/wrapper/SVGalleyFormatSteps.h"

class SVElement;
class SVSPText;

// The script text's steps in the format procedures of its document:
// - typed text takes the element of its paragraph (the element's style bits and character style
//   sheet) when the typing format still carries another sheet, the active revision set while
//   revision mode is on, and the writer who types while changes are tracked (insertion writer;
//   the deletion writer cleared);
// - a paragraph format of an element other than a scene heading's that replaces another while the
//   paragraph at the selection is a scene heading tells the script that this scene heading goes.
// Everything is read from the records the engine hands over, the element list and the text's own
// revision and tracking settings; nothing calls the engine back.
class SVSPTextFormatSteps : public SVGalleyFormatSteps {
public:
    explicit SVSPTextFormatSteps(SVSPText& text) : mText(text) {}

    bool AdjustTypingFormat(const galley_rec& doc, style_info& style) override;
    void ParagraphFormatReplaced(const galley_rec& doc, const par_info& oldPar, const par_info& newPar) override;
    // Quiet unless a paragraph format of another element replaces a scene heading's (or a format
    // without identity, where the paragraph at the selection decides).
    bool IsQuietReplacement(const galley_rec& doc, const par_info& oldPar, const par_info& newPar) const override;

    // Application slots of the typing format.
    static constexpr int kRevisionSlot = 28;
    static constexpr int kInsertingWriterSlot = 31;
    static constexpr int kDeletingWriterSlot = 32;

private:
    // The script's element of a paragraph format (by its sheet), or null.
    const SVElement* ElementOf(const par_info* par) const;
    // The paragraph-list entry whose format carries the paragraph identity of the format; -1 when
    // the format has none or no entry carries it. Every paragraph carries an identity of its own,
    // so at most one entry does.
    static std::int64_t EntryOfParagraph(const galley_rec& doc, const par_info& par);
    // The revision set new text is marked with: the active one while revision mode is on, else 0.
    int TypingRevision() const;
    // The writer new text is tracked under: the current writer while tracking is on, else 0.
    int TypingWriter() const;

    SVSPText& mText;
};
