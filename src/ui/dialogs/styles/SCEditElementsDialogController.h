/*
 * Declares the element styles window, the model subclass that shows itself in that window's
 * widgets, and a separate table model of element names. Window and model refer to each other: the
 * window owns the model and passes user input to it, while the model keeps a reference back and
 * writes to the widgets directly. The document is held by reference too, so it has to outlive the
 * window. Construction builds and fills the whole window, so it can be used or run modally
 * straight afterwards.
 */
#pragma once

#include "model/dialogs/styles/SVElementsDialog.h"
#include "platform/views/SCTableViewController.h"
#include "platform/windows/SCWindowController.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class SCEditElementsDialogController;
class SVSPDocument;

// The element styles model shown in the controller's window.
class SCElementsDialog : public SVElementsDialog {
public:
    // Only stores the reference to the controller. It must not use the controller's widgets yet,
    // because the model is built before those members are initialised.
    SCElementsDialog(const SVElementList& elements, SCEditElementsDialogController& controller);

    void Beep() override;
    void SelectElement(int index) override;
    // The answer comes from the list widget once the window is loaded and from the base class
    // before that.
    int GetSelectedElement() const override;
    void PopulateElementsList() override;
    void EnableElementName(bool on) override;
    void FocusElementName() override;
    void EnableDeleteButton(bool on) override;
    void SetElementName(const std::string& name) override;
    std::string GetElementName() const override;
    void LoadPaginatePopup() override;
    void LoadElementPopup() override;
    void EnablePaginateAsPopup(bool on) override;
    void SetPaginateAs(const std::string& name) override;
    void SetShortcut(const std::string& shortcut) override;
    void SetNextElement(const std::string& name) override;
    void SetStartNewPage(bool on) override;
    void SetFont(const std::string& description) override;
    void SetLeftIndent(const std::string& text) override;
    void SetLeftIndentStepper(double inches) override;
    void SetRightIndent(const std::string& text) override;
    void SetRightIndentStepper(double inches) override;
    void SetSpaceBefore(int value) override;
    void SetAlignment(int index) override;
    void SetSpacing(int index) override;

private:
    SCEditElementsDialogController& mController;
};

// The element styles window: the element list, the selected element's name, behaviour (new page,
// pagination, Enter follow-on, shortcut), font and paragraph tabs, New, Delete, Apply Template,
// Apply Other, OK and Cancel. OK gives the document the working list as one undo step.
class SCEditElementsDialogController : public SCWindowController {
public:
    static constexpr char kTitle[] = "Elements";
    static constexpr char kOpenTitle[] = "Open : Scrivora";
    using SelectedElementHandler = std::function<void(const SVElement&)>;

    explicit SCEditElementsDialogController(SVSPDocument& document, QWidget* parent = nullptr);
    ~SCEditElementsDialogController() override;

    // Runs the window modally over the document; true after OK.
    static bool DoElementsDialog(SVSPDocument& document, QWidget* parent = nullptr);

    void SelectElementWithStyleSheet(const SVStyleSheetID& id);
    void AddElement(const SVElement& element);
    // The handler runs from Ok, after the document has the new list and before the window closes.
    // It receives the document's element with the selected name, and is not called on Cancel or
    // when that name is not found.
    void SetSelectedElementHandler(SelectedElementHandler handler) { mSelectedElementHandler = std::move(handler); }

    void NewElement();
    void DeleteElement();
    void Ok();
    void Cancel();
    void OnApplyATemplate();
    void OnApplyOther();
    void OnShortcutTextChanged();
    void OnUse2ndModCheckbox();
    void OnSpaceBeforeTextChanged();
    void LeftIndentValueChanged();
    void RightIndentValueChanged();

