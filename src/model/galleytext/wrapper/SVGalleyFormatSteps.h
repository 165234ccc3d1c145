#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>

// What a text object adds to the format procedures of its own document (the typing format and
// the replacing of a paragraph format), installed on its wrapper.
//
// The procedures run inside the text engine while it changes the document: a step reads the
// document only through the records it is handed and the readers below, which look the records
// up without locking, laying out or changing anything. It never calls the engine or its text
// object back (either could lay the text out or change the records the engine is working on).
class SVGalleyFormatSteps {
public:
    SVGalleyFormatSteps() = default;
    SVGalleyFormatSteps(const SVGalleyFormatSteps&) = delete;
    SVGalleyFormatSteps& operator=(const SVGalleyFormatSteps&) = delete;
    virtual ~SVGalleyFormatSteps() = default;

    // The typing format at the caret is being settled; answers whether the step changed it.
    virtual bool AdjustTypingFormat(const galley_rec& doc, style_info& style) = 0;
    // A paragraph's format is replaced by another (the document still holds the old one).
    virtual void ParagraphFormatReplaced(const galley_rec& doc, const par_info& oldPar, const par_info& newPar) = 0;
    // Whether ParagraphFormatReplaced with these formats only looks, changing nothing, whatever
    // the document around them; false where a step cannot tell.
    virtual bool IsQuietReplacement(const galley_rec& doc, const par_info& oldPar, const par_info& newPar) const
    {
        static_cast<void>(doc);
        static_cast<void>(oldPar);
        static_cast<void>(newPar);
        return false;
    }

    // The caret's offset, or the start of the selection.
    static std::int64_t SelectionStart(const galley_rec& doc);
    // The paragraph format at a text offset (the last paragraph's past the end), or null.
    static const par_info* ParagraphFormatAt(const galley_rec& doc, std::int64_t offset);
    // The paragraph run list's entries: the start of entry i and its format; false past the last.
    static bool ParagraphEntry(const galley_rec& doc, std::int64_t index, std::int64_t& start, const par_info*& format);
    // The index of the entry holding the offset.
    static std::int64_t ParagraphEntryIndex(const galley_rec& doc, std::int64_t offset);
};
