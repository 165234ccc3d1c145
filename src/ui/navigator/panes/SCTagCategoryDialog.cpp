/*
 * Builds the form for a tag category's name and style, and turns its controls into a style
 * description when OK is pressed. Both constructors call Build first, because they then fill or
 * disable the widgets it makes. The chosen colours live in two members, changed through setters
 * that also repaint the button's swatch. OnOk passes the name and style to the pane model, whose
 * answer decides whether the dialog ends.
 */
#include "ui/navigator/panes/SCTagCategoryDialog.h"

#include "model/navigator/tags/SVNavTagsController.h"
#include "model/tags/SVTagCategory.h"
#include "platform/convert/SCColorConversion.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>

namespace {

// Bits of the style mask, combined in OnOk and tested one by one when a category is loaded.
constexpr std::uint64_t kBold = 1;
constexpr std::uint64_t kItalic = 2;
constexpr std::uint64_t kUnderline = 4;

void ShowSwatch(QPushButton* button, const QColor& color)
{
    QPixmap swatch(28, 14);
    swatch.fill(color);
    button->setIcon(QIcon(swatch));
    // Without this the button would draw the swatch at the default icon size of its style.
    button->setIconSize(swatch.size());
}

} // namespace

SCTagCategoryDialog::SCTagCategoryDialog(SVNavTagsController& pane, QWidget* parent) : QDialog(parent), mPane(pane)
{
    Build();
    setWindowTitle(QStringLiteral("New Category"));
    mOkBtn->setText(QStringLiteral("Add"));
    // The name starts out empty and textChanged fires only on a change, so the button has to be
    // disabled by hand.
    mOkBtn->setEnabled(false);
}

SCTagCategoryDialog::SCTagCategoryDialog(SVNavTagsController& pane, int categoryIndex, QWidget* parent)
    : QDialog(parent), mPane(pane), mSelectedRow(categoryIndex)
{
    Build();
    setWindowTitle(QStringLiteral("Edit Category"));
    mOkBtn->setText(QStringLiteral("OK"));
    const SVTagCategory* category = mPane.GetCategoryAt(categoryIndex);
    if (!category)
        return;
    mNameField->setText(QString::fromStdString(category->GetName()));
    // Setting an empty name changes nothing, so the handler from Build would not run and the
    // button would stay enabled.
    mOkBtn->setEnabled(!mNameField->text().isEmpty());
    if (const SVFontDesc* style = category->GetDisplayStyle()) {
        // A style bit counts only where it is also marked valid: valid 3 with style 6 gives 2, so
        // only Italic is ticked.
        const std::uint64_t bits = style->GetValidStyles() & style->GetStyle();
        mBoldCheckBox->setChecked((bits & kBold) != 0);
        mItalicCheckBox->setChecked((bits & kItalic) != 0);
        mUnderlineCheckBox->setChecked((bits & kUnderline) != 0);
        // An undefined colour keeps its default, black text or white highlight, which Build has
        // already shown.
        if (style->IsTextColorValid())
            SetTextColor(sv::platform::ToQColor(style->GetTextColor()));
        if (style->IsBackgroundColorValid())
            SetHighlightColor(sv::platform::ToQColor(style->GetBackgroundColor()));
    }
}

