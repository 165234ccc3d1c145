/*
 * Runs the index-card printing sheet from its controls to the finished print job. Open builds the
 * sheet on the stack, applies its defaults and runs it modally. Until Print is clicked, the
 * widgets hold nearly all of the state, and the two printer shifts are kept as plain members.
 * Print then hands the sheet itself to the index-card printer, which reads the choices through the
 * SVPrintCardsDialog interface. A layout click goes through the inherited ChooseLayout before the
 * radio button is settled.
 */
#include "ui/panes/cards/SCPrintCardsDialog.h"

#include "core/graphics/SVGraphics.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/print/SVPrintContext.h"
#include "core/services/print/SVPrintSpec.h"
#include "model/pagination/printing/SVPrintingScope.h"
#include "model/panes/printing/SVIndexCardPrinter.h"
#include "platform/loop/SCModalPresenter.h"
#include "platform/print/SCPrintSpec.h"
#include "ui/panes/cards/SCPrintCardsAdjustmentDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iostream>
#include <set>
#include <stdexcept>

namespace {

// Fills the menu with "1" to "9" in order. GetCardsAcross and GetCardsDown turn an index back into
// a count by adding 1, so an item put in front or left out would shift their results.
QComboBox* CountMenu(QWidget* parent, const char* name)
{
    auto* menu = new QComboBox(parent);
    menu->setObjectName(QString::fromLatin1(name));
    // The item at index i is titled i + 1.
    for (int count = 1; count <= 9; ++count)
        menu->addItem(QString::number(count));
    return menu;
}

QCheckBox* Check(QWidget* parent, const QString& title, const char* name)
{
    auto* box = new QCheckBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Selects the item whose title matches exactly, case included. A title the menu lacks, such as
// "12" in a menu of 1 to 9, gives index -1 and leaves the present choice alone.
void ChooseTitled(QComboBox& menu, const std::string& title)
{
    const int index = menu.findText(QString::fromStdString(title));
    if (index >= 0)
        menu.setCurrentIndex(index);
}

} // namespace

// The widgets are children of the sheet and go with it. The document and the script are plain
// pointers that the sheet does not delete, so both must outlive it.
SCPrintCardsDialog::SCPrintCardsDialog(QWidget* window, SVDocument* document, SVScript* script,
                                       std::list<int> selectedCards, int cardOption)
    : QDialog(window),
      mLayoutChoice(new QButtonGroup(this)),
      mCardSize(new QComboBox(this)),
      mCardsAcross(CountMenu(this, "cardsAcrossPopUp")),
      mCardsDown(CountMenu(this, "cardsDownPopUp")),
      mPrintSelected(Check(this, tr("Print selected cards only"), "printSelectedCheck")),
      mFrameCards(Check(this, tr("Frame cards"), "frameCardCheck")),
      mGreyBackground(Check(this, tr("Paint grey background"), "paintGreyBackGround")),
      mPrinterAdjustment(new QPushButton(tr("Printer Adjustment..."), this)),
      mWindow(window),
      mDocument(document),
      mScript(script),
      mSelectedCards(std::move(selectedCards)),
      mCardOption(cardOption)
{
    setWindowTitle(QString::fromLatin1(kTitle));
    setWindowModality(Qt::WindowModal);
    mCardSize->setObjectName(QStringLiteral("cardSize"));
    // The order matters: GetLargeCards takes row 0 as the small card and the row after it as the
    // large one.
    mCardSize->addItems({tr("3 x 5 inches"), tr("4 x 6 inches")});
    mPrinterAdjustment->setObjectName(QStringLiteral("printerAdjustment"));

    auto* layout = new QVBoxLayout(this);
    auto* layouts = new QGroupBox(tr("Layout"), this);
    auto* choices = new QVBoxLayout(layouts);
    const QString titles[] = {tr("One card per sheet of card stock"), tr("Three cards per sheet"), tr("Grid of cards")};
    // The ids 0, 1 and 2 follow the order of the titles. IsThreeCardLayout relies on id 1 being
    // the three-cards layout, so reordering the titles means changing that test too.
    for (int id = 0; id < 3; ++id) {
        auto* button = new QRadioButton(titles[id], layouts);
        button->setObjectName(QStringLiteral("layoutChoice%1").arg(id));
        mLayoutChoice->addButton(button, id);
        choices->addWidget(button);
    }
    // setChecked does not emit idClicked, so this runs no layout preset. Open calls SetDefaults
    // once the sheet is built.
    mLayoutChoice->button(0)->setChecked(true);
    layout->addWidget(layouts);
    auto* form = new QFormLayout;
    form->addRow(tr("Card size:"), mCardSize);
    form->addRow(tr("Cards across:"), mCardsAcross);
    form->addRow(tr("Cards down:"), mCardsDown);
    layout->addLayout(form);
    // The elements of a braced list in a range-for must share one type, hence the casts from check
    // box and button to QWidget.
    for (QWidget* box : {static_cast<QWidget*>(mFrameCards), static_cast<QWidget*>(mGreyBackground),
                         static_cast<QWidget*>(mPrintSelected), static_cast<QWidget*>(mPrinterAdjustment)})
        layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("Print"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);

    // idClicked answers clicks but not setChecked, so SelectLayoutChoice can check a button
    // without being called again.
    connect(mLayoutChoice, &QButtonGroup::idClicked, this, [this](int id) { SelectLayoutChoice(id); });
    connect(mPrinterAdjustment, &QAbstractButton::clicked, this, [this] { LoadPrintCardAdjustment(); });
    // Print is connected to the button itself and not to the box's accepted signal, because the
    // job has to run before the sheet is accepted.
    connect(ok, &QAbstractButton::clicked, this, [this] { Print(); });
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

SCPrintCardsDialog::~SCPrintCardsDialog() = default;

void SCPrintCardsDialog::Open(QWidget* window, SVDocument* document, SVScript* script, std::list<int> selectedCards,
                              int cardOption)
{
    SCPrintCardsDialog dialog(window, document, script, std::move(selectedCards), cardOption);
    dialog.SetDefaults();
    sv::platform::RunModal(dialog);
}

bool SCPrintCardsDialog::GetFrameCards() const
{
    return mFrameCards->isChecked();
}

bool SCPrintCardsDialog::GetPaintGreyBackground() const
{
    return mGreyBackground->isChecked();
}

bool SCPrintCardsDialog::GetPrintSelectedOnly() const
{
    return mPrintSelected->isChecked();
}

bool SCPrintCardsDialog::GetLargeCards() const
{
    return mCardSize->currentIndex() != 0;
}

// The menu index plus 1: index 2 is "3" and gives 3. The value is read whether or not the menu is
// enabled, so disabling a control does not clear its choice.
int SCPrintCardsDialog::GetCardsAcross() const
{
    return mCardsAcross->currentIndex() + 1;
}

int SCPrintCardsDialog::GetCardsDown() const
{
    return mCardsDown->currentIndex() + 1;
}

void SCPrintCardsDialog::EnableCardSize(bool enabled)
{
    mCardSize->setEnabled(enabled);
}

void SCPrintCardsDialog::EnableCardsAcross(bool enabled)
{
    mCardsAcross->setEnabled(enabled);
}

void SCPrintCardsDialog::EnableCardsDown(bool enabled)
{
    mCardsDown->setEnabled(enabled);
}

void SCPrintCardsDialog::EnableFrameCards(bool enabled)
{
    mFrameCards->setEnabled(enabled);
}

void SCPrintCardsDialog::EnablePaintGreyBackground(bool enabled)
{
    mGreyBackground->setEnabled(enabled);
}

void SCPrintCardsDialog::SetCardsAcrossText(const std::string& text)
{
    ChooseTitled(*mCardsAcross, text);
}

void SCPrintCardsDialog::SetCardsDownText(const std::string& text)
{
    ChooseTitled(*mCardsDown, text);
}

bool SCPrintCardsDialog::IsThreeCardLayout() const
{
    return mLayoutChoice->checkedId() == 1;
}

// The preset runs first, and a false answer from ChooseLayout leaves the buttons untouched. After
// a click the button is already checked; the last step matters when code calls this with an id. An
// id without a button checks nothing.
void SCPrintCardsDialog::SelectLayoutChoice(int id)
{
    if (!ChooseLayout(id))
        return;
    if (QAbstractButton* button = mLayoutChoice->button(id))
        button->setChecked(true);
}

// The adjustment dialog starts from the values kept so far. Both shifts are replaced together on
// OK, and any other ending leaves both as they were.
void SCPrintCardsDialog::LoadPrintCardAdjustment()
{
    SCPrintCardsAdjustmentDialog adjustment(this, mHorizontalAdjustment, mVerticalAdjustment);
    if (sv::platform::RunModal(adjustment) == QDialog::Accepted)
        AdjustPrinterSettings(adjustment.GetHorizontalAdjustment(), adjustment.GetVerticalAdjustment());
}

void SCPrintCardsDialog::AdjustPrinterSettings(double horizontal, double vertical)
{
    mHorizontalAdjustment = horizontal;
    mVerticalAdjustment = vertical;
}

// Builds the whole job from the sheet's present state: spec, context, printer, configuration, then
// printing. Without a script no job is made, but the sheet still closes.
void SCPrintCardsDialog::Print()
{
    // The sheet closes however the job ends.
    const SVScopeGuard close([this] { accept(); });
    if (!mScript)
        return;
    // One spec serves both the context and the printer, so they work from the same settings.
    const std::shared_ptr<SVPrintSpecImp> spec = SCPrintSpec::CreateWithOwnRecord();
    const SVPrintContext context = SVPrintSpec(spec).CreatePrintContext();
    const std::string name = mDocument ? mDocument->GetName() : std::string();
    // The set sorts the selected cards and drops duplicates, so a selection of 5, 2, 5 reaches the
    // printer as 2, 5. Without a document the job name is empty.
    SVIndexCardPrinter printer(spec, mDocument, context, name, mScript,
                               std::set<int>(mSelectedCards.begin(), mSelectedCards.end()), mCardOption);
    // Must come before Print, since this is where the printer gets the sheet's choices.
    printer.Configure(*this);
    try {
        // Lives only inside the try block, so the scope has ended before the handler reports a
        // failure.
        const SVPrintingScope printing;
        static_cast<SVPrintMgr&>(printer).Print();
    } catch (const std::exception& error) {
        // A failed job prints nothing more; the writer hears of it and the sheet closes.
        std::cerr << "Printing the index cards failed: " << error.what() << '\n';
        QApplication::beep();
    }
}
