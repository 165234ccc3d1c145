#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/text/colors/SVColor.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/pagination/headers/SVBandFields.h"

#include <cstdint>
#include <memory>
#include <optional>

class SVIStream;
class SVOStream;

// The running header and footer of one paginated text, with the settings that say where they
// appear and how pages are numbered. The page with zero-based index i shows the number
// i + starting page + 1. The header and footer heights are cached per page area.
//
// Two managers may be linked: every change made to one is repeated on the linked one first (the
// far end of a chain first). A chain that leads back to a manager already being changed stops
// there, so a cycle of links never recurses without end.
class SVHeaderMgr : public SVStreamObject {
public:
    // When the default header and footer are filled in: at once, or when something first reads
    // or changes the texts (their heights, copies, stream form), which a text that is never laid
    // out, printed or stored (the one an embedded object is read into) never does. Display
    // attributes set before then are kept and set on the texts after filling them.
    enum class Defaults { kAtOnce, kOnDemand };

    // The initial settings, then stand-alone texts holding the default header and footer as
    // SetDefaultHeader and SetDefaultFooter fill them, now or on demand.
    explicit SVHeaderMgr(Defaults defaults = Defaults::kAtOnce);
    ~SVHeaderMgr() override;
    SVHeaderMgr(const SVHeaderMgr&) = delete;
    SVHeaderMgr& operator=(const SVHeaderMgr&) = delete;

    // The default script font, its size and the default header and footer paragraph.
    static constexpr int kDefaultFontSize = 12;
    static constexpr double kDefaultLeftIndentInches = 1.25;
    static constexpr double kDefaultRightIndentInches = 7.25;
    static constexpr int kDefaultAlignment = 2; // right

    // ---- defaults ----

    // The header: "." right-aligned between 1.25 and 7.25 inches in the 12-point default script
    // font, laid out in the paper of the current print setup.
    virtual void SetDefaultHeader();
    // The footer: the same with a single space.
    virtual void SetDefaultFooter();

    // ---- texts ----

    // A new text, owned by the caller, holding a full copy of the header (footer) laid out in
    // the page area.
    std::unique_ptr<SVGalleyText> NewHeaderText(const SVGenericRect<int>& pageArea) const;
    std::unique_ptr<SVGalleyText> NewFooterText(const SVGenericRect<int>& pageArea) const;
    // Replaces the header (footer) by a copy of the edited text, on the linked managers first;
    // the cached height is forgotten.
    void SetHeaderText(const SVGalleyText& edited);
    void SetFooterText(const SVGalleyText& edited);
    // The manager's own texts, read in place.
    SVGalleyText& GetHeaderTextRef() { FillPendingDefaults(); return mTexts->header; }
    const SVGalleyText& GetHeaderTextRef() const { FillPendingDefaults(); return mTexts->header; }
    SVGalleyText& GetFooterTextRef() { FillPendingDefaults(); return mTexts->footer; }
    const SVGalleyText& GetFooterTextRef() const { FillPendingDefaults(); return mTexts->footer; }
    // A copy of the header (footer) in the manager's scratch text, which the next call
    // overwrites; the manager keeps owning it.
    SVGalleyText& GetHeaderTextCopy();
    SVGalleyText& GetFooterTextCopy();

    // ---- band copies for drawing ----

    // The header's (footer's) copy laid out in the page area, to be drawn: the kept one inside a
    // band-copy scope (SVBandCopyScope), otherwise a new one. The drawing sets the copy's scale,
    // visible area and colours for each page it draws.
    std::shared_ptr<SVGalleyText> DrawingCopy(bool header, const SVGenericRect<int>& pageArea);
    // Puts each field's text for the page being drawn into a copy DrawingCopy handed out (the
    // kind's text from textOf). The kept copy remembers its fields, so that a page replaces only
    // the texts that differ from the page before; any other copy has its fields found first.
    void FillDrawingFields(bool header, SVGalleyText& copy, const SVBandFields::FieldText& textOf);

    // ---- settings (each setter sets the linked managers first) ----

    void SetHeaderVisible(bool visible);
    bool IsHeaderVisible() const { return mHeaderVisible; }
    void SetFooterVisible(bool visible);
    bool IsFooterVisible() const { return mFooterVisible; }
    void SetHeaderFirstPage(bool shown);
    bool GetHeaderFirstPage() const { return mHeaderFirstPage; }
    void SetFooterFirstPage(bool shown);
    bool GetFooterFirstPage() const { return mFooterFirstPage; }
    // Zero-based: the first page's number minus one.
    void SetStartingPage(std::int32_t startingPage);
    std::int32_t GetStartingPage() const { return mStartingPage; }

