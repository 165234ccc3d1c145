#pragma once

#include "core/text/colors/SVColor.h"
#include "model/revisions/dialog/SVRevDlgAnalytics.h"
#include "model/revisions/dialog/SVRevisionSetEdit.h"

#include <QPointer>

class QColorDialog;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class SVRevisionObject;

// The revision set editor: a small application-modal dialog that edits one set of the revisions
// window's working copy in place (its label, mark, page colour, whether it is a full draft, bold,
// underline and its kind, strike-through, and the colour of revised text, which may be none).
// Nothing reaches the script until the revisions window applies its copy. OK refuses an empty
// label with an alert and leaves the dialog open; Cancel leaves the set untouched.
class SCRevisionEditWindowController {
public:
    static constexpr int kCancelled = 0;
    static constexpr int kConfirmed = 1;
    static constexpr char kTitle[] = "Edit Revision Set";

    // The segments of the text style.
    enum TextStyleSegment : int { kBoldSegment = 0, kUnderlineSegment = 1, kStrikeThroughSegment = 2 };

    // Runs the editor for the set application-modally (through the modal presenter) over the
    // window, which may be null. When the writer confirms, the set takes the new values and the
    // usage of the editor's controls is reported; answers whether the writer confirmed.
    static bool ShowEditorWithRevision(SVRevisionObject& revision, QWidget* window);

    // The editor filled from the set, not yet shown.
    explicit SCRevisionEditWindowController(SVRevisionObject& revision, QWidget* window = nullptr);
    ~SCRevisionEditWindowController();
    SCRevisionEditWindowController(const SCRevisionEditWindowController&) = delete;
    SCRevisionEditWindowController& operator=(const SCRevisionEditWindowController&) = delete;

    // Shows the dialog modally and answers kConfirmed or kCancelled.
    int RunModal();
    // The OK button: the label check, then the end of the run with kConfirmed.
    void Ok();
    // The Cancel button: closes the colour panel and ends the run with kCancelled.
    void Cancel();
    // Writes the controls into the set (see SVRevisionSetEdit::ApplyTo), reports the usage codes
    // and closes the colour panel.
    bool AcceptChanges();

    // The controls' values now.
    SVRevisionSetEdit GetControls() const;
    // The colour of revised text the editor holds now (no colour included).
    const SVColor& GetTextColor() const { return mTextColor; }
    // Sets the colour of revised text; the no-colour value takes it away.
    void SetTextColor(const SVColor& color);
    // Opens the colour panel over the editor with the colour held now (or black for none).
    void ChooseTextColor();

    SVRevisionObject& GetRevisionObject() const { return mRevisionObject; }
    QDialog& GetDialog() const;
    QLineEdit* GetRevisionSetTextField() const { return mRevisionSetTextField; }
    QLineEdit* GetRevisionMarkTextField() const { return mRevisionMarkTextField; }
    QComboBox* GetRevisionPageColorPopUp() const { return mRevisionPageColorPopUp; }
    QComboBox* GetPageStylePopUp() const { return mPageStylePopUp; }
    QToolButton* GetTextStyleButton(TextStyleSegment segment) const;
    QComboBox* GetUnderlinePopUp() const { return mUnderlinePopUp; }
    QPushButton* GetColorPicker() const { return mColorPicker; }
    QPushButton* GetNoColorButton() const { return mNoColorButton; }
    // The colour panel while it is open, else null.
    QColorDialog* GetColorPanel() const;
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    void InitializePageColorPopup();
    void InitializeEditor();
    void TextStyleChanged();
    void ShowTextColor();
    void CloseColorPanel();

    SVRevDlgAnalytics mRevAnalytx;
    SVRevisionObject& mRevisionObject;
    // What the controls showed when they were filled.
    SVRevisionSetEdit mShown;
    SVColor mTextColor;
    // Owned; a window that goes first takes it along.
    QPointer<QDialog> mDialog;
    QLineEdit* mRevisionSetTextField = nullptr;
    QLineEdit* mRevisionMarkTextField = nullptr;
    QComboBox* mRevisionPageColorPopUp = nullptr;
    QComboBox* mPageStylePopUp = nullptr;
    QToolButton* mTextStyleButtons[3] = {};
    QComboBox* mUnderlinePopUp = nullptr;
    QPushButton* mColorPicker = nullptr;
    QPushButton* mNoColorButton = nullptr;
    QPointer<QColorDialog> mColorPanel;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
};
