/*
 * Shows a modal font dialog over a list of font items, with controls for the selected item and a
 * sample text. Selecting a row loads its description into the controls; each change there is read
 * back, turned into a description, stored in the item and applied to the sample. Edits therefore
 * gather in the data source while the dialog is open, across several rows if need be, and are
 * applied only after OK. A loading flag separates filling the controls from user edits. The last
 * part registers the dialog with the services that open it.
 */
#include "ui/dialogs/styles/SCFontDialog.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/dialogs/styles/SVFontDialogDataSource.h"
#include "model/dialogs/styles/SVFontDialogRunner.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/dialogs/SCCommonDialogFactory.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <mutex>

namespace {

using Controls = SVFontDialogControls;
using Check = SVFontDialogControls::Check;

constexpr std::array kSizes{9, 10, 11, 12, 14, 18, 24, 36};
// The index in this array is the caps value in SVFontDialogControls. "Mixed" is kept out because
// it is a passing fourth entry at index 3, added by ShowControls only when needed.
constexpr std::array kCapsTitles{"As Typed", "All Caps", "All Lowercase"};
constexpr char kMixedTitle[] = "Mixed";

// ToCheck is the inverse, and the two must stay matched: a box that is shown and read back
// untouched has to give the same value, mixed included.
Qt::CheckState ToState(Check check)
{
    return check == Check::On ? Qt::Checked : check == Check::Off ? Qt::Unchecked : Qt::PartiallyChecked;
}

Check ToCheck(Qt::CheckState state)
{
    return state == Qt::Checked ? Check::On : state == Qt::Unchecked ? Check::Off : Check::Mixed;
}

// A colour well: the colour as the button's swatch, a blank face for no colour.
void PaintWell(QPushButton& well, const std::optional<SVColor>& color)
{
    QPixmap swatch(40, 14);
    // A new pixmap has undefined pixels, so it is filled even when there is no colour.
    swatch.fill(color ? sv::platform::ToQColor(*color) : QColor(Qt::transparent));
    well.setIcon(QIcon(swatch));
    well.setIconSize(swatch.size());
}

} // namespace

// ---- SCFontDialogDataSource ----

SCFontDialogDataSource::SCFontDialogDataSource(std::shared_ptr<SVFontDialogDataSource> source, QObject* parent)
    : QAbstractListModel(parent), mSource(std::move(source))
{
}

SCFontDialogDataSource::SCFontDialogDataSource(SVDocument* document, std::uint64_t identifier, SVFontDesc* desc,
                                               QObject* parent)
    : SCFontDialogDataSource(std::make_shared<SVFontDialogDataSource>(document, identifier, desc), parent)
{
}

int SCFontDialogDataSource::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(mSource->GetItemCount());
}

