/*
 * Builds and runs the dialog that edits one revision set. The constructor creates the controls and
 * fills them from the set, keeping what they showed in mShown. While the dialog runs, edits stay
 * in the controls and in mTextColor, and the set itself is not written. After a confirmed run,
 * AcceptChanges gathers the controls and applies them to the set with mShown at hand, then reports
 * the usage. The colour panel is a separate child dialog that is closed whenever the editor ends.
 */
#include "ui/revisions/SCRevisionEditWindowController.h"

#include "model/revisions/SVRevisionObject.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/loop/SCModalPresenter.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

namespace {

// Shared by the page colour rows and the text colour button, so their pills have the same size.
constexpr double kPillSize = 12;

QIcon PillIcon(const SVColor& color) { return QIcon(QPixmap::fromImage(sv::platform::PillForColor(color, kPillSize))); }

} // namespace

bool SCRevisionEditWindowController::ShowEditorWithRevision(SVRevisionObject& revision, QWidget* window)
{
    // The set is held by reference and has to outlive the editor.
    SCRevisionEditWindowController editor(revision, window);
    if (editor.RunModal() != kConfirmed)
        return false;
    // Reads the widgets after the run has ended, so it has to come before the editor, and its
    // dialog with it, is destroyed.
    editor.AcceptChanges();
    return true;
}

