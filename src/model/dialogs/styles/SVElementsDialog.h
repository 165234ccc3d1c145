#pragma once

#include "model/dialogs/styles/SVFontDialogDataSource.h"
#include "model/elements/SVElementList.h"

#include <cstdint>
#include <string>
#include <vector>

// The element styles dialog apart from its window: a working copy of the document's element list
// that every edit changes at once, and the rules of the edits (unique names, unique shortcuts,
// indent limits, the follow-ons that name an element, loading another file's elements). The
// window derives from it and shows what the virtual operations hand it; the document changes
// only when the window's OK hands the working list over.
//
// The elements at places 0 to 8 are built in: their name, pagination and Delete are the window's
// to keep disabled.
class SVElementsDialog {
public:
    static constexpr int kBuiltInCount = 9;
    static constexpr char kDuplicateName[] = "A style with that name already exists.";
    static constexpr char kDuplicateNameInformative[] = "Duplicate Style";
    static constexpr char kSpaceBeforeError[] = "Enter a number between 0 and 30.";
    static constexpr char kShortcutPrefix[] = "Ctrl+";
    static constexpr int kMaxSpaceBefore = 30;

    explicit SVElementsDialog(const SVElementList& elements);
    SVElementsDialog(const SVElementsDialog&) = delete;
    SVElementsDialog& operator=(const SVElementsDialog&) = delete;
    virtual ~SVElementsDialog();

    // Fills the window once it is loaded; selects the stored index (0 when none was stored).
    void Initialize();
    SVElementList& GetElementList() { return mElements; }
    const SVElementList& GetElementList() const { return mElements; }

    // ---- the window's side ----
    virtual void OnSelectionChanged();
    virtual void Beep() {}
    virtual void SelectElement(int index) { mSelected = index; }
    virtual int GetSelectedElement() const { return mSelected; }
    virtual void PopulateElementsList() {}
    virtual void EnableElementName(bool) {}
    virtual void FocusElementName() {}
    virtual void EnableDeleteButton(bool) {}
    virtual void SetElementName(const std::string&) {}
    virtual std::string GetElementName() const { return std::string(); }
    virtual void LoadPaginatePopup() {}
    virtual void LoadElementPopup() {}
    virtual void EnablePaginateAsPopup(bool) {}
    virtual void SetPaginateAs(const std::string&) {}
    virtual void SetShortcut(const std::string&) {}
    virtual void SetNextElement(const std::string&) {}
    virtual void SetStartNewPage(bool) {}
    virtual void SetFont(const std::string&) {}
    virtual void SetLeftIndent(const std::string&) {}
    virtual void SetLeftIndentStepper(double) {}
    virtual void SetRightIndent(const std::string&) {}
    virtual void SetRightIndentStepper(double) {}
    virtual void SetSpaceBefore(int) {}
    virtual void SetAlignment(int) {}
    virtual void SetSpacing(int) {}
    // The alerts go through the dialog factory.
    virtual void ShowDuplicateNameAlert();
    virtual void ShowSpaceBeforeError();

    // ---- edits of the selected element ----
    void NewElement();
    void AddElement(const SVElement& element);
    void DeleteElement();
    // False when the name is taken (the alert is shown and the name stays).
    bool OnElementNameChanged();
    bool IsNameUnique(const std::string& name);
    // The shortcut is free among the other elements (case ignored); an empty one always is.
    bool IsShortcutUnique(const std::string& shortcut) const;
    void OnShortcutChanged(const std::string& shortcut);
    void OnStartNewPageChanged(bool on);
    void OnPaginateAsChanged(const std::string& typeName);
    void OnNextElementChanged(const std::string& name);
    // The font dialog on the selected element's font (through the installed runner); confirmed,
    // the element takes the font.
    void OnSetFont();
    // The document whose font dialog OnSetFont opens; the display manager's front one when none.
    void SetDocument(SVDocument* document);
    void OnApplyFontToAll();
    // True when the value was refused (the line would be narrower than 1 inch, or not wider than
    // 0.875 inch).
    bool OnLeftIndentChanged(double inches);
    bool OnRightIndentChanged(double inches);
    void OnAlignmentChanged(int index);
    void OnSpacingChanged(int index);
    void OnSpaceBeforeChanged(int value);
    // Replaces the working list by the element settings of the script or template file, each
    // element matched by name keeping the document's style sheet; nothing when the file does not
    // exist or cannot be read as a document. False when nothing was loaded.
    bool LoadElementsFromFile(const std::string& path);

    // The name a new element takes: the base name, or the base name, a blank and one more than
    // the highest number after it.
    std::string MakeUniqueName() const;
    static std::string MakeUniqueName(const SVElementList& elements, const std::string& base);
    static std::string NewElementBaseName();
    // The space-before field's rule: digits only, at most 30 (empty passes).
    static bool IsSpaceBeforeText(const std::string& text);
    // The keys a stored shortcut is typed with on this platform: "5" is Ctrl+5, "Ctrl+5" Ctrl+Alt+5.
    static std::string ShortcutLabel(const std::string& shortcut);
    // A stored shortcut as the one-character field shows it.
    static std::string ShortcutFieldText(const std::string& shortcut);
    static bool UsesSecondModifier(const std::string& shortcut);
    // The pagination names offered, class types 1 to 9 in order.
    static std::vector<std::string> PaginationTypeNames();

protected:
    SVElement* Selected();
    void UpdateBehavior();
    void UpdateFont();
    void UpdateParagraph();
    // The list and its choices again after a change of the list; the selection kept in range.
    void RefreshAfterListChange(int oldIndex);

private:
    SVElementList mElements;
    int mSelected = -1;
    SVDocument* mDocument = nullptr;
};

namespace sv::_internal {

// The font dialog's data source for the element styles dialog: its element rows are the working
// list's elements.
class SVElementsFontDialogDataSource : public SVFontDialogDataSource {
public:
    SVElementsFontDialogDataSource(SVDocument* document, std::uint64_t identifier, SVFontDesc* desc,
                                   SVElementList& elements);
    SVElementList& GetElementList() override { return mElements; }
    SVFontDialogTargets::ElementRef MakeElementRef(const SVElement& element) override;

private:
    SVElementList& mElements;
};

} // namespace sv::_internal