QVariant SCFontDialogDataSource::data(const QModelIndex& index, int role) const
{
    // The row is checked before GetItem, since a view may still ask with an index that no longer
    // fits the list.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    SVFontDialogItem& item = mSource->GetItem(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(item.GetName());
    case Qt::FontRole: {
        // Headings a little smaller and bold.
        QFont font;
        if (item.GetType() == SVFontDialogItemType::Group) {
            // Scaled from the application's default font, so headings follow it: 10 points become
            // 9.
            font.setPointSizeF(font.pointSizeF() * 0.9);
            font.setBold(true);
        }
        return font;
    }
    case Qt::BackgroundRole:
        if (item.GetType() == SVFontDialogItemType::Group)
            return QPalette().color(QPalette::Midlight);
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags SCFontDialogDataSource::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Only editable rows can be selected; headings are drawn as enabled text, disabled rows greyed.
    if (IsEditable(index.row()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A heading is enabled but not selectable, so it is drawn normally and a click does not select
    // it. Other rows that are not editable get no flags at all.
    return mSource->GetItem(static_cast<std::size_t>(index.row())).GetType() == SVFontDialogItemType::Group
               ? Qt::ItemIsEnabled
               : Qt::NoItemFlags;
}

// Accepts any row number; one outside the list counts as not editable. flags and SelectionChanged
// both rely on this test, so what can be selected and what is accepted agree.
bool SCFontDialogDataSource::IsEditable(int row) const
{
    return row >= 0 && row < rowCount() &&
           mSource->GetItem(static_cast<std::size_t>(row)).GetType() == SVFontDialogItemType::Editable;
}

std::size_t SCFontDialogDataSource::IndexForIdentifier(std::uint64_t identifier) const
{
    return mSource->IndexForIdentifier(identifier);
}

SVFontDialogItem& SCFontDialogDataSource::ItemAtIndex(std::size_t index) const { return mSource->GetItem(index); }

SVDocument* SCFontDialogDataSource::GetDocument() const { return mSource->GetDocument(); }

void SCFontDialogDataSource::Apply() { mSource->Apply(); }

// ---- SCFontSizeComboBoxDelegate ----

SCFontSizeComboBoxDelegate::SCFontSizeComboBoxDelegate(SCFontDialog& dialog, QComboBox& field) : mDialog(dialog)
{
    // editTextChanged fires for typing and also when code changes the text. The loading flag and
    // the signal blocker in FontDescFromStyleOptions keep the latter from causing updates. With
    // this object as context, the connection ends when the delegate is destroyed.
    QObject::connect(&field, &QComboBox::editTextChanged, this, [this](const QString&) { mDialog.UpdateSampleText(); });
}

// ---- SCFontDialog ----

const QStringList& SCFontDialog::FontNames()
{
    // The families are read once per process and then shared by all dialogs, so a font installed
    // later is missing from the list. ShowControls adds such a name when an item uses it.
    static std::once_flag once;
    static QStringList names;
    std::call_once(once, [] { names = QFontDatabase::families(); });
    return names;
}

SCFontDialog::SCFontDialog(std::shared_ptr<SVFontDialogDataSource> source, QWidget* parent)
    : SCWindowController(parent)
{
    setWindowTitle(QString::fromUtf8(kTitle));
    // The sample text and the data source must exist before WindowDidLoad, which attaches them to
    // the view and the list. The first row is selected last, because that fills the controls and
    // styles the sample.
    mSampleText = std::make_shared<SVGalleyText>();
    mDataSource = new SCFontDialogDataSource(std::move(source), this);
    WindowDidLoad();
    SelectIdentifier(mDataSource->GetSource()->GetIdentifier());
    SelectRow(static_cast<int>(mRowToSelect));
}

SCFontDialog::SCFontDialog(SVDocument* document, std::uint64_t identifier, SVFontDesc* desc, QWidget* parent)
    : SCFontDialog(std::make_shared<SVFontDialogDataSource>(document, identifier, desc), parent)
{
}

SCFontDialog::SCFontDialog(SVDocument* document, QWidget* parent)
    : SCFontDialog(document, SVFontDialogItem::kSelectedTextID, nullptr, parent)
{
}

// The sample view is a child widget and is deleted later, by the base class. Closing its text here
// makes it let go before this object's own share of the text is released.
SCFontDialog::~SCFontDialog()
{
    if (mSampleView)
        mSampleView->CloseGalleyText();
}

void SCFontDialog::WindowDidLoad()
{
    mTable = new QListView(this);
    mTable->setModel(mDataSource);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setMinimumWidth(180);
    connect(mTable->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionChanged(); });

    // The positions matter: the layout and EnableControls refer to these labels by number, from 0
    // for the style label to 5 for capitalization.
    const std::array<const char*, 6> labels{"Style:", "Font:", "Size:", "Color:", "Highlight:", "Capitalization:"};
    for (std::size_t i = 0; i < labels.size(); ++i)
        mLabels[i] = new QLabel(QString::fromUtf8(labels[i]), this);

    mFontPopup = new QComboBox(this);
    mFontPopup->addItems(FontNames());
    mSizeField = new QComboBox(this);
    mSizeField->setEditable(true);
    for (const int size : kSizes)
        mSizeField->addItem(QString::number(size));
    mSizeField->setMaxVisibleItems(static_cast<int>(kSizes.size()));
    mColorWell = new QPushButton(this);
    mHighlightWell = new QPushButton(this);
    // The order bold, italic, underline, strikethrough is shared with ShowControls, ReadControls
    // and EnableControls, which address the boxes by index 0 to 3.
    const std::array<const char*, 4> styles{"Bold", "Italic", "Underline", "Strikethrough"};
    for (std::size_t i = 0; i < styles.size(); ++i) {
        mStyleBoxes[i] = new QCheckBox(QString::fromUtf8(styles[i]), this);
        QCheckBox* box = mStyleBoxes[i];
        // The box passes itself along so that UpdateSampleText can end its mixed state; the other
        // controls have no such state to clear.
        connect(box, &QCheckBox::clicked, this, [this, box] { UpdateSampleText(box); });
    }
    mCapsPopup = new QComboBox(this);
    for (const char* title : kCapsTitles)
        mCapsPopup->addItem(QString::fromUtf8(title));
    mOkButton = new QPushButton(QStringLiteral("OK"), this);
    mOkButton->setDefault(true);
    mCancelButton = new QPushButton(QStringLiteral("Cancel"), this);

    connect(mFontPopup, &QComboBox::activated, this, [this] { UpdateSampleText(mFontPopup); });
    connect(mSizeField, &QComboBox::activated, this, [this] { UpdateSampleText(mSizeField); });
    // With "Mixed" present there are four entries. Picking index 1 removes index 3 and leaves the
    // choice where it is, while picking "Mixed" itself keeps it.
    connect(mCapsPopup, &QComboBox::activated, this, [this] {
        // Leaving "Mixed" drops it from the choices.
        if (mCapsPopup->count() > static_cast<int>(kCapsTitles.size()) &&
            mCapsPopup->currentIndex() < static_cast<int>(kCapsTitles.size()))
            mCapsPopup->removeItem(static_cast<int>(kCapsTitles.size()));
        UpdateSampleText(mCapsPopup);
    });
    connect(mColorWell, &QPushButton::clicked, this, [this] { ChooseColor(mColorWell); });
    connect(mHighlightWell, &QPushButton::clicked, this, [this] { ChooseColor(mHighlightWell); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });

    mSampleView = new SCGalleyTextView(this);
    mSampleView->setFixedSize(550, 70);
    mSampleView->SetGalleyText(mSampleText);
    {
        std::scoped_lock lock(mSampleText->GetMutex());
        // Matches the fixed size given to the view above; change both together. The lock covers
        // only this call and is released before the text is set.
        mSampleText->SetPageRect(SVGenericRect<int>(0, 0, 550, 70));
    }
    mSampleText->SetText(kSampleText, sv::textinterface::range::SELECTION, false, false);
    mSampleText->SetFitPageToView(1);

    auto* controls = new QGridLayout;
    int row = 0;
    controls->addWidget(mLabels[1], row, 0);
    controls->addWidget(mFontPopup, row++, 1);
    controls->addWidget(mLabels[2], row, 0);
    controls->addWidget(mSizeField, row++, 1);
    controls->addWidget(mLabels[3], row, 0);
    controls->addWidget(mColorWell, row++, 1);
    controls->addWidget(mLabels[4], row, 0);
    controls->addWidget(mHighlightWell, row++, 1);
    controls->addWidget(mLabels[0], row, 0);
    auto* styleRow = new QHBoxLayout;
    for (QCheckBox* box : mStyleBoxes)
        styleRow->addWidget(box);
    controls->addLayout(styleRow, row++, 1);
    controls->addWidget(mLabels[5], row, 0);
    controls->addWidget(mCapsPopup, row++, 1);
    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(mTable);
    topLayout->addLayout(controls, 1);
    LayOut({top, mSampleView}, {mCancelButton, mOkButton});
    // Created last, so that filling the size field above does not start a sample update while the
    // window is still being built.
    mSizeDelegate = std::make_unique<SCFontSizeComboBoxDelegate>(*this, *mSizeField);
}

// An identifier that is not in the list leaves mRowToSelect unchanged, and the constructor then
// selects the row it already holds.
void SCFontDialog::SelectIdentifier(std::uint64_t identifier)
{
    const std::size_t index = mDataSource->IndexForIdentifier(identifier);
    if (index < static_cast<std::size_t>(mDataSource->rowCount()))
        mRowToSelect = static_cast<std::uint32_t>(index);
}

void SCFontDialog::SelectRow(int row)
{
    if (row < 0 || row >= mDataSource->rowCount())
        return;
    // Recorded before the controls are loaded, because UpdateSampleText finds the item to write to
    // through mSelectedRow. With the old row still set, the new item's values would be stored in
    // the old item.
    mSelectedRow = row;
    {
        // Keeps SelectionChanged from being called for a change made here. The view does not hear
        // of the change either, which is why it is asked to repaint below.
        const QSignalBlocker quiet(mTable->selectionModel());
        mTable->selectionModel()->select(mDataSource->index(row), QItemSelectionModel::ClearAndSelect);
        // Moves the keyboard position to the same row without touching the selection made above.
        mTable->selectionModel()->setCurrentIndex(mDataSource->index(row), QItemSelectionModel::NoUpdate);
    }
    mTable->update();
    UpdateDisplayWithItem(mDataSource->ItemAtIndex(static_cast<std::size_t>(row)));
}

void SCFontDialog::SelectionChanged()
{
    const QModelIndexList rows = mTable->selectionModel()->selectedRows();
    // The list always keeps a selected row: an emptied selection, or a row that cannot be edited,
    // goes back to the row selected before.
    if (rows.isEmpty() || !mDataSource->IsEditable(rows.front().row())) {
        SelectRow(mSelectedRow);
        return;
    }
    if (rows.front().row() != mSelectedRow)
        SelectRow(rows.front().row());
}

// Null means no usable row. The pointer refers into the data source, so changes made through it
// are the edits that Apply later works on.
SVFontDialogItem* SCFontDialog::SelectedItem() const
{
    if (mSelectedRow < 0 || mSelectedRow >= mDataSource->rowCount())
        return nullptr;
    return &mDataSource->ItemAtIndex(static_cast<std::size_t>(mSelectedRow));
}

// Blank stands for mixed: no font gives index -1, and a size of 0 gives an empty field.
// ReadControls turns both back into the same values. Callers set mLoading around this, since
// changing the size text would otherwise start an update with half the controls still old.
void SCFontDialog::ShowControls(const SVFontDialogControls& controls)
{
    if (controls.font) {
        const QString name = QString::fromStdString(*controls.font);
        int at = mFontPopup->findText(name);
        if (at < 0) {
            // A font that is not installed is added so that it can be shown. Without this the
            // popup would be blank, and ReadControls would report no font at all.
            mFontPopup->addItem(name);
            at = mFontPopup->count() - 1;
        }
        mFontPopup->setCurrentIndex(at);
    } else {
        mFontPopup->setCurrentIndex(-1);
    }
    mSizeField->setEditText(controls.size > 0 ? QString::number(controls.size) : QString());
    mTextColor = controls.textColor;
    mHighlight = controls.highlight;
    PaintWell(*mColorWell, mTextColor);
    PaintWell(*mHighlightWell, mHighlight);
    const std::array checks{controls.bold, controls.italic, controls.underline, controls.strikeOut};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        // Three states are allowed only while the value is mixed. UpdateSampleText takes a
        // tristate box as the sign that a mixed one was clicked.
        mStyleBoxes[i]->setTristate(checks[i] == Check::Mixed);
        mStyleBoxes[i]->setCheckState(ToState(checks[i]));
    }
    const int plain = static_cast<int>(kCapsTitles.size());
    if (controls.caps == Controls::kCapsMixed) {
        // Adds the entry only if it is absent, so showing two mixed items in a row does not
        // produce it twice.
        if (mCapsPopup->count() == plain)
            mCapsPopup->addItem(QString::fromUtf8(kMixedTitle));
        mCapsPopup->setCurrentIndex(plain);
    } else {
        if (mCapsPopup->count() > plain)
            mCapsPopup->removeItem(plain);
        mCapsPopup->setCurrentIndex(controls.caps);
    }
}

