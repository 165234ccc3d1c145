#pragma once

#include "model/panes/items/SVSceneItemImp.h"

// A scene as an outline row: the heading line, then the first action line, the title and the
// summary, each only while its switch is on.
class SVOutlineRow : public SVSceneItemImp {
public:
    struct Lines {
        bool showTitle = true;
        bool showSummary = true;
        bool showAction = true;
    };

    SVOutlineRow(int sceneIndex, int width, SVScript* script, const SVGraphics& graphics, const SVFontSpec& font,
                 Flags flags, Lines lines, int top, int left);

    // The four line heights (those of hidden lines 0) and the margins, plus 6.
    int GetRowHeight() const;
    SVGenericRect<int> GetRect() const override;
    SVGenericRect<int> GetActionRect() const;
    SVGenericRect<int> GetTitleRect() const override;
    SVGenericRect<int> GetSummaryTextRect() const override;
    SVGenericRect<int> GetBodyRect() const override { return GetSummaryTextRect(); }
    int GetTopMargin() const override { return 3; }
    int GetBottomMargin() const override { return 3; }
    void DrawBody() override;
    std::string GetSummaryPlaceholder() const override { return {}; }
    // The text of the scene's first Action paragraph (upper-cased for an all-caps element).
    std::string GetActionText() const;
    static std::string ActionTextOf(const SVScene& scene);

private:
    SVFontSpec PlainFont() const;

    Lines mLines;
    int mWidth;
    int mTop;
    int mLeft;
};
