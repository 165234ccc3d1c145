#pragma once

#include "core/kernel/SVUUID.h"
#include "model/find/SVGalleyFindReplace.h"

#include <string>
#include <vector>

class SVBeatDisplayBoard;
class SVItem;

// The find window's search over the beats of the front script's Plotwall instead of its text.
// The beats are walked in the byte order of their ids (from the end backward); in each, the title
// and then the body ("Content") are searched, from the beat's stored selection when the search is
// already in that field. A match makes the beat the board's only selection, activates the field's
// control and selects the match there. Selections and positions are UTF-16 units of the field,
// the text compared as the find walker compares it (quotes straightened, each code point
// upper-cased on its own without match case), so a match after "é" or an astral character is
// found and selected where it is; a backward search finds title matches before the selection.
// An empty search text finds nothing. At the end of the board the writer is asked once whether
// to go on from the other end. A replacement passes its "SetListItemString" (title) or
// "SetListItemScrap" (body) token first and is skipped when that is refused; a body replacement
// is one undo step of the body's text.
class SVPlotwallFindReplace : public SVGalleyFindReplace {
public:
    static constexpr int kTitleControl = 0;
    static constexpr int kContentControl = 2;
    static constexpr char kEndMessage[] = "Scrivora has reached the end of your Plotwall.";
    static constexpr char kEndQuestion[] = "Do you want to continue from the beginning?";
    static constexpr char kStartMessage[] = "Scrivora has reached the beginning of your Plotwall.";
    static constexpr char kStartQuestion[] = "Do you want to continue from the end?";

    bool Find(const std::string& text, bool matchCase, bool wholeWords, bool continuing, SV::Direction direction,
              bool noWrap) override;
    bool Replace(const std::string& text, const std::string& replacement) override;
    int ReplaceAll(const std::string& text, const std::string& replacement, bool matchCase, bool wholeWords) override;
    bool ReplaceSelection(const std::string& replacement, const std::string& text) override;
    // The body of the current beat.
    SVGalleyText* GetText() const override;
    SVTextDisplay* GetPane() const override { return nullptr; }
    // The current beat's stored selection in its active field; the unset range without one.
    SVGenericRange<int> GetSelectionRange() const override;
    void SetSelection(const SVRangeSpec& range) override;
    void ShowSelection() override {}
    void BeginBatch() override {}
    void EndBatch() override {}

    // The board searched: the Plotwall of the display manager's front script.
    virtual SVBeatDisplayBoard* GetBoard() const;

private:
    struct Match {
        SVUUID card = SVUUID::Nil();
        int control = -1;
        int start = -1;
        int end = -1;
    };
    const std::vector<SVUUID>& Order(SVBeatDisplayBoard& board);
    SVUUID CurrentCard(SVBeatDisplayBoard& board) const;
    Match Search(SVBeatDisplayBoard& board, const std::u16string& pattern, bool matchCase, bool wholeWords,
                 bool backward);
    static std::u16string FieldUnits(SVBeatDisplayBoard& board, const SVUUID& card, int control);
    void Show(SVBeatDisplayBoard& board, const Match& match);

    std::vector<SVUUID> mOrder;
    bool mHoldOrder = false;
};