SVFontDialogControls SCFontDialog::ReadControls() const
{
    SVFontDialogControls controls;
    if (mFontPopup->currentIndex() >= 0)
        controls.font = mFontPopup->currentText().toStdString();
    bool number = false;
    const int size = mSizeField->currentText().trimmed().toInt(&number);
    // Text that is not a whole number reads as 0, the same as an empty field: " 12 " gives 12,
    // "12pt" gives 0. Ok makes its own check and does not rely on this value.
    controls.size = number ? size : 0;
    controls.textColor = mTextColor;
    controls.highlight = mHighlight;
    controls.bold = ToCheck(mStyleBoxes[0]->checkState());
    controls.italic = ToCheck(mStyleBoxes[1]->checkState());
    controls.underline = ToCheck(mStyleBoxes[2]->checkState());
    controls.strikeOut = ToCheck(mStyleBoxes[3]->checkState());
    const int caps = mCapsPopup->currentIndex();
    // Both the extra "Mixed" entry at index 3 and an empty choice at -1 count as mixed; 0 to 2
    // pass through unchanged.
    controls.caps = caps >= static_cast<int>(kCapsTitles.size()) || caps < 0 ? Controls::kCapsMixed : caps;
    return controls;
}

// While mLoading is set, changes to the size field do not reach UpdateSampleText, so a half-filled
// set of controls is never stored in the item. One update follows when all of them are in place,
// and then the controls this item does not allow are disabled.
void SCFontDialog::UpdateDisplayWithItem(SVFontDialogItem& item)
{
    mLoading = true;
    ShowControls(SVFontDialogControls::Show(item.GetFontDesc()));
    mLoading = false;
    UpdateSampleText();
    EnableControls(item);
}

