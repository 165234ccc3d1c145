#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/text/colors/SVColor.h"
#include "model/galleytext/pages/SVMultiPageData.h"
#include "model/galleytext/pages/SVPaper.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

class SVGraphics;
class SVHeaderDisplayObject;
class SVHeaderMgr;
class SVIStream;
class SVOStream;
class SVWatermarkSettings;

// The text object of documents laid out on pages: paper, the engine page area, four margins, a
// page header and footer, three view modes (0 normal, 1 page, 2 speed), page labels and the
// document's watermark. Lengths are whole points, paper sizes inches.
//
// Paginated means that bits 0x1 (the page area repeats downward) and 0x4 (the last page keeps
// its full size) of the engine's document-information flags are both set.
//
// In speed view the text keeps a linked paginated copy (SVGalleyTextPaginated) that answers the
// page questions; the chain rules:
// - margin getters answer from a linked multi-page text, else 0 in speed view, else the stored
//   value; margin setters go to the linked multi-page text first, then are stored here too;
// - pagination, paper and page size go to a linked paginated copy instead of this text.
// A linked text of another kind leaves the operation to this text alone.
//
// The definitions are split by topic:
//   SVMultiPageText.cpp          construction, margins, header and footer, paper, pagination,
//                                view modes, page labels, watermark, colours, streaming,
//                                scrolling
//   SVMultiPageTextDrawing.cpp   drawing the pages, their bands, headers and footers
class SVMultiPageText : public SVGalleyText {
public:
    // Turns a one-based page number into its label.
    using PageLabelFormatter = std::function<void(std::string& out, const int& number)>;
    // Turns a label back into its one-based page number.
    using PageLabelParser = std::function<int(const std::string& label)>;

    // Owner and owner data go to the text unchanged. Without a paper the printer's paper is
    // taken (Letter when there is no printer); the page area is not set here.
    // The header and footer defaults are filled in at once or on demand (SVHeaderMgr::Defaults).
    SVMultiPageText(void* owner, std::int64_t ownerData, const SVPaper* paper,
                    SVHeaderMgr::Defaults bands = SVHeaderMgr::Defaults::kAtOnce);
    SVMultiPageText(const SVMultiPageText&) = delete;
    SVMultiPageText& operator=(const SVMultiPageText&) = delete;
    ~SVMultiPageText() override;

    // The vertical gap between page repetitions that page and normal view store: 0.2 inch, 14 pt.
    static int GetStandardPageGap();

    // ---- operations added, overridden by the script and rich texts ----

    // Extra space a line starting at the offset gets above it; 0 here (the script text answers
    // for its dual dialogue being edited in place).
    virtual int GetDualDialogueSpaceBefore(const int& offset) const;
    // Draws the page's header in the rectangle.
    virtual void DrawHeader(SVGraphics& graphics, const SVGenericRect<int>& rect, int pageIndex);
    // The desk behind the pages (light grey, 0xECEC per channel).
    virtual SVColor GetDeskColor() const;
    // The outline of a page (grey, 0xC6C6 per channel).
    virtual SVColor GetPageBorderColor() const;
    // The band around a page: the background colour.
    virtual SVColor GetPageBandColor(int pageIndex) const;
    // The band colour when the band colour equals the background: the desk colour.
    virtual SVColor GetPageBandFallbackColor(int pageIndex) const;
    // The colour of a printed page: the background colour.
    virtual SVColor GetPrintPageColor(int pageIndex) const;
    virtual bool IsOutputColorMode() const;
    virtual bool IsExportingPDF() const;
    virtual bool IsPrinting() const;
    virtual bool HasRevisionPageColors() const;
    // Stores the engine page area's origin as the page origin and answers the area.
    virtual SVGenericRect<int> RememberPageOrigin();
    // Page view (mode 1), or speed view while the accessibility mode runs without other script
    // views. Ends paginated with the page area set from the paper; drops the linked copy.
    virtual void SetPageView();
    virtual bool IsPageView() const;
    // Speed view (mode 2): makes and fills the linked paginated copy when there is none, then
    // switches pagination off (the copy's too).
    virtual void SetSpeedView();
    virtual bool IsSpeedView() const;
    // Normal view (mode 0), as SetPageView otherwise.
    virtual void SetNormalView();
    // Whether a switch to page or normal view goes to speed view instead: while accessibility
    // runs without its other views.
    bool StaysInSpeedView() const;
    // Sets or clears the pagination bits (of the linked paginated copy when there is one, whose
    // page area then becomes ComputePageRect and whose bits this text clears on itself); bit 0x40
    // is cleared; posts "Check to see if max scroll changed".
    virtual void SetPaginated(bool on);
    // Called after the page size was applied; does nothing here.
    virtual void PageSizeChanged();
    // max(top margin, header margin + header height): the top inset of every page.
    virtual int GetTopMarginExtent() const;
    // max(bottom margin, footer margin + footer height): the bottom inset of every page.
    virtual int GetBottomMarginExtent() const;
    // Both insets at once (top, bottom), as the engine asks for them for every line it places.
    virtual std::pair<int, int> GetMarginExtents() const { return {GetTopMarginExtent(), GetBottomMarginExtent()}; }
    // Draws the header and footer of the page where they meet the graphics' clip.
    virtual void DrawHeaderAndFooter(SVGraphics& graphics, int pageIndex, const SVGenericRect<int>& pageRect);
    virtual bool ShouldPrintColoredText() const;
    // The display object that answers a header field of the kind on this text's pages (the
    // caller owns it): the kinds every paginated text has here.
    virtual std::unique_ptr<SVHeaderDisplayObject> CreateHeaderDisplay(int kind) const;

