/*
 * Turns typed letters into a list of names and adds the selected one to the current script.
 * ShowNames replaces mNameList and the table together, so a table row is also the index of the
 * stored name behind the shown one. It then sets the Add button, and DoAddCharacter checks script
 * and selection again at the click.
 */
#include "ui/dialogs/SCNamesDatabaseDialogController.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "ui/dialogs/SCNamesDatabaseDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

SCNamesDatabaseDialogController::SCNamesDatabaseDialogController(SCNamesDatabaseDialog& dialog)
    : QDialog(nullptr), mDialog(dialog), mName(new QLineEdit(this)), mLookUp(new QPushButton(tr("Look Up"), this)),
      mAdd(new QPushButton(tr("Add to Cuewise"), this)), mCount(new QLabel("0", this)), mTable(new QListWidget(this))
{
    setObjectName("NamesDatabaseDialog");
    setWindowTitle(tr("Names Database"));
    setModal(false);
    mName->setObjectName("nameTextField");
    mName->setPlaceholderText(tr("First letters of a name"));
    mTable->setObjectName("lookUpTable");
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mLookUp->setDefault(true);
    // As an auto-default button, Add would take over from Look Up as the default button when it
    // got the focus.
    mAdd->setAutoDefault(false);

    auto* find = new QHBoxLayout;
    find->addWidget(mName, 1);
    find->addWidget(mLookUp);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(tr("Names found:"), this));
    foot->addWidget(mCount, 1);
    foot->addWidget(mAdd);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(find);
    layout->addWidget(mTable, 1);
    layout->addLayout(foot);
    resize(320, 420);
    // move() places the top left corner, so the window's own centre, (159, 209) at 320 by 420, is
    // taken off the screen's centre.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(mLookUp, &QPushButton::clicked, this, &SCNamesDatabaseDialogController::DoLookUp);
    connect(mAdd, &QPushButton::clicked, this, &SCNamesDatabaseDialogController::DoAddCharacter);
    // No names are listed yet; ShowNames switches Add on through EnableButtons.
    mAdd->setEnabled(false);
}

SCNamesDatabaseDialogController::~SCNamesDatabaseDialogController() = default;

void SCNamesDatabaseDialogController::ResetAllFields()
{
    mName->clear();
    mName->setFocus();
    ShowNames({});
}

void SCNamesDatabaseDialogController::DoLookUp()
{
    // Stays empty when the look-up throws, so ShowNames then also clears the names of the previous
    // search.
    std::vector<std::string> names;
    try {
        names = mDialog.LookUpNames(mName->text().toStdString());
    } catch (const std::exception& failure) {
        // The shipped file is missing or damaged: the writer hears why, and no names show.
        ShowAlert(tr("The names database cannot be read.").toStdString(), failure.what(), 0);
    }
    ShowNames(std::move(names));
}

void SCNamesDatabaseDialogController::ShowNames(std::vector<std::string> names)
{
    mNameList = std::move(names);
    mTable->clear();
    for (const std::string& name : mNameList)
        mTable->addItem(QString::fromStdString(SVCharacterNamesDialog::GetShownName(name)));
    mCount->setText(QString::number(mNameList.size()));
    EnableButtons();
}

void SCNamesDatabaseDialogController::DoAddCharacter()
{
    SVSPText* text = mDialog.GetCurrentScriptText();
    const int row = mTable->currentRow();
    // A list can have a current row that is not selected, so both are checked, and the row must
    // lie within mNameList before it is used as an index.
    if (!text || row < 0 || static_cast<std::size_t>(row) >= mNameList.size() || !mTable->currentItem()->isSelected())
        return;
    SVCharacterNamesDialog::AddToCharacterList(mNameList[static_cast<std::size_t>(row)], *text);
}

void SCNamesDatabaseDialogController::EnableButtons()
{
    mAdd->setEnabled(!mNameList.empty() && mDialog.GetCurrentScriptText() != nullptr);
}
