#pragma once

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <cstdint>
#include <functional>
#include <vector>

// The formats one read made while it built a text at its end, kept so that a later paragraph or
// run that starts from the same engine format with the same description takes the format made
// before in a few engine steps instead of going the editing road again:
// - a paragraph appended with a style sheet (SVGalleyText::AppendParagraphAtEnd) takes the format
//   the paragraph appended after the same format with the same description was left with, under
//   its own identity, also when the paragraph waits for its first text to go into the engine with
//   its break (PrepareParagraph);
// - a run's text at the end takes the character format that formatting an earlier run of the same
//   format with the same font description gave it.
// A paragraph format is kept and reused only between formats that carry an identity; where the
// text's format steps, told that the paragraph's format is replaced, would do more than look
// (SVGalleyFormatSteps::IsQuietReplacement), they are told so as the editing road tells them.
// Made for one read (the engine may renumber its records and fonts between reads); borrows the
// text.
class SVTextAppendedFormats {
public:
    explicit SVTextAppendedFormats(SVGalleyText& text) : mText(text) {}
    SVTextAppendedFormats(const SVTextAppendedFormats&) = delete;
    SVTextAppendedFormats& operator=(const SVTextAppendedFormats&) = delete;

    // What text.AppendParagraphAtEnd(desc, withBreak) leaves.
    void AppendParagraph(const SVParagraphDesc& desc, bool withBreak);
    // The new paragraph of AppendParagraph(desc, true) prepared before its break goes in, so that
    // break, format and the paragraph's first text go into the engine together
    // (SVGalleyText::AppendNewParagraphAtEnd): only from a kept format whose replacement the
    // format steps only look at, and with a plain typing format for the break (no object's).
    // False, with nothing prepared, otherwise.
    bool PrepareParagraph(const SVParagraphDesc& desc, SVGalleyText::NewParagraph& prepared);
    // The text from `start` to the end, just appended, formatted as `format` (a change of its
    // character format with `font`, the only thing it changes) formats it.
    void FormatRun(int start, const SVFontDesc& font, const std::function<void()>& format);

private:
    struct MadeParagraph {
        par_info from;
        SVParagraphDesc desc;
        std::int64_t width = 0;
        par_info made;
    };
    struct MadeRun {
        style_info from;
        SVFontDesc font;
        style_info made;
        bool unchanged = false;
    };

    // The kept paragraph for desc from the format `from` at that layout width, or null.
    const MadeParagraph* FindKept(const SVParagraphDesc& desc, const par_info& from, std::int64_t width) const;
    // Whether the typing format at the end of the text is a plain one: no object's, no
    // procedure that alters it as it changes.
    bool IsPlainTypingFormat() const;
    // The format of the text's last paragraph, and whether that paragraph is empty.
    par_info LastParagraphFormat(bool& empty) const;
    std::int64_t LayoutWidth() const;
    bool IsQuietReplacement(const par_info& from, const par_info& to) const;
    // Tells the text's format steps that the last paragraph's format `from` is replaced by `to`.
    void TellReplacement(const par_info& from, const par_info& to);
    // The character format of the text's last run, when it holds [start, end) of the text and
    // is no object; false otherwise.
    bool LastRunFormat(int start, style_info& format) const;

    SVGalleyText& mText;
    std::vector<MadeParagraph> mParagraphs;
    std::vector<MadeRun> mRuns;
};
