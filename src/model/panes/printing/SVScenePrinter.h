#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVGraphics.h"
#include "core/services/print/SVPrintMgr.h"
#include "core/services/print/SVPrintObject.h"
#include "core/text/formats/SVFontSpec.h"

#include <set>
#include <string>
#include <vector>

class SVScript;

// Prints the scenes a scene pane shows, a number of items to a page: the print dialog with its
// selected-scenes choice, then page by page a header (the title on the left, the page label on
// the right) and the items of the page's scenes. Every scene, or only the scenes selected when
// printing began, in index order. Sizes in points.
class SVScenePrinter : public SVPrintMgr, public SVPrintObject {
public:
    static constexpr char kPageLabel[] = "Page ";

    SVScenePrinter(std::shared_ptr<SVPrintSpecImp> spec, SVDocument* document, const SVPrintContext& context,
                   const std::string& title, SVScript* script, std::set<int> selectedScenes);

    // The print dialog from the common-dialog factory; the selected-scenes choice comes back.
    bool Setup() override;
    // Nothing when there is no page.
    void DoPrint() override;
    bool PrintPage(int pageIndex) override;
    int GetPageCount() const override;

    virtual bool DrawsFrame() const { return false; }
    virtual int GetItemsPerPage() = 0;
    virtual void Measure(SVGraphics& /*graphics*/) {}
    virtual void PrintItem(SVGraphics& graphics, int sceneIndex, int position) = 0;

    SVGenericRect<int> GetContentRect();
    SVFontSpec GetHeaderFont() const;
    SVGenericRect<int> GetHeaderRect(SVGraphics& graphics);
    SVGenericRect<int> GetItemRect(SVGraphics& graphics);
    // The scenes printed on the page, in order.
    std::vector<int> GetPageScenes(int pageIndex) const;
    const std::string& GetTitle() const { return mTitle; }
    bool IsSelectionOnly() const { return mSelectionOnly; }
    void SetSelectionOnly(bool selectionOnly) { mSelectionOnly = selectionOnly; }
    SVScript* GetScript() const { return mScript; }

protected:
    // A graphics to measure with outside a page (the context's first page graphics).
    SVGraphics MeasuringGraphics();
    int GetPrintedSceneCount() const;

private:
    void DrawHeader(SVGraphics& graphics, int pageIndex);

    std::set<int> mSelectedScenes;
    SVScript* mScript;
    std::string mTitle;
    bool mSelectionOnly = false;
};

// Prints outline rows: as many as fit in the item area, each as wide as the content area, with the
// script's card font and the outline pane's three switches.
class SVOutlinePrinter : public SVScenePrinter {
public:
    static constexpr char kOutlineTitle[] = "Outline";

    struct Lines {
        bool showTitle = true;
        bool showAction = true;
        bool showSummary = true;
    };

    SVOutlinePrinter(std::shared_ptr<SVPrintSpecImp> spec, SVDocument* document, const SVPrintContext& context,
                     const std::string& title, SVScript* script, std::set<int> selectedScenes, Lines lines,
                     int rowHeight);

    std::string GetName() const override { return kOutlineTitle; }
    int GetItemsPerPage() override;
    void Measure(SVGraphics& graphics) override;
    void PrintItem(SVGraphics& graphics, int sceneIndex, int position) override;
    int GetRowHeight() const { return mRowHeight; }

private:
    SVFontSpec CardFont() const;

    int mRowHeight;
    Lines mLines;
};
