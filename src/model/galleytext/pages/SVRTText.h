#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/galleytext/pages/SVMultiPageText.h"

#include <memory>
#include <string>

class SVTextParagraphRun;
template <class Run>
class SVParagraphDataMgr;

// The text object of rich-text documents (and of the title page a script document keeps beside
// its script): a multi-page text whose page, desk and text colours come from the colour themes
// and follow a change of theme at once ("Theme changed"), whose zoom is given for a 96-dpi
// screen, whose paragraphs keep their own identifiers when Enter splits one, whose pastes drop
// the pasted paragraphs' style sheets and keep the format of the pasted last paragraph, and which
// keeps paragraph runs that follow every insertion and deletion.
//
// It accepts its own pasteboard type first and never RTF, and has no hidden text.
class SVRTText : public SVMultiPageText, public SVObserver {
public:
    using ParagraphDataMgr = SVParagraphDataMgr<SVTextParagraphRun>;

    // The pasteboard type the rich text takes before every other.
    static constexpr char kOwnPasteboardType[] = "example.scrivora.item.box";
    // The type it declines.
    static constexpr char kDeclinedPasteboardType[] = "public.rtf";

    SVRTText(void* owner, std::int64_t ownerData, const SVPaper* paper);
    SVRTText(const SVRTText&) = delete;
    SVRTText& operator=(const SVRTText&) = delete;
    // Unregisters from every notification and unbinds the paragraph runs, which may live on with
    // other holders.
    ~SVRTText() override;

    const std::shared_ptr<ParagraphDataMgr>& GetRunManager() const { return mParagraphDataMgr; }

    // The screen resolution the zoom is expressed for: the graphics factory's, at least 96 dpi.
    static double GetZoomResolution();

    // ---- overrides of the text object ----

    std::shared_ptr<SVAbstractParagraphDataMgr> GetParagraphDataMgr() const override;
    // The scale for a 96-dpi screen: the engine scale (GetEngineScale, which stays the text
    // object's own) × 72 / R, where R is GetZoomResolution.
    int GetScale() const override;
    // The engine gets thousandths × R / 72; the header and footer 1000 × R / 72.
    void SetScale(int thousandths) override;
    // "PageColor" of the text's theme (of the current theme while another is current).
    SVColor GetBackgroundColor() const override;
    SVColor GetDefaultBackgroundColor() const override;
    // Stores the colour as the "Day Mode" "PageColor" of the text's theme, then applies the page
    // colour the theme now gives.
    void SetBackgroundColor(const SVColor& color) override;
    // "TextColor" of the text's theme.
    SVColor GetTextColor() const override;
    SVColor GetDefaultTextColor() const override;
    // Stores the colour as the "Day Mode" "TextColor" of the text's theme, then applies the text
    // colour the theme now gives.
    void SetTextColor(const SVColor& color) override;
    bool SupportsHiddenText() const override;
    // The base's pass, then every paragraph of the scrap's text loses its style sheet, and the
    // scrap drops its closing paragraph break and notes whether the paste lands at the end of a
    // paragraph's text.
    int PrepareScrapPaste(SVGalleyScrapText& scrap, int& offset) override;
    // Puts back the paragraph break the preparation took from a paste that lands inside a
    // paragraph, and gives the paragraph the pasted text ends in the alignment and indents of the
    // scrap's last paragraph.
    void FinishScrapPaste(SVGalleyScrapText& scrap, int& offset, bool flag) override;

    // ---- overrides of the multi-page text ----

    // "BackgroundColor" of the text's theme.
    SVColor GetDeskColor() const override;
    // "BorderStrokeColor" of the text's theme.
    SVColor GetPageBorderColor() const override;
    // "BackgroundColor" of the text's theme.
    SVColor GetPageBandFallbackColor(int pageIndex) const override;
    // The print option "Print Colored Text".
    bool ShouldPrintColoredText() const override;

    // "Theme changed": the theme's colours go to the engine, and the current display is redrawn.
    void Notify(const SVNotification& notification) override;

protected:
    // After Enter, a paragraph that carries the same identifier as the paragraph before it (the
    // split copied it) gets a fresh identifier of its own.
    void DidHandleKey(const SVKeyEvent& event) override;

private:
    SVColor ThemeColor(const std::string& role) const;
    SVColor DefaultThemeColor(const std::string& role) const;
    void StoreThemeColor(const std::string& role, const SVColor& color);
    // Gives the paragraphs the range meets the alignment and indents of the last paragraph of the
    // pasted text.
    void CopyLastParagraphFormat(SVGalleyText& pasted, const SVGenericRange<int>& range);

    std::shared_ptr<ParagraphDataMgr> mParagraphDataMgr;
};
