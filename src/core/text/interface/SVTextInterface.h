#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/services/notify/SVSubject.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

class SVFontDesc;
class SVFontSpec;
class SVGraphics;
class SVKeyEvent;
class SVMemObject;
class SVMouseListener;
class SVPaintSurface;
class SVParagraphDesc;
class SVParagraphSpec;
class SVPositionSpec;
class SVRangeSpec;
class SVStyleSheetID;

// The engine-independent face of an editable text: what panes, commands, importers, exporters,
// reports, speech and collaboration do to a text, naming the text with range specs. Offsets count
// UTF-16 units; texts in std::string are UTF-8. The text objects implement it; the operations
// with a body here are what a text answers when it does not say otherwise. The int, bool and
// short options are passed through to the text objects, which give them their meaning.
class SVTextInterface : public SVSubject {
public:
    // The lock a text works under; linked texts share one.
    using Lock = std::shared_ptr<std::recursive_timed_mutex>;
    // Data dropped on a text, by clipboard type name.
    using DropData = std::unordered_map<std::string, std::unique_ptr<SVMemObject>>;

    SVTextInterface() = default;
    ~SVTextInterface() override;

    // True while the owning document's security makes the text read-only.
    virtual bool IsReadOnly() const = 0;
    // The number of UTF-16 units.
    virtual int GetTextSize() const = 0;

    // The text of a range, through ImpGetText.
    virtual std::string GetText(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode,
                                int expandMode) const;
    // The UTF-16 text of ImpGetText16 as UTF-8.
    virtual std::string ImpGetText(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode,
                                   int expandMode) const = 0;
    // The UTF-16 text of a range, through ImpGetText16.
    virtual std::u16string GetText16(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode,
                                     int expandMode) const;
    virtual std::u16string ImpGetText16(const SVRangeSpec& range, int caseStyles, int removePlaceholders,
                                        int hiddenMode, int expandMode) const = 0;
    // Replaces the range with the text.
    virtual void SetText(const std::string& text, const SVRangeSpec& range, bool option1, bool option2) = 0;
    // The first unit of the text of {offset, offset + 1}; a space at the text end or when that
    // text is empty.
    virtual char16_t GetCharacterAt(const int& offset) const = 0;
    // Removes the range (as a tracked deletion while changes are tracked); answers the number of
    // units removed. Posts "Selection Changed" when the selection overlapped the range.
    virtual int DeleteText(const SVRangeSpec& range, short writer) = 0;
    // Replaces the range with the content of another text.
    virtual void PasteText(SVTextInterface* source, const SVRangeSpec& range, bool trim, bool tracked,
                           short writer) = 0;

