#pragma once

#include "core/text/colors/SVColor.h"

#include <QColorDialog>
#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class SCDocumentMarginsPage;
class SCDocumentSheet;
class SVGalleyDocument;
class SVPageLayoutSheet;

// The page layout window of a document: a window-modal dialog on the document's window with the
// tabs "Margins" (four steppers and the paper), "Colors" (page, text and invisibles colours, each
// chosen in a colour dialog) and "Options" (line spacing, smart quotes and, for a script, the
// sentence-break rule). The document's text is in page view while the window is up.
//
// OK writes the three tabs into the document (SVPageLayoutSheet::Confirm); it stays disabled, with
// the reason shown, while the margins leave no line on the chosen paper. Cancel writes nothing.
// Each document window has at most one page layout window; a window that goes, or whose document
// goes, while it is up ends it as Cancel. The controller is a child of its dialog, which is deleted
// once it has ended.
class SCPageLayoutWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr int kCancelled = 0;
    static constexpr int kConfirmed = 1;
    static constexpr char kTitle[] = "Page Layout";

    // The colours tab's buttons, in this order.
    enum ColorRole { kBackgroundColor, kTextColor, kInvisiblesColor };

    // Opens the window for the document on the document's own window and returns at once; null
    // when the document has no window. When that window already shows a page layout window, that
    // one is brought forward and answered.
    static SCPageLayoutWindowController* DoPageLayoutSheet(SVGalleyDocument& document);
    // The page layout window up on the Qt window; null when none is.
    static SCPageLayoutWindowController* FindOn(const QWidget* window);

    ~SCPageLayoutWindowController() override;

    // Ends the window with kConfirmed after writing it into the document (as Cancel when the
    // document window or the document has gone; nothing while OK is disabled).
    void Ok();
    void Cancel();

    QDialog& GetDialog() const { return *mDialog; }
    SVGalleyDocument* GetGalleyDocument() const;
    QTabWidget* GetTabView() const { return mTabView; }
    QDoubleSpinBox* GetTopMarginsStepper() const { return mTop; }
    QDoubleSpinBox* GetBottomMarginsStepper() const { return mBottom; }
    QDoubleSpinBox* GetHeaderMarginsStepper() const { return mHeader; }
    QDoubleSpinBox* GetFooterMarginsStepper() const { return mFooter; }
    QComboBox* GetPaperTypePopUp() const { return mPaper; }
    QLabel* GetRoomLabel() const { return mRoomLabel; }
    QPushButton* GetColorButton(ColorRole role) const { return mColorButtons[role]; }
    SVColor GetColor(ColorRole role) const { return mColors[role]; }
    // The colour dialog open for a colour button; null when none is.
    QColorDialog* GetColorPanel() const { return mColorPanel; }
    QComboBox* GetLineSpacingPopup() const { return mLineSpacing; }
    QCheckBox* GetSmartQuotesCheckBox() const { return mSmartQuotes; }
    QCheckBox* GetDialogueBreakCheckBox() const { return mDialogueBreak; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    SCPageLayoutWindowController(SVGalleyDocument& document, QWidget* window);

    QWidget* BuildMarginsTab();
    QWidget* BuildColorsTab();
    QWidget* BuildOptionsTab();
    void SetTabOrder();
    void UpdateOkButton();
    void ShowColor(ColorRole role);
    void ChooseColor(ColorRole role);
    void CloseColorPanel();
    void End(int code);

    QDialog* mDialog;
    // Ends the sheet as Cancel once the document's window closes or goes.
    SCDocumentSheet* mWindowWatch = nullptr;
    bool mEnded = false;
    std::unique_ptr<SVPageLayoutSheet> mSheet;
    std::unique_ptr<SCDocumentMarginsPage> mMarginsPage;
    QTabWidget* mTabView = nullptr;
    QDoubleSpinBox* mTop = nullptr;
    QDoubleSpinBox* mBottom = nullptr;
    QDoubleSpinBox* mHeader = nullptr;
    QDoubleSpinBox* mFooter = nullptr;
    QComboBox* mPaper = nullptr;
    QLabel* mRoomLabel = nullptr;
    std::array<QPushButton*, 3> mColorButtons{};
    std::array<SVColor, 3> mColors{};
    QPointer<QColorDialog> mColorPanel;
    QComboBox* mLineSpacing = nullptr;
    QCheckBox* mSmartQuotes = nullptr;
    QCheckBox* mDialogueBreak = nullptr;
    bool mIsScriptText = false;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
};

namespace sv::ui {
// Installs the page layout window as the core's page layout factory (now and after a reset), on
// the document's own window, and registers the page layout and watermark commands with the
// documents.
void InstallPageLayoutSheet();
} // namespace sv::ui
