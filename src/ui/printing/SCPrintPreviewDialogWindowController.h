#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVScopeGuard.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;
class SCPrintPreviewDialogView;
class SVDocument;
class SVGalleyDocument;

// The print preview's window: the pages on the left, on the right a vertical slider through the
// pages (the first page at the top), the page field (a page number or label such as 12A; an
// unknown one beeps), the two-pages box, Print and Close. While the window is open the document is
// in print preview (a script hides its notes and omitted scenes) and its text is in page view;
// closing, also by an exception, ends the preview and puts the text back in the view it had, so
// that the preview changes nothing the writer keeps but the two-pages choice, stored as
// "Show Two Pages Preview".
class SCPrintPreviewDialogWindowController : public QDialog {
public:
    using PrintAction = std::function<void()>;

    static constexpr char kTwoPagesPreference[] = "Show Two Pages Preview";
    // The width of the controls' column right of the pages.
    static constexpr int kControlsWidth = 90;

    // Begins the preview of the document on the paper (in points); Print runs the action.
    SCPrintPreviewDialogWindowController(SVGalleyDocument& document, const SVGenericRect<int>& paper,
                                         const QString& title, PrintAction print, QWidget* parent = nullptr);
    ~SCPrintPreviewDialogWindowController() override;

    // Runs the window modally (through the modal presenter) until Print or Close ends it.
    void Run();

    // Print: prints the document, then closes the window.
    void Print();
    // Close (also Escape): ends the preview and hides the window.
    void Close();
    void reject() override { Close(); }

    SCPrintPreviewDialogView* GetView() const { return mView; }
    QSlider* GetSlider() const { return mSlider; }
    QLineEdit* GetPageField() const { return mTextField; }
    QCheckBox* GetTwoPagesBox() const { return mSinglePageView; }
    QPushButton* GetPrintButton() const { return mPrintButton; }
    QPushButton* GetCloseButton() const { return mCloseButton; }

protected:
    // The page field's keys: up and page up go back a page (two in two-page mode), down and page
    // down forward, the start and end of the document to the first and last page.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WindowDidLoad();
    void SingleView(bool twoPages);
    void ChangeSliderText();
    void TextFieldTextChanged();
    void PrintPreviewWillClose();

    SVGalleyDocument& mDocument;
    PrintAction mPrint;
    SCPrintPreviewDialogView* mView = nullptr;
    QSlider* mSlider = nullptr;
    QLineEdit* mTextField = nullptr;
    QCheckBox* mSinglePageView = nullptr;
    QPushButton* mPrintButton = nullptr;
    QPushButton* mCloseButton = nullptr;
    // Declared in the order they are taken: the view is put back before the preview ends.
    SVScopeGuard mPreview;
    SVScopeGuard mPageView;
};

namespace sv::ui {

// The paper of the document's preview in points at (0, 0): the current printer's paper, or the
// document's own paper when there is no default printer.
SVGenericRect<int> PreviewPaper(SVGalleyDocument& document);

// File → Print Preview for the document: a text-engine document's pages in the print preview,
// titled "Print Preview", over the screen of the document's window; Print in the preview runs
// `print` on the document. Any other document shows nothing. The document action's one entry.
void ShowPrintPreview(SVDocument& document, const std::function<void(SVDocument&)>& print);

} // namespace sv::ui