void SCFontDialog::EnableControls(const SVFontDialogItem& item)
{
    using ID = SVFontDialogControlID;
    // The array length is the control count, so a new control identifier needs a row here: an
    // entry left out would hold a null widget, and the loop below would use it.
    const std::array<std::pair<ID, QWidget*>, kFontDialogControlCount> controls{{
        {ID::FontLabel, mLabels[1]},
        {ID::FontPopup, mFontPopup},
        {ID::SizeLabel, mLabels[2]},
        {ID::SizePopup, mSizeField},
        {ID::ColorLabel, mLabels[3]},
        {ID::ColorWell, mColorWell},
        {ID::HighlightLabel, mLabels[4]},
        {ID::HighlightWell, mHighlightWell},
        {ID::BoldButton, mStyleBoxes[0]},
        {ID::ItalicButton, mStyleBoxes[1]},
        {ID::UnderlineButton, mStyleBoxes[2]},
        {ID::StrikeOutButton, mStyleBoxes[3]},
        {ID::CapitalizationPopup, mCapsPopup},
    }};
    for (const auto& [id, widget] : controls)
        widget->setEnabled(item.IsControlEnabled(id));
}

// Takes over only the four styles and the capitalization from the description; font, size and
// colours stay as the controls have them. The item and the sample keep their state until the next
// UpdateSampleText.
void SCFontDialog::UpdateStyleOptionsWithFontDesc(const SVFontDesc& desc)
{
    SVFontDialogControls controls = ReadControls();
    const SVFontDialogControls shown = SVFontDialogControls::Show(desc);
    controls.bold = shown.bold;
    controls.italic = shown.italic;
    controls.underline = shown.underline;
    controls.strikeOut = shown.strikeOut;
    controls.caps = shown.caps;
    mLoading = true;
    ShowControls(controls);
    mLoading = false;
}