    // The character format common to the range.
    virtual SVFontDesc GetFontDesc(const SVRangeSpec& range) const = 0;
    // Applies the defined fields of a character format.
    virtual void SetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable) = 0;
    // The paragraph format common to the range; by default one with no field defined.
    virtual SVParagraphDesc GetParagraphDesc(const SVRangeSpec& range) const;
    // Applies the defined fields of a paragraph format.
    virtual void SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range) = 0;
    // The character and paragraph styles of the range.
    virtual SVStyleSheetID GetStyleSheetID(const SVRangeSpec& range) const = 0;
    // Defines (or replaces) the style named by the paragraph format's style-sheet identifier and
    // updates the text that uses it.
    virtual void DefineStyle(const SVFontSpec& font, const SVParagraphSpec& paragraph, bool option) = 0;
    // Gives the whole paragraph at the position the style, then posts "Font Changed".
    virtual void ApplyStyleSheetAt(const SVStyleSheetID& style, const SVPositionSpec& position, bool option) = 0;

    // A drawing object for the text.
    virtual SVGraphics GetGraphics() = 0;

    // Resolves a range spec or a position spec against the text.
    virtual SVGenericRange<int> GetRange(const SVRangeSpec& range) const = 0;
    virtual int GetPosition(const SVPositionSpec& position) const = 0;

    // Sets the selection; with redraw and an empty range the caret is drawn.
    virtual void SetSelection(const SVRangeSpec& range, bool redraw) = 0;
    // Caret and selection movement for the editing keys (direction: non-zero forward, 0
    // backward). Kind 0 moves one character and answers false when the selection already
    // reaches that end of the text; kinds 1 to 6 hand the text engine its insert and arrow-key
    // verbs and answer true when the selection is unchanged afterwards.
    virtual bool MoveSelection(int kind, int direction, bool extend) = 0;
    // Extends the selection to an offset.
    virtual void ExtendSelection(int offset, bool redraw) = 0;

    // The bounds of the attached paint surface; by default the zero rectangle.
    virtual SVGenericRect<int> GetViewRect() const;
    // Asks the attached paint surface to redisplay its whole bounds.
    virtual void InvalidateView() = 0;
    // The rectangle around the laid-out lines at a position; by default the zero rectangle.
    virtual SVGenericRect<int> GetLineRect(int option1, int option2, const SVPositionSpec& position) const;
    // GetCharacterRect with both options 1 in the text objects; by default the zero rectangle.
    virtual SVGenericRect<int> GetCaretRect(const SVPositionSpec& position) const;
    // The rectangle of the character at a position; by default the zero rectangle.
    virtual SVGenericRect<int> GetCharacterRect(int option1, int option2, const SVPositionSpec& position) const;

    // A batch of changes: while the update count is above 0 nothing is drawn. EndUpdate lowers
    // the count (never below 0); with mode 1 outstanding layout is completed and redrawn.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate(int mode) = 0;
    virtual bool IsUpdating() const = 0;
    // The begin-change of a batch meant to end with the redraw mode, as SVTextUpdateGuard opens
    // it: raises the count like BeginUpdate and answers whether this began the outermost batch.
    // Texts that prepare for the mode override it.
    virtual bool BeginChange(int redrawMode);

    // A copy of the attached paint surface.
    virtual SVPaintSurface GetPaintSurface() const = 0;
    // Attaches a paint surface. Unless forced, a surface equal to the current one changes
    // nothing; a valid surface becomes the drawing port and, when its bounds differ from the old
    // surface's, its bounds become the visible area.
    virtual void SetPaintSurface(const SVPaintSurface& surface, bool force) = 0;

    virtual Lock GetLock() const = 0;
    virtual void SetLock(Lock lock) = 0;

    // Gives the text the mouse listener of the pane that shows it; by default ignored.
    virtual void SetMouseListener(std::shared_ptr<SVMouseListener> listener);

    // Turns the highlighting of the selection on or off.
    virtual void SetActive(bool active) = 0;
    virtual bool IsInactive() const = 0;

    // Pastes a clipboard scrap held in a memory block into the range; answers the pasted range,
    // unresolved when nothing was pasted.
    virtual SVGenericRange<int> ScrapMemoryPaste(const SVMemObject& scrap, const SVRangeSpec& range) = 0;
    // Replaces the range with plain text of detected character set; answers the inserted range.
    // Posts "Text Changed", "Selection Changed" and "Scroll Position Changed".
    virtual SVGenericRange<int> InsertString(const std::string& text, const SVRangeSpec& range) = 0;

    // Text-engine attribute 0x80 (invisible characters shown); setting it refreshes the text.
    virtual bool GetAttribute0x80() const = 0;
    virtual void SetAttribute0x80(bool on) = 0;

    // Idle-time work; by default none.
    virtual void Idle();
    // Processes a key event; by default ignored.
    virtual void HandleKey(const SVKeyEvent& event);

    // The display scale in thousandths (1000 = 100 %).
    virtual int GetScale() const = 0;
    // The scale the view uses; by default GetScale.
    virtual int GetViewScale() const;
    // Sets the scale and posts "Appearance Changed".
    virtual void SetScale(int thousandths) = 0;

    // Text-engine attribute 0x800 (smart quotes).
    virtual bool GetAttribute0x800() const = 0;
    virtual void SetAttribute0x800(bool on) = 0;

    // Marks the lines of the range for new layout.
    virtual void InvalidateRange(const SVRangeSpec& range) = 0;
    virtual void Refresh() = 0;
    // The number of laid-out lines of the whole text; by default 0.
    virtual int GetLineCount() const;
    // Inserts the image files carried by a drop, one after another from the offset.
    virtual void DropImages(const DropData& data, int offset) = 0;
    // Empties the ordered table that the text object keeps.
    virtual void ClearTable() = 0;
    // A copy of the list of clipboard types that the text's owner configured; by default empty.
    virtual std::list<std::string> GetList() const;
    // Clears text-engine attribute 0x4000000 when true and sets it when false (the attribute
    // hides images, so true shows them).
    virtual void SetAttribute0x4000000(bool on) = 0;
    virtual bool CanEdit() const = 0;
};
