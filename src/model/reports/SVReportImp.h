#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/services/loop/SVIncrementalActionTaker.h"
#include "core/text/formats/SVAttributedString.h"
#include "model/reports/prefs/SVReportElementPrefs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVFontSpec;
class SVGalleyText;
class SVMultiPageText;
class SVReportElement;
class SVReportMeasurer;
class SVRangeSpec;
class SVReportPrefs;
class SVScript;
class SVSPText;
class SVUndoMgr;

// The base of every report: a run that writes a summary of a script, step by step, into the
// text of a new document. It keeps the source text's selection and scroll position and gives
// them back when it is destroyed, and holds the display of both texts while it lives.
//
// Report text: a paragraph ends with "\r"; a table row is its cells separated by "\t"; formats
// are switched by applying an element format at the insertion point before the text that
// carries it. Every report begins with its title block and gives the report text a page header
// (the title string, a right tab and the page number) and a page footer (the date).
class SVReportImp : public SVIncrementalActionTaker {
public:
    // The character-set classes the converter marks: every group but the two lowest.
    static constexpr std::uint32_t kConverterClassMask = 0xFFFFFFFCu;
    // The step by which report sections indent their text: a quarter inch.
    static int IndentStep();

    // The report text may be null for a run that only gathers data.
    SVReportImp(SVSPText* sourceText, SVMultiPageText* reportText, SVReportPrefs* prefs, std::string documentName);
    ~SVReportImp() override;

    void Begin() override {}
    bool DoStep(int& progress) override;
    int GetTotal() override { return 0; }
    void End() override {}
    virtual std::string GetTitle() const { return std::string(); }
    virtual std::string GetProgressTitle() const { return std::string(); }
    // Runs the report's steps behind a progress dialog until a step answers false; a step that
    // answers true without moving its position ends the run (logged), so that no report loops.
    virtual void Run();
    // The text after the document name in the title string.
    virtual std::string GetHeader() const { return std::string(); }

    // The title string: the document name up to its last "." (all of it without one), then the
    // header.
    std::string MakeTitle() const;
    // The title in element 1's format, then an empty line.
    void WriteTitle();
    // The element's character format (every field), its paragraph format, then its left indent
    // plus the hanging indent and minus the hanging indent as first-line indent, at the text's
    // insertion point.
    static void ApplyElementFormat(SVGalleyText& text, const SVReportElement& element);
    // Every field of the character format but the font name over the range, so that the fonts
    // of the writing systems a converted text chose stay.
    static void SetFontKeepingNames(SVGalleyText& text, const SVFontSpec& font, const SVRangeSpec& range);
    // The text at the end of the report text, as it is.
    void WriteText(const std::string& text);
    // The text at the end of the report text, each stretch of one writing system in its font.
    void WriteConvertedText(const std::string& text);
    // The text with runs that mark the font of each writing system's stretch (none when no
    // detector is installed).
    SVAttributedString ConvertText(const std::string& text) const;
    // The converted text inserted at the insertion point of any text.
    void InsertConvertedText(SVGalleyText& text, const std::string& string) const;

    // The standard page header and footer: the header (not on the first page) in element 8's
    // format holding the title string, a right tab one point left of its right indent and the
    // page-number field; the footer (on every page) in element 9's holding the date field.
    void WriteHeaderFooter();
    // The same, and in the header after the page-number field a "\r" and what the writer adds
    // (a report's column headings, repeated on every page).
    void WriteHeaderFooter(const std::function<void(SVGalleyText& header)>& addToHeader);

    // Removes every tab stop of the paragraph at the text's insertion point.
    static void ClearTabStops(SVGalleyText& text);
    // A right tab stop at the position, at the text's insertion point.
    static void SetRightTab(SVGalleyText& text, int position);
    // The label of the source text's page that holds the offset; empty without a source text.
    std::string PageLabelAt(int offset) const;

    // The measurer of the report's columns, made on first use.
    const SVReportMeasurer& GetMeasurer() const;

    // The element format of the id from the preferences (the default formats without any).
    SVReportElement GetElement(int id) const;

    SVSPText* GetSourceText() const { return mSourceText; }
    // The script that owns the source text; null without one.
    SVScript* GetSourceScript() const;
    SVMultiPageText* GetReportText() const { return mReportText; }
    SVReportPrefs* GetPrefs() const { return mPrefs; }
    const std::string& GetDocumentName() const { return mDocumentName; }

protected:
    // Runs the takers in order behind one progress dialog, each guarded against steps that
    // answer true without moving on.
    void RunTakers(const std::vector<SVIncrementalActionTaker*>& takers);

private:
    SVSPText* mSourceText;
    SVMultiPageText* mReportText;
    SVReportPrefs* mPrefs;
    // The formats of a run without preferences (one that only gathers data).
    SVReportElementPrefs mDefaultElements;
    mutable std::unique_ptr<SVReportMeasurer> mMeasurer;
    std::string mDocumentName;
    SVGenericRange<int> mSavedSelection;
    SVGenericPoint<int> mSavedScrollPosition;
    // The report text's undo manager, given back when the report ends: writing the report
    // records no undo (the new document opens with nothing to undo).
    SVUndoMgr* mReportUndoMgr = nullptr;
};
