#pragma once

#include "model/plotwall/SVBeatItem.h"

#include <memory>

class SVGalleyText;
class SVSPText;

// A beat card that shows one scene of the script: its heading, shortened to the card's width,
// on the first line and its first action paragraph under it, on the scene's colour. The card
// follows the scene named by its list item's "SceneIndex": each drawing copies the scene's
// texts, title and colour into the list item, with no notification, no token and no undo step,
// so the document stays as it was.
class SVSceneBeatItem : public SVBeatItem {
public:
    SVSceneBeatItem();
    ~SVSceneBeatItem() override;

    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) override;
    bool IsSelectable() const override { return false; }
    void UpdateLayout() override;
    void Initialize() override;

    // How many UTF-16 units of the text fit the width in the font (at most the text's length).
    static int FitCount(const std::u16string& text, int width, const SVFontSpec& font);
    // The first max(0, fit - 2) units followed by "…" when the text is longer than what fits; a
    // cut never splits a surrogate pair.
    static std::u16string Shorten(const std::u16string& text, int fit);

protected:
    explicit SVSceneBeatItem(SVItemType type);
    // A copy of the range of the script text as the card shows it (shortened to the label's
    // width when asked), in the list item's text of the key.
    void CopyIntoContent(const SVSPText& text, const SVGenericRange<int>& range, bool shorten);
    void CopyIntoSummary(const SVSPText& text, const SVGenericRange<int>& range);
};