void SCTagCategoryDialog::Build()
{
    setObjectName(QStringLiteral("TagCategoryDlg"));
    mNameField = new QLineEdit(this);
    mNameField->setObjectName(QStringLiteral("nameField"));
    mBoldCheckBox = new QCheckBox(QStringLiteral("Bold"), this);
    mItalicCheckBox = new QCheckBox(QStringLiteral("Italic"), this);
    mUnderlineCheckBox = new QCheckBox(QStringLiteral("Underline"), this);
    mTextColorPicker = new QPushButton(this);
    mTextColorPicker->setObjectName(QStringLiteral("textColorPicker"));
    mHighlightColorPicker = new QPushButton(this);
    mHighlightColorPicker->setObjectName(QStringLiteral("highlightColorPicker"));
    ShowSwatch(mTextColorPicker, mTextColor);
    ShowSwatch(mHighlightColorPicker, mHighlightColor);
    mOkBtn = new QPushButton(this);
    mOkBtn->setDefault(true);
    mCancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    // One colour dialog serves both buttons.
    mColorPanel = new QColorDialog(this);
    mColorPanel->setOption(QColorDialog::DontUseNativeDialog);

    auto* styles = new QHBoxLayout;
    styles->addWidget(mBoldCheckBox);
    styles->addWidget(mItalicCheckBox);
    styles->addWidget(mUnderlineCheckBox);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), mNameField);
    form->addRow(QStringLiteral("Style:"), styles);
    form->addRow(QStringLiteral("Text colour:"), mTextColorPicker);
    form->addRow(QStringLiteral("Highlight:"), mHighlightColorPicker);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelBtn);
    buttons->addWidget(mOkBtn);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);

    connect(mNameField, &QLineEdit::textChanged, this,
            [this](const QString& text) { mOkBtn->setEnabled(!text.isEmpty()); });
    connect(mTextColorPicker, &QPushButton::clicked, this, [this] { PickColor(mTextColorPicker); });
    connect(mHighlightColorPicker, &QPushButton::clicked, this, [this] { PickColor(mHighlightColorPicker); });
    // The signal carries only the colour, so mPickingFor tells which button it belongs to. It
    // comes when a colour is accepted; cancelling the colour dialog keeps the old one.
    connect(mColorPanel, &QColorDialog::colorSelected, this, [this](const QColor& color) {
        if (mPickingFor == mTextColorPicker)
            SetTextColor(color);
        else if (mPickingFor == mHighlightColorPicker)
            SetHighlightColor(color);
    });
    connect(mOkBtn, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(mCancelBtn, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void SCTagCategoryDialog::SetTextColor(const QColor& color)
{
    mTextColor = color;
    ShowSwatch(mTextColorPicker, color);
}

void SCTagCategoryDialog::SetHighlightColor(const QColor& color)
{
    mHighlightColor = color;
    ShowSwatch(mHighlightColorPicker, color);
}

void SCTagCategoryDialog::PickColor(QPushButton* button)
{
    // open() returns at once, so the button is remembered here for the answer that arrives later.
    mPickingFor = button;
    mColorPanel->setCurrentColor(button == mTextColorPicker ? mTextColor : mHighlightColor);
    mColorPanel->open();
}

void SCTagCategoryDialog::OnOk()
{
    mCatName = mNameField->text().toStdString();
    std::uint64_t bits = 0;
    if (mBoldCheckBox->isChecked())
        bits |= kBold;
    if (mItalicCheckBox->isChecked())
        bits |= kItalic;
    if (mUnderlineCheckBox->isChecked())
        bits |= kUnderline;
    // Only what the dialog sets: the text keeps its own font and size.
    mFontDesc = SVFontDesc();
    // Clearing comes before the setters, so that what they set stays defined.
    mFontDesc.SetAllValid(false);
    mFontDesc.SetTextColor(sv::platform::ToSVColor(mTextColor));
    // White means no highlight. rgb() ignores alpha, so a translucent white counts as white too.
    if (mHighlightColor.rgb() != QColor(Qt::white).rgb())
        mFontDesc.SetBackgroundColor(sv::platform::ToSVColor(mHighlightColor));
    mFontDesc.SetStyle(bits);
    // A row of -1 means a new category. The name and style stay readable through the getters even
    // if the model refuses them.
    const bool changed = mSelectedRow < 0 ? mPane.AddCategory(mCatName, mFontDesc, nullptr)
                                          : mPane.EditCategory(mSelectedRow, mCatName, mFontDesc);
    // Closed before the result is looked at, so a refusal leaves just this dialog open for another
    // try.
    mColorPanel->close();
    if (changed)
        done(1);
}

void SCTagCategoryDialog::OnCancel()
{
    // Cancelling does not touch the stored name and style, so after a refused OK they still hold
    // that attempt; the result code 0 tells the caller that nothing was accepted.
    mColorPanel->close();
    done(0);
}
