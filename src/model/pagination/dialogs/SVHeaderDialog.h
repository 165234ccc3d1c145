#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/services/undo/SVUndoCmdHandler.h"
#include "core/services/undo/SVUndoMgr.h"
#include "model/galleytext/text/SVGalleyTextInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>

class SVDocument;
class SVGalleyText;
class SVHeaderMgr;
class SVMultiPageText;
class SVUndoable;

// The header and footer dialog's own part: copies of the owner text's header and footer that the
// writer edits with an undo history of their own (the dialog is that history), Undo and Redo
// routed to the text of the selected tab, the field insertion and the apply that writes the
// copies back. The settings of the Options tab are read and written through Options.
//
// The owner text and the document are not owned; without a document nothing is set up. Main
// thread only.
class SVHeaderDialog : public SVUndoMgr, public SVUndoCmdHandler, public SVTextListener {
public:
    // The identifiers of the three tabs.
    static constexpr char kHeaderTab[] = "Header";
    static constexpr char kFooterTab[] = "Footer";
    static constexpr char kOptionsTab[] = "Options";
    // The undo action of a field insertion.
    static constexpr int kInsertFieldAction = 17;
    // What an emptied header or footer is stored as: a stored one is never empty.
    static constexpr char kEmptyText[] = " ";

    // The five settings of the Options tab; the first page number is one-based.
    struct Options {
        bool drawHeader = true;
        bool headerOnFirstPage = false;
        bool drawFooter = false;
        bool footerOnFirstPage = true;
        std::int32_t firstPage = 1;
        bool operator==(const Options&) const = default;
    };

    SVHeaderDialog(SVMultiPageText* ownerText, SVDocument* document);
    ~SVHeaderDialog() override;
    SVHeaderDialog(const SVHeaderDialog&) = delete;
    SVHeaderDialog& operator=(const SVHeaderDialog&) = delete;

    // Makes the copies of the header and footer laid out in the paper rectangle, gives them the
    // theme's colours and the header's clipboard formats less rich text, and makes the dialog
    // their undo history and listener. Nothing without a document or an owner text.
    void SetUpTexts(const SVGenericRect<int>& paperRect);

    SVMultiPageText* GetOwnerText() const { return mOwnerText; }
    SVDocument* GetDocument() const { return mDocument; }
    const std::shared_ptr<SVGalleyText>& GetHeaderText() const { return mHeaderText; }
    const std::shared_ptr<SVGalleyText>& GetFooterText() const { return mFooterText; }

    // The identifier of the tab shown: kHeaderTab, kFooterTab or kOptionsTab.
    virtual std::string GetSelectedTabIdentifier() const = 0;
    // The header text on the Header tab, the footer text on the Footer tab, else null.
    virtual SVGalleyText* GetSelectedTabText() const;
    // What Undo and Redo act on: the selected tab's text.
    virtual SVUndoable* GetUndoable() const;
    // The owner text's header manager; null without an owner text.
    virtual SVHeaderMgr* GetHeaderMgr() const;
    // Writes the copies back (an empty one as one space), lays the owner text out again, counts
    // its pages and marks the document modified.
    virtual void Apply();

    // Inserts the field of the kind (1 page, 2 date, 3 scene, 4 label, 5 active revision, 6
    // collated revisions, 7 file name) at the selection of the selected tab's text, as one undo
    // step; nothing on the Options tab.
    void InsertField(int kind);

    // The header manager's settings, and the settings set on it.
    Options ReadOptions() const;
    void WriteOptions(const Options& options);
    // The first page number of the starting-page field: its integer, or the previous number when
    // the field is empty or holds no integer.
    static std::int32_t FirstPageFromField(const std::string& field, std::int32_t previous);

    // ---- SVUndoCmdHandler ----
    SVTextInterface* GetTextInterface() override;
    std::shared_ptr<SVTextInterface> GetSharedTextInterface() override;
    SVUndoMgr* GetUndoMgr() override { return this; }

    // ---- SVTextListener ----
    void TextChanged(const SVTextEvent& event) override;

private:
    void PrepareForApply(SVGalleyText& text) const;
    void ReleaseText(SVGalleyText& text);

    SVMultiPageText* mOwnerText;
    SVDocument* mDocument;
    std::shared_ptr<SVGalleyText> mHeaderText;
    std::shared_ptr<SVGalleyText> mFooterText;
};