// The connections made here capture this but use the dialog as their context, so they end when the
// dialog is destroyed. The controls are all created before InitializeEditor touches them.
SCRevisionEditWindowController::SCRevisionEditWindowController(SVRevisionObject& revision, QWidget* window)
    : mRevisionObject(revision), mDialog(new QDialog(window))
{
    mDialog->setObjectName(QStringLiteral("SCRevisionEditWindow"));
    mDialog->setWindowTitle(QString::fromUtf8(kTitle));
    mDialog->setWindowModality(Qt::ApplicationModal);

    mRevisionSetTextField = new QLineEdit(mDialog.data());
    mRevisionSetTextField->setObjectName(QStringLiteral("revisionSetTextField"));
    mRevisionMarkTextField = new QLineEdit(mDialog.data());
    mRevisionMarkTextField->setObjectName(QStringLiteral("revisionMarkTextField"));
    mRevisionPageColorPopUp = new QComboBox(mDialog.data());
    mRevisionPageColorPopUp->setObjectName(QStringLiteral("revisionPageColorPopUp"));
    mPageStylePopUp = new QComboBox(mDialog.data());
    mPageStylePopUp->setObjectName(QStringLiteral("pageStylePopUp"));
    // The row order matters: InitializeEditor and GetControls take row 0 as revised pages only and
    // row 1 as the full draft.
    mPageStylePopUp->addItems({QStringLiteral("Revised Pages Only"), QStringLiteral("Full Draft")});

    // Bold, underline and strike-through, side by side like the segments of one control.
    auto* styleRow = new QHBoxLayout;
    styleRow->setSpacing(0);
    const struct {
        const char* text;
        const char* tip;
        const char* name;
    } segments[] = {{"B", "Bold", "boldSegment"},
                    {"U", "Underline", "underlineSegment"},
                    {"S", "Strikethrough", "strikeThroughSegment"}};
    // The loop index doubles as the TextStyleSegment value, so the table above has to keep the
    // order of the enum. For example, segment 1 takes the "U" entry, gets an underlined font
    // because kUnderlineSegment is 1, and is stored in mTextStyleButtons[1].
    for (int segment = 0; segment < 3; ++segment) {
        auto* button = new QToolButton(mDialog.data());
        button->setObjectName(QString::fromLatin1(segments[segment].name));
        button->setText(QString::fromLatin1(segments[segment].text));
        button->setToolTip(QString::fromLatin1(segments[segment].tip));
        // Each button toggles by itself, with no exclusive group, so the styles can be combined.
        button->setCheckable(true);
        QFont font = button->font();
        font.setBold(segment == kBoldSegment);
        font.setUnderline(segment == kUnderlineSegment);
        font.setStrikeOut(segment == kStrikeThroughSegment);
        button->setFont(font);
        QObject::connect(button, &QToolButton::toggled, mDialog.data(), [this] { TextStyleChanged(); });
        mTextStyleButtons[segment] = button;
        styleRow->addWidget(button);
    }
    mUnderlinePopUp = new QComboBox(mDialog.data());
    mUnderlinePopUp->setObjectName(QStringLiteral("underlinePopUp"));
    // The row number is what underlineKind holds: choosing "Dotted" makes GetControls return 1.
    mUnderlinePopUp->addItems({QStringLiteral("Regular"), QStringLiteral("Dotted"), QStringLiteral("Word")});
    styleRow->addSpacing(8);
    styleRow->addWidget(mUnderlinePopUp);
    styleRow->addStretch();

    // The colour of revised text: the button shows it and opens the colour panel; "No Color"
    // leaves revised text in its normal colour.
    auto* colorRow = new QHBoxLayout;
    mColorPicker = new QPushButton(mDialog.data());
    mColorPicker->setObjectName(QStringLiteral("colorPicker"));
    // Push buttons in a QDialog are auto-default, so without this Enter would press this button
    // while it has the focus, instead of OK.
    mColorPicker->setAutoDefault(false);
    mNoColorButton = new QPushButton(QStringLiteral("No Color"), mDialog.data());
    mNoColorButton->setObjectName(QStringLiteral("noColorButton"));
    mNoColorButton->setAutoDefault(false);
    colorRow->addWidget(mColorPicker);
    colorRow->addWidget(mNoColorButton);
    colorRow->addStretch();
    QObject::connect(mColorPicker, &QPushButton::clicked, mDialog.data(), [this] { ChooseTextColor(); });
    QObject::connect(mNoColorButton, &QPushButton::clicked, mDialog.data(),
                     [this] { SetTextColor(SVColor::NoColor()); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Revision Label:"), mRevisionSetTextField);
    form->addRow(QStringLiteral("Revision Mark:"), mRevisionMarkTextField);
    form->addRow(QStringLiteral("Page Color:"), mRevisionPageColorPopUp);
    form->addRow(QStringLiteral("Show On:"), mPageStylePopUp);
    form->addRow(QStringLiteral("Text Style:"), styleRow);
    form->addRow(QStringLiteral("Text Color:"), colorRow);

    auto* buttons = new QDialogButtonBox(mDialog.data());
    // The clicks are connected directly to Ok and Cancel below, not through the box's accepted and
    // rejected signals, so Ok can refuse a label and keep the dialog open.
    mOkButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    mCancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    mOkButton->setObjectName(QStringLiteral("okButton"));
    mCancelButton->setObjectName(QStringLiteral("cancelButton"));
    mOkButton->setDefault(true);
    mCancelButton->setAutoDefault(false);
    auto* layout = new QVBoxLayout(mDialog.data());
    layout->addLayout(form);
    layout->addWidget(buttons);

    QObject::connect(mOkButton, &QPushButton::clicked, mDialog.data(), [this] { Ok(); });
    QObject::connect(mCancelButton, &QPushButton::clicked, mDialog.data(), [this] { Cancel(); });
    // Escape and the close button end the run as Cancel does.
    QObject::connect(mDialog.data(), &QDialog::rejected, mDialog.data(), [this] { CloseColorPanel(); });

    // The page colours have to be listed before InitializeEditor selects one, since a combo box
    // without rows cannot take an index.
    InitializePageColorPopup();
    InitializeEditor();
    mRevisionSetTextField->setFocus();
}

// The QPointer is null if the parent window has already destroyed the dialog, and deleting null
// does nothing; otherwise the dialog and its child widgets go here.
SCRevisionEditWindowController::~SCRevisionEditWindowController() { delete mDialog.data(); }

void SCRevisionEditWindowController::InitializePageColorPopup()
{
    mRevisionPageColorPopUp->clear();
    // Rows follow the order of GetPageColors, so the current row is also the index of the colour
    // in that list. The list is cleared first, so a second call would not double the rows.
    for (const SVRevisionObject::PageColor& entry : SVRevisionObject::GetPageColors())
        mRevisionPageColorPopUp->addItem(PillIcon(entry.second), QString::fromStdString(entry.first));
}

void SCRevisionEditWindowController::InitializeEditor()
{
    // Kept unchanged until AcceptChanges, which hands it to ApplyTo together with the new values.
    // The pop-up's current row is passed in as well, so its items have to be there already.
    mShown = SVRevisionSetEdit::Of(mRevisionObject, mUnderlinePopUp->currentIndex());
    mRevisionSetTextField->setText(QString::fromStdString(mShown.name));
    mRevisionMarkTextField->setText(QString::fromStdString(mShown.mark));
    mPageStylePopUp->setCurrentIndex(mShown.fullDraft ? 1 : 0);
    {
        // Filling the buttons would otherwise call TextStyleChanged once for each that changes, in
        // the middle of the update. The blockers end with this scope, so later clicks by the
        // writer are seen.
        const QSignalBlocker boldQuiet(mTextStyleButtons[kBoldSegment]);
        const QSignalBlocker underlineQuiet(mTextStyleButtons[kUnderlineSegment]);
        const QSignalBlocker strikeQuiet(mTextStyleButtons[kStrikeThroughSegment]);
        mTextStyleButtons[kBoldSegment]->setChecked(mShown.bold);
        mTextStyleButtons[kUnderlineSegment]->setChecked(mShown.underline);
        mTextStyleButtons[kStrikeThroughSegment]->setChecked(mShown.strikeThrough);
    }
    mUnderlinePopUp->setCurrentIndex(mShown.underlineKind);
    mRevisionPageColorPopUp->setCurrentIndex(mShown.pageColorIndex);
    mTextColor = mShown.color;
    ShowTextColor();
    // Called by hand because the signals were blocked; it also covers a set without styles, where
    // no button would have toggled at all.
    TextStyleChanged();
}

void SCRevisionEditWindowController::TextStyleChanged()
{
    // Disabling keeps the chosen row, so the kind of underline comes back when Underline is
    // switched off and on again, and GetControls still reads it meanwhile.
    mUnderlinePopUp->setEnabled(mTextStyleButtons[kUnderlineSegment]->isChecked());
}

QToolButton* SCRevisionEditWindowController::GetTextStyleButton(TextStyleSegment segment) const
{
    return mTextStyleButtons[segment];
}

QColorDialog* SCRevisionEditWindowController::GetColorPanel() const { return mColorPanel; }

QDialog& SCRevisionEditWindowController::GetDialog() const { return *mDialog; }

SVRevisionSetEdit SCRevisionEditWindowController::GetControls() const
{
    SVRevisionSetEdit controls;
    controls.name = mRevisionSetTextField->text().toStdString();
    controls.mark = mRevisionMarkTextField->text().toStdString();
    // This is -1 when no row is selected.
    controls.pageColorIndex = mRevisionPageColorPopUp->currentIndex();
    controls.fullDraft = mPageStylePopUp->currentIndex() != 0;
    controls.bold = mTextStyleButtons[kBoldSegment]->isChecked();
    controls.underline = mTextStyleButtons[kUnderlineSegment]->isChecked();
    controls.underlineKind = mUnderlinePopUp->currentIndex();
    controls.strikeThrough = mTextStyleButtons[kStrikeThroughSegment]->isChecked();
    // Taken from the field, as the button only displays the colour as an icon and a name.
    controls.color = mTextColor;
    return controls;
}

void SCRevisionEditWindowController::SetTextColor(const SVColor& color)
{
    // Changes the editor's own value only; the set gets it in AcceptChanges.
    mTextColor = color;
    ShowTextColor();
}

void SCRevisionEditWindowController::ShowTextColor()
{
    mColorPicker->setIcon(PillIcon(mTextColor));
    mColorPicker->setText(mTextColor == SVColor::NoColor() ? QStringLiteral("None")
                                                           : sv::platform::ColorName(mTextColor));
    // With no colour held there is nothing to take away, so the button is enabled only while a
    // colour is set.
    mNoColorButton->setEnabled(mTextColor != SVColor::NoColor());
}

void SCRevisionEditWindowController::ChooseTextColor()
{
    // Closes a panel that is still open, so a second click replaces it and mColorPanel can follow
    // the new one.
    CloseColorPanel();
    // Black is only where the panel starts. mTextColor stays at no colour until a colour is
    // selected, so dismissing the panel changes nothing.
    const SVColor start = mTextColor == SVColor::NoColor() ? SVColor::Black() : mTextColor;
    auto* panel = new QColorDialog(sv::platform::ToQColor(start), mDialog.data());
    panel->setObjectName(QStringLiteral("colorPanel"));
    // The closed panel deletes itself, which turns the QPointer mColorPanel back to null.
    panel->setAttribute(Qt::WA_DeleteOnClose);
    mColorPanel = panel;
    // Sent when the writer accepts the panel, not while moving through colours, so the button
    // keeps the old colour until then.
    QObject::connect(panel, &QColorDialog::colorSelected, mDialog.data(),
                     [this](const QColor& color) { SetTextColor(sv::platform::ToSVColor(color)); });
    // Returns at once, unlike exec; the result arrives through the connection above.
    panel->open();
}

void SCRevisionEditWindowController::CloseColorPanel()
{
    if (mColorPanel)
        mColorPanel->close();
}

int SCRevisionEditWindowController::RunModal()
{
    // Any result other than kConfirmed counts as cancelled, so callers see just the two values.
    return sv::platform::RunModal(*mDialog) == kConfirmed ? kConfirmed : kCancelled;
}

void SCRevisionEditWindowController::Ok()
{
    // A local copy is handed to the check. On refusal the field and the dialog stay as they are.
    std::string label = mRevisionSetTextField->text().toStdString();
    if (!SVRevisionObject::ValidateLabel(label))
        return;
    // Writes back the label as the check left it, because AcceptChanges reads the name from the
    // field and not from this variable.
    mRevisionSetTextField->setText(QString::fromStdString(label));
    // kConfirmed equals QDialog::Accepted, so rejected is not sent and an open colour panel is
    // closed later, by AcceptChanges.
    mDialog->done(kConfirmed);
}

void SCRevisionEditWindowController::Cancel()
{
    CloseColorPanel();
    // kCancelled equals QDialog::Rejected, so done sends rejected too, and the handler connected
    // in the constructor runs as well.
    mDialog->done(kCancelled);
}

bool SCRevisionEditWindowController::AcceptChanges()
{
    // ApplyTo is given the analytics object, so it has to run before Report. Calling this without
    // a confirmed run would write the set all the same.
    GetControls().ApplyTo(mRevisionObject, mShown, mRevAnalytx);
    mRevAnalytx.Report();
    CloseColorPanel();
    return true;
}