    SCElementsDialog& GetModel() { return mModel; }
    // This and the getters below hand out widgets that belong to the window; callers must neither
    // delete them nor keep them after it is gone.
    QListWidget* GetElementView() const { return mElementView; }
    QLineEdit* GetElementEditField() const { return mElementEditField; }
    QPushButton* GetNewButton() const { return mNewButton; }
    QPushButton* GetDeleteButton() const { return mDeleteButton; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    QPushButton* GetApplyTemplateButton() const { return mApplyTemplateButton; }
    QPushButton* GetApplyOtherButton() const { return mApplyOtherButton; }
    QTabWidget* GetTabView() const { return mTabView; }
    QCheckBox* GetStartNewPageCheckbox() const { return mStartNewPage; }
    QComboBox* GetPaginatePopUp() const { return mPaginatePopUp; }
    QComboBox* GetNextElementPopUp() const { return mNextElementPopUp; }
    QLineEdit* GetShortcutKey() const { return mShortcutKey; }
    QCheckBox* GetShortcutUseAltCheckbox() const { return mShortcutUseAlt; }
    QLabel* GetShortcutLabel() const { return mShortcutLabel; }
    QLabel* GetFontDescription() const { return mFontDescription; }
    QPushButton* GetSetFontButton() const { return mSetFont; }
    QPushButton* GetApplyFontToAllButton() const { return mApplyFontToAll; }
    QLabel* GetLeftIndentField() const { return mLeftIndentField; }
    QLabel* GetRightIndentField() const { return mRightIndentField; }
    QDoubleSpinBox* GetLeftStepper() const { return mLeftStepper; }
    QDoubleSpinBox* GetRightStepper() const { return mRightStepper; }
    QComboBox* GetAlignmentPopup() const { return mAlignmentPopup; }
    QComboBox* GetSpacingPopup() const { return mSpacingPopup; }
    QComboBox* GetSpaceBeforeCombo() const { return mSpaceBeforeCombo; }

private:
    // The model reads and sets the private widget pointers directly, so renaming or removing one
    // affects its overrides as well.
    friend class SCElementsDialog;
    void WindowDidLoad();
    // Refreshes the field, the Alt box and the label together, so use it instead of setting one of
    // them alone.
    void ShowShortcut(const std::string& shortcut);
    void SetUse2ndMod(bool on);

    SVSPDocument& mDocument;
    // Declared ahead of the widget pointers and therefore constructed while they are not yet set.
    // Its constructor may take the controller's address but nothing more.
    SCElementsDialog mModel;
    // Turns true once all widgets exist and are connected, just before the model is initialised.
    bool mLoaded = false;
    // Holds either the single character last typed or the complete shortcut last shown, prefix
    // included. It is compared with the field's text to pick out the new character.
    std::string mLastShortCharEntered;
    // The text restored when typing in the space-before field is refused. Loading an element,
    // picking an entry and accepted typing all update it.
    std::string mLastLegitSpaceBeforeValueEntered;
    SelectedElementHandler mSelectedElementHandler;
    // Null until WindowDidLoad creates it. The model's SelectElement and GetSelectedElement test
    // for that; its other overrides expect the widgets to exist.
    QListWidget* mElementView = nullptr;
    QLineEdit* mElementEditField = nullptr;
    QPushButton* mNewButton = nullptr;
    QPushButton* mDeleteButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mApplyTemplateButton = nullptr;
    QPushButton* mApplyOtherButton = nullptr;
    QTabWidget* mTabView = nullptr;
    QCheckBox* mStartNewPage = nullptr;
    QComboBox* mPaginatePopUp = nullptr;
    QComboBox* mNextElementPopUp = nullptr;
    QLineEdit* mShortcutKey = nullptr;
    QCheckBox* mShortcutUseAlt = nullptr;
    QLabel* mShortcutLabel = nullptr;
    QLabel* mFontDescription = nullptr;
    QPushButton* mSetFont = nullptr;
    QPushButton* mApplyFontToAll = nullptr;
    QLabel* mLeftIndentField = nullptr;
    QLabel* mRightIndentField = nullptr;
    QDoubleSpinBox* mLeftStepper = nullptr;
    QDoubleSpinBox* mRightStepper = nullptr;
    QComboBox* mAlignmentPopup = nullptr;
    QComboBox* mSpacingPopup = nullptr;
    QComboBox* mSpaceBeforeCombo = nullptr;
};

// A table of element names over its own copy of a list, for the dialogs that list elements.
class SCElementsListTableViewController : public SCTableViewController {
public:
    using SCTableViewController::SCTableViewController;
    // Replaces the whole list and resets attached views, so their selection is lost and has to be
    // set again by the caller.
    void SetData(const SVElementList& elements);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    // The rows show their names through NameAtRow; the value of a cell is nothing.
    QVariant data(const QModelIndex& index, int role) const override;
    // An out-of-range row gives an empty string, the same result as an element with no name.
    std::string NameAtRow(int row) const;
    const SVElementList& GetData() const { return mElements; }

private:
    SVElementList mElements;
};