// Besides returning the description it stores it in the selected item, and that is how edits
// survive a change of row. With no item selected it returns a default description and stores
// nothing.
SVFontDesc SCFontDialog::FontDescFromStyleOptions()
{
    SVFontDialogItem* item = SelectedItem();
    if (!item)
        return SVFontDesc();
    SVFontDialogControls controls = ReadControls();
    // Make can change controls.size, so the typed size is kept for comparison. A different result
    // is written back to the field, silently, so that it does not start another update. A typed
    // size of 0 means blank or unreadable text, and that is left as it stands.
    const int typed = controls.size;
    const SVFontDesc made = controls.Make(item->GetFontDesc(), item->GetCurrentFontDesc().GetSize());
    if (controls.size != typed && typed != 0) {
        const QSignalBlocker quiet(mSizeField);
        mSizeField->setEditText(QString::number(controls.size));
    }
    item->SetFontDesc(made);
    return made;
}

// Does nothing while controls are being loaded or when no row is selected. Otherwise it stores the
// edit in the item as well as styling the sample, so a handler that skips this call loses its
// change.
void SCFontDialog::UpdateSampleText(QObject* sender)
{
    if (mLoading || !SelectedItem())
        return;
    // A click on a mixed box turns it on, and the box has two states from then on.
    if (auto* box = qobject_cast<QCheckBox*>(sender); box && box->isTristate()) {
        const QSignalBlocker quiet(box);
        box->setTristate(false);
        if (box->checkState() == Qt::PartiallyChecked)
            box->setCheckState(Qt::Checked);
    }
    const SVFontDesc desc = FontDescFromStyleOptions();
    mSampleText->SetSelection(SVRangeSpec(0, 0), false);
    {
        const SVTextUpdateGuard change(mSampleText.get(), 1);
        mSampleText->ApplyFontDesc(desc, sv::textinterface::range::DOCUMENT, false, true);
    }
    mSampleView->update();
}