    // ---- overrides of the text object ----

    // The text's stream form, then the page data.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    // A new paginated copy with this text's owner and owner data and no paper, linked, with
    // ComputePageRect as its page area.
    void CreateLinkedText() override;
    // Pastes a copy of the whole text over the whole linked text; nothing without one.
    void SyncLinkedText() override;
    // Always 0.
    int GetExtraSpaceBefore(int offset) const override;
    // The header and footer texts first, then the text itself; the colour is stored.
    void SetBackgroundColor(const SVColor& color) override;
    // The text itself first, then the header and footer texts; the colour is stored.
    void SetTextColor(const SVColor& color) override;
    using SVGalleyText::Draw;
    void Draw(SVGraphics& graphics) override;
    // The decorations of one page before its text: desk, band and outline (or the end-of-page
    // line) and the margin bands; answers whether the text is paginated (and so drew them).
    bool DrawPage(SVGraphics& graphics, int pageIndex, const SVGenericRect<int>& page, bool isLast) override;
    // Labels from the formatter and the header manager's starting page.
    std::string GetPageLabel(int pageIndex, int flag) const override;
    std::string GetPageLabelAt(const SVPositionSpec& where, int flag) const override;
    // The parser's number less the starting page and one (negative when no page has the label).
    int PageLabelToIndex(const std::string& label) const override;
    // Scrolls half a view height (in page units) towards the point's height.
    void ScrollTowards(const SVGenericPoint<int>& point) override;
    // The whole text of the watermark's text object, as UTF-8.
    std::string GetWatermarkText() const override;
    // Replaces the watermark's text; with notify, posts an SVWatermarkChangedMessage with it.
    void SetWatermarkText(const std::string& text, bool notify) override;

    // ---- margins, header and footer ----

    int GetTopMargin() const;
    int GetBottomMargin() const;
    int GetHeaderMargin() const;
    int GetFooterMargin() const;
    void SetTopMargin(int points);
    void SetBottomMargin(int points);
    void SetHeaderMargin(int points);
    void SetFooterMargin(int points);
    // This text's own values, whatever the view mode and the linked text.
    int GetStoredTopMargin() const { return mPageData.GetTopMargin(); }
    int GetStoredBottomMargin() const { return mPageData.GetBottomMargin(); }
    int GetStoredHeaderMargin() const { return mPageData.GetHeaderMargin(); }
    int GetStoredFooterMargin() const { return mPageData.GetFooterMargin(); }
    SVHeaderMgr& GetHeaderMgr() { return mPageData.GetHeaderMgr(); }
    const SVHeaderMgr& GetHeaderMgr() const { return mPageData.GetHeaderMgr(); }
    SVMultiPageData& GetPageData() { return mPageData; }
    const SVMultiPageData& GetPageData() const { return mPageData; }
    bool IsHeaderShown() const;
    bool IsFooterShown() const;
    // (header height, footer height) laid out in the page area; 0 in speed view or when hidden.
    std::pair<int, int> GetHeaderFooterHeights() const;
    SVGenericRect<int> GetHeaderRect() const;
    SVGenericRect<int> GetFooterRect() const;

