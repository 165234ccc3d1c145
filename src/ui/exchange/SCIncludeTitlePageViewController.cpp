/*
 * Shows the title-page and colour choices for writing a PDF and keeps the master colour box in
 * step with the text and background boxes under it. SetBGandTextCheckboxes fills the colour boxes
 * from SCPrintOptions, the writer's clicks go through CheckBoxStateChange, and
 * PreserveBGandTextColors writes the states back. Two remembered flags let the master box return
 * the other two to earlier states. The title-page box stands apart: this class neither loads nor
 * stores its state.
 */
#include "ui/exchange/SCIncludeTitlePageViewController.h"

#include "platform/print/SCPrintOptions.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

QCheckBox* NewBox(QWidget* parent, const char* name, const char* title) {
    auto* box = new QCheckBox(QString::fromUtf8(title), parent);
    box->setObjectName(QString::fromUtf8(name));
    return box;
}

// A partially checked box counts as off here, while CheckBoxStateChange looks at the full state
// and tells the two apart.
bool IsOn(const QCheckBox* box) { return box->checkState() == Qt::Checked; }

void SetOn(QCheckBox* box, bool on) { box->setCheckState(on ? Qt::Checked : Qt::Unchecked); }

} // namespace

SCIncludeTitlePageViewController::SCIncludeTitlePageViewController(QWidget* parent)
    : QWidget(parent), mIncludeTitlePageCheckBox(NewBox(this, kIncludeTitlePage, "Include Title Page")),
      mPreserveColorsCheckBox(NewBox(this, kPreserveColors, "Preserve Colors")),
      mPreserveTextColorsCheckBox(NewBox(this, kPreserveTextColors, "Text Colors")),
      mPreserveBGColorsCheckBox(NewBox(this, kPreserveBGColors, "Background Colors")),
      mPreserveRevisionTextColorsCheckBox(NewBox(this, kPreserveRevisionTextColors, "Revision Text Colors")),
      mPreserveRevisionPageColorsCheckBox(NewBox(this, kPreserveRevisionPageColors, "Revision Page Colors")) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mIncludeTitlePageCheckBox);
    layout->addWidget(mPreserveColorsCheckBox);
    // The two boxes that preserve colours rules stand indented under it.
    for (QCheckBox* box : {mPreserveTextColorsCheckBox, mPreserveBGColorsCheckBox}) {
        auto* row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(box);
        layout->addLayout(row);
    }
    layout->addWidget(mPreserveRevisionTextColorsCheckBox);
    layout->addWidget(mPreserveRevisionPageColorsCheckBox);
    // The writer's clicks only: the rules' own changes trigger nothing.
    for (QCheckBox* box : {mPreserveColorsCheckBox, mPreserveTextColorsCheckBox, mPreserveBGColorsCheckBox,
                           mPreserveRevisionTextColorsCheckBox, mPreserveRevisionPageColorsCheckBox})
        connect(box, &QCheckBox::clicked, this, [this, box] { CheckBoxStateChange(box); });
}

bool SCIncludeTitlePageViewController::IncludeTitlePage() const { return IsOn(mIncludeTitlePageCheckBox); }

void SCIncludeTitlePageViewController::SetIncludeTitlePage(bool include) { SetOn(mIncludeTitlePageCheckBox, include); }

void SCIncludeTitlePageViewController::SetBGandTextCheckboxes() {
    for (QCheckBox* box : {mPreserveColorsCheckBox, mPreserveTextColorsCheckBox, mPreserveBGColorsCheckBox,
                           mPreserveRevisionTextColorsCheckBox, mPreserveRevisionPageColorsCheckBox})
        box->setEnabled(true);
    const SCPrintOptions options;
    mTextColorBtnCheckedState = options.colouredText;
    mBGColorBtnCheckedState = options.colouredBackground;
    SetOn(mPreserveColorsCheckBox, options.preserveColors);
    if (options.preserveColors) {
        CheckTextAndBackground();
    } else {
        // The boxes take the stored states first, because the master is then worked out from the
        // same two flags. Text on and background off leave the master off; both on switch it on
        // even though the stored preserve option is off.
        GiveBackTextAndBackground();
        SetOn(mPreserveColorsCheckBox, mTextColorBtnCheckedState && mBGColorBtnCheckedState);
    }
    SetOn(mPreserveRevisionTextColorsCheckBox, options.colouredRevisionText);
    SetOn(mPreserveRevisionPageColorsCheckBox, options.colouredRevisionPages);
}

bool SCIncludeTitlePageViewController::PreserveBGandTextColors() {
    // Starting from the stored options keeps the settings that have no colour box, such as
    // titlePage, as they were when Save writes.
    SCPrintOptions options;
    options.preserveColors = IsOn(mPreserveColorsCheckBox);
    options.colouredText = IsOn(mPreserveTextColorsCheckBox);
    options.colouredBackground = IsOn(mPreserveBGColorsCheckBox);
    options.colouredRevisionText = IsOn(mPreserveRevisionTextColorsCheckBox);
    options.colouredRevisionPages = IsOn(mPreserveRevisionPageColorsCheckBox);
    options.Save();
    return options.preserveColors;
}

void SCIncludeTitlePageViewController::CheckBoxStateChange(QCheckBox* sender) {
    if (sender == mPreserveColorsCheckBox) {
        if (IsOn(mPreserveColorsCheckBox))
            CheckTextAndBackground();
        else
            GiveBackTextAndBackground();
    } else if (sender == mPreserveTextColorsCheckBox || sender == mPreserveBGColorsCheckBox) {
        // When the writer unchecks the text box while the master is on, only the master goes off:
        // SetOn emits no click, so GiveBackTextAndBackground does not run and the background box
        // stays checked.
        const Qt::CheckState text = mPreserveTextColorsCheckBox->checkState();
        const Qt::CheckState background = mPreserveBGColorsCheckBox->checkState();
        if (text == Qt::Checked && background == Qt::Checked)
            SetOn(mPreserveColorsCheckBox, true);
        else if (text == Qt::Unchecked || background == Qt::Unchecked)
            SetOn(mPreserveColorsCheckBox, false);
    }
}

void SCIncludeTitlePageViewController::CheckTextAndBackground() {
    // The states must be read before the boxes are checked, or both would be remembered as on.
    // With text on and background off, switching the master on remembers true and false and checks
    // both; switching it off brings back text on and background off.
    mTextColorBtnCheckedState = IsOn(mPreserveTextColorsCheckBox);
    mBGColorBtnCheckedState = IsOn(mPreserveBGColorsCheckBox);
    SetOn(mPreserveTextColorsCheckBox, true);
    SetOn(mPreserveBGColorsCheckBox, true);
}

// The flags change only in SetBGandTextCheckboxes and CheckTextAndBackground, not when the writer
// clicks the two boxes. If both flags are false and the writer checks both boxes by hand, the
// master comes on; switching it off then unchecks both.
void SCIncludeTitlePageViewController::GiveBackTextAndBackground() {
    SetOn(mPreserveTextColorsCheckBox, mTextColorBtnCheckedState);
    SetOn(mPreserveBGColorsCheckBox, mBGColorBtnCheckedState);
}
