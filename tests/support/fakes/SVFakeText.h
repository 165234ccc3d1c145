/*
 * Keeps the whole state of a text in one object, so a test can set it up, hand it to code that
 * expects the text interface, and then inspect what happened. Content and selection live in the
 * accessor alone, and the size is worked out from the content on each call. The remaining members
 * are counters and plain settings that the interface's setters store and its getters hand back.
 */
#pragma once

#include "core/graphics/SVPaintSurface.h"
#include "core/text/interface/SVTextInterface.h"
#include "support/SVTestRangeSpecAccessor.h"

#include <array>
#include <string>

// A plain in-memory text behind the text interface, for code that walks or edits texts through
// it. Content, selection and spec resolution are those of SVTestRangeSpecAccessor (paragraphs end
// after each CR); edits replace UTF-16 units and leave a caret after what they inserted. Formats
// are not kept: format queries answer default values. Each text read is counted, with the
// options it was asked with.
class SVFakeText : public SVTextInterface {
public:
    explicit SVFakeText(std::u16string text = std::u16string());
    explicit SVFakeText(const std::string& utf8);

    // Changes made through this reference bypass Clamped and Replace, so offsets given to it are
    // not brought inside the text here.
    SVTestRangeSpecAccessor& GetAccessor() { return mAccessor; }
    const std::u16string& GetContent() const { return mAccessor.GetText(); }
    // Swaps the whole text without Replace, so no caret is set here; what becomes of the selection
    // is up to the accessor.
    void SetContent(std::u16string text) { mAccessor.SetText(std::move(text)); }
    // Shows in IsReadOnly and CanEdit only; the editing methods do not consult it, so a test can
    // still change the text.
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }

    int GetReadCount() const { return mReads; }
    // The four options of the last text read.
    const std::array<int, 4>& GetLastReadOptions() const { return mLastOptions; }
    // The number of updates still open, not of those ever begun: two begins and one end leave 1.
    int GetUpdateCount() const { return mUpdates; }

    bool IsReadOnly() const override { return mReadOnly; }
    // Counts UTF-16 units, so a character outside the basic plane counts as two. This is the upper
    // limit for Clamped and for selection moves.
    int GetTextSize() const override { return static_cast<int>(GetContent().size()); }
    std::string ImpGetText(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode,
                           int expandMode) const override;
    std::u16string ImpGetText16(const SVRangeSpec& range, int caseStyles, int removePlaceholders, int hiddenMode,
                                int expandMode) const override;
    void SetText(const std::string& text, const SVRangeSpec& range, bool option1, bool option2) override;
    char16_t GetCharacterAt(const int& offset) const override;
    int DeleteText(const SVRangeSpec& range, short writer) override;
    void PasteText(SVTextInterface* source, const SVRangeSpec& range, bool trim, bool tracked, short writer) override;
    SVFontDesc GetFontDesc(const SVRangeSpec& range) const override;
    void SetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable) override;
    void SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range) override;
    SVStyleSheetID GetStyleSheetID(const SVRangeSpec& range) const override;
    void DefineStyle(const SVFontSpec& font, const SVParagraphSpec& paragraph, bool option) override;
    void ApplyStyleSheetAt(const SVStyleSheetID& style, const SVPositionSpec& position, bool option) override;
    SVGraphics GetGraphics() override;
    SVGenericRange<int> GetRange(const SVRangeSpec& range) const override;
    int GetPosition(const SVPositionSpec& position) const override;
    void SetSelection(const SVRangeSpec& range, bool redraw) override;
    bool MoveSelection(int kind, int direction, bool extend) override;
    void ExtendSelection(int offset, bool redraw) override;
    void InvalidateView() override;
    void BeginUpdate() override;
    void EndUpdate(int mode) override;
    bool IsUpdating() const override { return mUpdates > 0; }
    SVPaintSurface GetPaintSurface() const override { return mSurface; }
    void SetPaintSurface(const SVPaintSurface& surface, bool force) override;
    Lock GetLock() const override { return mLock; }
    void SetLock(Lock lock) override { mLock = std::move(lock); }
    void SetActive(bool active) override { mActive = active; }
    bool IsInactive() const override { return !mActive; }
    SVGenericRange<int> ScrapMemoryPaste(const SVMemObject& scrap, const SVRangeSpec& range) override;
    SVGenericRange<int> InsertString(const std::string& text, const SVRangeSpec& range) override;
    bool GetAttribute0x80() const override { return mAttribute0x80; }
    void SetAttribute0x80(bool on) override { mAttribute0x80 = on; }
    int GetScale() const override { return mScale; }
    void SetScale(int thousandths) override { mScale = thousandths; }
    bool GetAttribute0x800() const override { return mAttribute0x800; }
    void SetAttribute0x800(bool on) override { mAttribute0x800 = on; }
    void InvalidateRange(const SVRangeSpec& range) override;
    void Refresh() override {}
    void DropImages(const DropData& data, int offset) override;
    void ClearTable() override {}
    void SetAttribute0x4000000(bool on) override { mImagesHidden = !on; }
    bool CanEdit() const override { return !mReadOnly; }

private:
    // The resolved range kept inside the text, start before end.
    SVGenericRange<int> Clamped(const SVRangeSpec& range) const;
    // Overwrites the range, which must already be clamped, and returns where the new text lies.
    SVGenericRange<int> Replace(const SVGenericRange<int>& range, const std::u16string& text);

    SVTestRangeSpecAccessor mAccessor;
    bool mReadOnly = false;
    // Mutable, as is the options array, because the read methods that update them are const.
    mutable int mReads = 0;
    // In the order caseStyles, removePlaceholders, hiddenMode, expandMode; all zero until the
    // first read.
    mutable std::array<int, 4> mLastOptions{};
    // Depth of nested updates, never below zero; IsUpdating is true until the outermost one ends.
    int mUpdates = 0;
    SVPaintSurface mSurface{static_cast<SVPaintSurfaceImp*>(nullptr)};
    // Each text starts with a mutex of its own, which SetLock can replace. Being recursive, it can
    // be taken again by the thread that already holds it.
    Lock mLock = std::make_shared<std::recursive_timed_mutex>();
    bool mActive = true;
    bool mAttribute0x80 = false;
    bool mAttribute0x800 = false;
    bool mImagesHidden = false;
    // In thousandths, so 1000 is a factor of 1 and 1500 would be one and a half; stored without a
    // range check.
    int mScale = 1000;
};