    // The number the page with the zero-based index shows, and back.
    std::int32_t PageNumberForIndex(std::int32_t pageIndex) const;
    std::int32_t PageIndexForNumber(std::int32_t pageNumber) const;

    // ---- heights ----

    // The laid-out height of the header (footer) in the page area; computed once per page area
    // and text.
    std::int32_t GetHeaderHeight(const SVGenericRect<int>& pageArea);
    std::int32_t GetFooterHeight(const SVGenericRect<int>& pageArea);

    // ---- field records ----

    // Makes every field inside the header and the footer (the linked manager's first) a live
    // header-field object again, written back into its engine record; run after a document was
    // read.
    void RefreshFieldRecords();

    // ---- linking ----

    // Stores the manager (null unlinks); a manager that is set is brought level with this one:
    // texts, the five settings, and its caches primed. It must outlive the link.
    void SetLinkedManager(SVHeaderMgr* other);
    SVHeaderMgr* GetLinkedManager() const { return mLinkedManager; }

    // ---- display attributes (header, then footer) ----

    void SetScale(std::int32_t thousandths);
    void SetTextColor(const SVColor& color);
    void SetBackgroundColor(const SVColor& color);

    // ---- stream form ----

    // The linked managers read the same record first; the stream ends after the record once.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    friend class SVHeaderMgrTestAccess;
    friend class SVBandCopyScope;

    // The header, the footer and the scratch text copies are made in: made with the defaults
    // they are filled with, so that a manager whose defaults are never filled makes no text.
    struct Texts {
        SVGalleyText header;
        SVGalleyText footer;
        SVGalleyText scratch;
    };
    std::unique_ptr<Texts> mTexts;
    SVGenericRect<int> mHeaderRect;
    SVGenericRect<int> mFooterRect;
    bool mHeaderVisible = true;
    bool mFooterVisible = false;
    bool mHeaderFirstPage = false;
    bool mFooterFirstPage = true;
    std::int32_t mStartingPage = 0;
    std::int32_t mHeaderHeight = -1;
    std::int32_t mFooterHeight = -1;
    SVHeaderMgr* mLinkedManager = nullptr;
    // Set while a change runs on this manager, so that a chain leading back here stops.
    bool mVisiting = false;
    // The default header and footer are still to be filled in, and the display attributes set
    // meanwhile, which go to the texts after them.
    bool mDefaultsPending = false;
    std::optional<std::int32_t> mPendingScale;
    std::optional<SVColor> mPendingTextColor;
    std::optional<SVColor> mPendingBackgroundColor;

    // A band copy kept inside a band-copy scope, with the text record and revision it was made
    // from and its page area.
    struct KeptCopy {
        std::shared_ptr<SVGalleyText> text;
        memory_ref source = nullptr;
        std::uint64_t revision = 0;
        SVGenericRect<int> area;
        std::unique_ptr<SVBandFields> fields;
    };
    int mBandCopyScopes = 0;
    KeptCopy mKeptHeader;
    KeptCopy mKeptFooter;

    // Runs the operation on the linked manager when there is one not already being changed.
    template <class Operation>
    void OnLinked(Operation&& operation);
    // Fills the default header and footer in when they were left for later; every use of the
    // texts comes here first, so they are what filling them at once would have made. The
    // manager itself is never a const object: the const readers fill it too.
    void FillPendingDefaults() const;
    // Fills a text with the default font, a page-number field when asked, the string and the
    // default paragraph.
    static void FillDefault(SVGalleyText& text, const std::string& string, bool pageNumber);
    // The laid-out height of a copy of the text in the page area, each field measured as its
    // placeholder text.
    static std::int32_t ComputeTextHeight(const SVGalleyText& source, const SVGenericRect<int>& pageArea);
    static std::unique_ptr<SVGalleyText> NewTextCopy(const SVGalleyText& source, const SVGenericRect<int>& pageArea);
};

// While a scope lives, the manager's DrawingCopy hands every page the same copy of a band for one
// page area, made again only when the band's text has a new revision (any change of it, an undo
// too) or the area differs; the copies go with the last scope. A print job holds one, so that its
// pages do not each copy the bands. Scopes nest; the manager must outlive them.
class SVBandCopyScope {
public:
    explicit SVBandCopyScope(SVHeaderMgr& manager);
    ~SVBandCopyScope();
    SVBandCopyScope(const SVBandCopyScope&) = delete;
    SVBandCopyScope& operator=(const SVBandCopyScope&) = delete;

private:
    SVHeaderMgr& mManager;
};