void SCFontDialog::ChooseColor(QPushButton* well)
{
    // A reference to the member behind the clicked well, so the assignment below updates the right
    // colour. Any button other than the text colour well means the highlight.
    std::optional<SVColor>& color = well == mColorWell ? mTextColor : mHighlight;
    QColorDialog chooser(color ? sv::platform::ToQColor(*color) : QColor(Qt::black), this);
    // A cancelled chooser changes nothing: no colour stays no colour, although the chooser itself
    // opened on black.
    if (sv::platform::RunModal(chooser) != QDialog::Accepted)
        return;
    color = sv::platform::ToSVColor(chooser.currentColor());
    PaintWell(*well, color);
    UpdateSampleText(well);
}

// The field is checked again here as text, because ReadControls gives 0 for blank and for
// unreadable input alike. Blank closes the dialog, while "abc" shows the alert and keeps it open.
void SCFontDialog::Ok()
{
    const QString text = mSizeField->currentText().trimmed();
    bool number = false;
    const int size = text.toInt(&number);
    // An empty field leaves a mixed size as it is; anything else must be a size.
    if (!text.isEmpty() && !(number && SVFontDialogControls::IsValidSize(size))) {
        ShowAlert(SVFontDialogControls::kSizeAlert, std::string(), 0);
        return;
    }
    done(1);
}

void SCFontDialog::Cancel() { done(0); }

// Only a result of 1, the one given by Ok, leads to Apply. After any other ending the edits remain
// in the data source without being applied.
bool SCFontDialog::DoFontDialog()
{
    if (sv::platform::RunModal(*this) != 1)
        return false;
    mDataSource->Apply();
    return true;
}

namespace sv::ui {
namespace {

// The dialog shares ownership of the source with the caller, who can still read the edited items
// after the dialog is gone.
bool RunSource(const std::shared_ptr<SVFontDialogDataSource>& source)
{
    SCFontDialog dialog(source);
    return dialog.DoFontDialog();
}

} // namespace

void InstallFontDialogs()
{
    sv::dialogs::SetFontDialogRunner(&RunSource);
    // The cast gives null when there is no factory yet or it is of another type, and then only the
    // first runner is installed. Call this after the factory has been set up.
    if (auto* dialogs = dynamic_cast<SCCommonDialogFactory*>(SVCommonDialogFactory::GetInstance().get())) {
        dialogs->SetFontDialogRunner([](int identifier, SVFontDesc* desc, SVDocument* document) {
            SCFontDialog dialog(document, static_cast<std::uint64_t>(identifier), desc);
            return dialog.DoFontDialog();
        });
    }
}

} // namespace sv::ui
