#pragma once

#include "core/text/formats/SVFontDesc.h"

#include <QColor>
#include <QDialog>

#include <string>

class QCheckBox;
class QColorDialog;
class QLineEdit;
class QPushButton;
class SVNavTagsController;

// The dialog for a new tag category ("New Category", OK titled "Add") or for an existing one
// ("Edit Category"): its name, bold, italic and underline, its text colour and highlight colour
// (two buttons that share one colour dialog). At OK the pane model makes the change; a refused
// name keeps the dialog open. The style it hands over defines only what the dialog sets: the text
// colour, the style bits and, unless it is white, the highlight, so tagged text keeps its font
// and size.
class SCTagCategoryDialog : public QDialog {
public:
    // A new category.
    SCTagCategoryDialog(SVNavTagsController& pane, QWidget* parent = nullptr);
    // The category at the index of the pane's category list.
    SCTagCategoryDialog(SVNavTagsController& pane, int categoryIndex, QWidget* parent = nullptr);

    // Reads the controls, has the model add or change the category, and ends with code 1 when it
    // did; the shared colour dialog closes in every case.
    void OnOk();
    void OnCancel();

    const SVFontDesc& GetFontDesc() const { return mFontDesc; }
    const std::string& GetCategoryName() const { return mCatName; }
    int GetSelectedRow() const { return mSelectedRow; }

    QLineEdit* NameField() const { return mNameField; }
    QCheckBox* BoldBox() const { return mBoldCheckBox; }
    QCheckBox* ItalicBox() const { return mItalicCheckBox; }
    QCheckBox* UnderlineBox() const { return mUnderlineCheckBox; }
    QPushButton* TextColorButton() const { return mTextColorPicker; }
    QPushButton* HighlightColorButton() const { return mHighlightColorPicker; }
    QPushButton* OkButton() const { return mOkBtn; }
    QPushButton* CancelButton() const { return mCancelBtn; }
    QColorDialog* ColorPanel() const { return mColorPanel; }
    QColor GetTextColor() const { return mTextColor; }
    QColor GetHighlightColor() const { return mHighlightColor; }
    void SetTextColor(const QColor& color);
    void SetHighlightColor(const QColor& color);

private:
    void Build();
    // Opens the shared colour dialog for the button's colour.
    void PickColor(QPushButton* button);

    SVNavTagsController& mPane;
    QLineEdit* mNameField = nullptr;
    QCheckBox* mBoldCheckBox = nullptr;
    QCheckBox* mItalicCheckBox = nullptr;
    QCheckBox* mUnderlineCheckBox = nullptr;
    QPushButton* mTextColorPicker = nullptr;
    QPushButton* mHighlightColorPicker = nullptr;
    QPushButton* mOkBtn = nullptr;
    QPushButton* mCancelBtn = nullptr;
    QColorDialog* mColorPanel = nullptr;
    QPushButton* mPickingFor = nullptr;
    QColor mTextColor = Qt::black;
    QColor mHighlightColor = Qt::white;
    SVFontDesc mFontDesc;
    std::string mCatName;
    int mSelectedRow = -1;
};
