/*
 * Lets the writer host a listed script or join a session by ID, and keeps the answer for the
 * caller to read after exec(). UpdateOptions fills mList and mOptions together, so a list row is
 * also the index of its option, and Host, GetFilePath and GetDocument depend on that. Host and
 * Join set mAction and close only when their input is complete; otherwise the window stays open.
 */
#include "ui/collab/SCCollabSessionController.h"

#include "ui/collab/SCCollabSessionIdField.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SCCollabSessionController::SCCollabSessionController(const std::string& userName, Source source, QWidget* parent)
    : QDialog(parent), mSource(std::move(source)) {
    setWindowTitle(QStringLiteral("Collaboration Session"));
    setObjectName(QStringLiteral("CollabSession"));
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    mName = new QLineEdit(QString::fromStdString(userName), this);
    mName->setObjectName(QStringLiteral("userName"));
    form->addRow(QStringLiteral("Your name:"), mName);
    layout->addLayout(form);

    auto* hostBox = new QGroupBox(QStringLiteral("Host a script"), this);
    auto* hostLayout = new QVBoxLayout(hostBox);
    mList = new QListWidget(hostBox);
    mList->setObjectName(QStringLiteral("scripts"));
    hostLayout->addWidget(mList);
    auto* hostButtons = new QHBoxLayout;
    // Another script from disk or from a template joins the list, and the window comes back.
    auto addCommand = [&](const QString& title, const char* name, const std::function<void()>& command) {
        if (!command)
            return;
        auto* button = new QPushButton(title, hostBox);
        button->setObjectName(QString::fromLatin1(name));
        hostButtons->addWidget(button);
        // The command is captured by copy, because the parameter and the addCommand lambda are
        // gone when the button is clicked. After the command the list is read again, as it may
        // have added a script.
        connect(button, &QPushButton::clicked, this, [this, command] {
            command();
            UpdateOptions();
            raise();
            activateWindow();
        });
    };
    addCommand(QStringLiteral("Open..."), "open", mSource.openDocument);
    addCommand(QStringLiteral("New From Template..."), "newFromTemplate", mSource.newFromTemplate);
    hostButtons->addStretch(1);
    auto* host = new QPushButton(QStringLiteral("Host"), hostBox);
    host->setObjectName(QStringLiteral("host"));
    hostButtons->addWidget(host);
    hostLayout->addLayout(hostButtons);
    layout->addWidget(hostBox);

    auto* joinBox = new QGroupBox(QStringLiteral("Join a session"), this);
    auto* joinLayout = new QFormLayout(joinBox);
    mRoom = new SCCollabSessionIdField(joinBox);
    mRoom->AddTo(*joinLayout);
    auto* join = new QPushButton(QStringLiteral("Join"), joinBox);
    join->setObjectName(QStringLiteral("join"));
    joinLayout->addRow(join);
    layout->addWidget(joinBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    layout->addWidget(buttons);
    connect(host, &QPushButton::clicked, this, &SCCollabSessionController::Host);
    connect(join, &QPushButton::clicked, this, &SCCollabSessionController::Join);
    connect(buttons, &QDialogButtonBox::rejected, this, &SCCollabSessionController::Cancel);
    UpdateOptions();
}

void SCCollabSessionController::UpdateOptions() {
    // The options are fetched afresh on each call, and without a source the list is simply empty.
    // Replacing mOptions and the list in the same call keeps rows and indexes in step.
    mOptions = mSource.options ? mSource.options() : std::vector<Option>();
    mList->clear();
    for (std::size_t i = 0; i < mOptions.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(mOptions[i].title), mList);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // Clearing the list dropped the writer's selection, so the choice returns to the option
        // marked current. With three options and the second one marked, row 1 is selected; with
        // none marked, the writer has to pick.
        if (mOptions[i].current)
            mList->setCurrentItem(item);
    }
}

std::string SCCollabSessionController::GetUserName() const { return mName->text().toStdString(); }

std::string SCCollabSessionController::GetFilePath() const {
    // currentRow() is -1 when there is no current row, which the range check turns into an empty
    // path.
    const int row = mList->currentRow();
    return row >= 0 && row < static_cast<int>(mOptions.size()) ? mOptions[row].path : std::string();
}

SVDocument* SCCollabSessionController::GetDocument() const {
    // The same row lookup as in GetFilePath, so path and document describe the same option.
    const int row = mList->currentRow();
    return row >= 0 && row < static_cast<int>(mOptions.size()) ? mOptions[row].document : nullptr;
}

void SCCollabSessionController::Host() {
    const int row = mList->currentRow();
    // Qt can make a row current without selecting it, so the item must also be selected to count
    // as a choice. The range tests come first, so currentItem() is not null when it is used.
    if (mName->text().isEmpty() || row < 0 || row >= static_cast<int>(mOptions.size()) || !mList->currentItem()->isSelected())
        return;
    // An option may come without this function, and calling an empty std::function would throw.
    if (mOptions[row].bringToFront)
        mOptions[row].bringToFront();
    // The numbers 1 for host, 2 for join and 0 for cancel are compared with the settings' action
    // constants by SCCollabFactory::AskSessionType.
    mAction = 1;
    done(QDialog::Accepted);
}

void SCCollabSessionController::Join() {
    if (mName->text().isEmpty())
        return;
    std::string room;
    // Take also judges an empty ID, so only the name is tested beforehand. mRoomId changes only
    // once an ID is accepted.
    if (!mRoom->Take(room))
        return;
    mRoomId = room;
    mAction = 2;
    done(QDialog::Accepted);
}

void SCCollabSessionController::Cancel() {
    mAction = 0;
    // done() is used because reject() is overridden to call Cancel.
    done(QDialog::Rejected);
}