    // ---- paper and page size ----

    // Takes the known paper of exactly this size in inches, else the printer's default paper.
    void SetPaperSize(double widthInches, double heightInches);
    // Takes the known paper of this name, else the printer's default paper.
    void SetPaperName(const std::string& name);
    // Takes the known paper whose size in points (two decimals) is this size, else a custom paper
    // of the size (empty name): the size a document file gives is never lost.
    void SetPageSize(double widthPoints, double heightPoints);
    std::string GetPaperName() const;
    const SVPaper& GetPaper() const { return mPaper; }
    // The paper size in inches (in every view mode).
    float GetPageWidth() const;
    float GetPageHeight() const;
    // The engine page area of the linked text when there is one, else of this text.
    SVGenericRect<int> GetRootPageRect() const;
    // The root page's height less the top and bottom margins.
    int GetUsablePageHeight() const override;
    // In speed view the engine page area; otherwise the page origin and the paper size in points.
    SVGenericRect<int> ComputePageRect() const;
    // Records the paper rectangle for printing, paginates, sets the page area, re-centres the
    // page and calls PageSizeChanged.
    void ApplyPageSize(const SVGenericRect<int>& rect);
    const SVGenericPoint<int>& GetPageOrigin() const { return mPageOrigin; }

    // ---- pagination and view modes ----

    bool IsPaginated() const;
    bool IsNormalView() const;
    std::int32_t GetViewMode() const { return mPageData.GetViewMode(); }

    // ---- page labels ----

    void SetPageLabelFunctions(PageLabelFormatter formatter, PageLabelParser parser);

    // ---- watermark ----

    SVWatermarkSettings* GetWatermarkSettings() const { return mWatermark.get(); }

    // ---- colours and themes ----

    // Applies GetBackgroundColor and GetTextColor (as overridden) to the engine and to the header
    // and footer texts, and keeps them as the stored colours.
    void ApplyColors();
    // Makes the named theme current and applies its colours; answers the previous theme's name.
    // Nothing changes when the theme is already current.
    std::string SwitchTheme(const std::string& name);
    const SVColor& GetStoredBackgroundColor() const { return mStoredBackgroundColor; }
    const SVColor& GetStoredTextColor() const { return mStoredTextColor; }
    void SetForegroundColor(const SVColor& color) { SetTextColor(color); }
    // Whether the current drawing pass makes print or PDF output.
    bool IsOutputting() const { return IsPrinting() || IsExportingPDF(); }

    // ---- page drawing (SVMultiPageTextDrawing.cpp) ----

    // Desk, band and outline of a page in page view; the gap below the page (and in normal view
    // the end-of-page line) otherwise.
    void DrawPageOutline(SVGraphics& graphics, int pageIndex, const SVGenericRect<int>& page, bool isLast);
    // Fills the top and bottom margin extents of the page with the colour.
    void FillMarginBands(SVGraphics& graphics, const SVGenericRect<int>& page, const SVColor& color);
    // Draws the page's footer in the rectangle.
    void DrawFooter(SVGraphics& graphics, const SVGenericRect<int>& rect, int pageIndex);
    // Fills the header fields of a header or footer copy for the page and gives it the page's
    // colours.
    void FillHeaderFooterFields(SVGalleyText& copy, int pageIndex);

protected:
    // Sets or clears pagination on this text's own engine document (bit 0x40 cleared) and posts
    // "Check to see if max scroll changed".
    void SetOwnPaginationBits(bool on);

private:
    // The same, drawing as the mode says (an engine draw mode).
    void SetOwnPaginationBits(bool on, std::int16_t mode);
    // The paper owner of the paper operations: the linked paginated copy, else this text.
    SVMultiPageText& PaperOwner();
    // Takes the paper, then applies the page size.
    void TakePaper(const SVPaper& paper);
    // Switches to page or normal view as SetPageView describes.
    void SwitchToPageLayout(std::int32_t mode);
    int GetStartingPage() const;

    SVMultiPageData mPageData;
    SVGenericPoint<int> mPageOrigin{0, 0};
    PageLabelFormatter mPageLabelFormatter;
    PageLabelParser mPageLabelParser;
    SVPaper mPaper;
    std::unique_ptr<SVWatermarkSettings> mWatermark;
    // The colours last set or applied; not part of the page data's stream form.
    SVColor mStoredBackgroundColor;
    SVColor mStoredTextColor;
};
