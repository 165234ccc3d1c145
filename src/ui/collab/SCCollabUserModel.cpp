/*
 * Feeds the chat window's list view with the other writers. SetUsers rebuilds the rows from the
 * session's records and notes whether the own record has control, and data looks a record up again
 * whenever the view asks. The model holds weak references and does not keep a record alive.
 */
#include "ui/collab/SCCollabUserModel.h"

#include "model/collab/chat/SVCollabTranscript.h"
#include "model/collab/controller/SVSessionUser.h"

#include <QColor>
#include <QFont>

#include <algorithm>

void SCCollabUserModel::SetUsers(const SVCollabController::Users& users, const std::string& ownName) {
    beginResetModel();
    mUsers.clear();
    // Cleared first, so a list without the own record counts as not editing.
    mOwnEditing = false;
    for (const auto& [id, user] : users) {
        if (!user)
            continue;
        // The match is exact: with the own name "Ann", a writer called "ann" still gets a row.
        if (user->name == ownName) {
            mOwnEditing = user->hasControl;
            continue;
        }
        mUsers.push_back(user);
    }
    // A record that is gone sorts as an empty name, which keeps the order consistent. Ignoring
    // case puts "bob" between "Ann" and "Carl".
    std::sort(mUsers.begin(), mUsers.end(), [](const auto& a, const auto& b) {
        const auto left = a.lock();
        const auto right = b.lock();
        return QString::fromStdString(left ? left->name : std::string())
                   .compare(QString::fromStdString(right ? right->name : std::string()), Qt::CaseInsensitive) < 0;
    });
    endResetModel();
}

int SCCollabUserModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mUsers.size());
}

QVariant SCCollabUserModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(mUsers.size()))
        return QVariant();
    // The lock keeps the record alive during this call. An expired one still counts in rowCount
    // until the next SetUsers, but its row is blank.
    const std::shared_ptr<SVSessionUser> user = mUsers[index.row()].lock();
    if (!user)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(SVCollabTranscript::CleanName(user->name)) +
               (user->hasControl ? QStringLiteral(" (editing)") : QString());
    case Qt::DecorationRole:
        // Dividing by 257 maps 0 to 65535 onto 0 to 255: 65535 gives 255 and 32896 gives 128. A
        // writer without a colour gets no decoration.
        if (user->colour)
            return QColor::fromRgb(user->colour->GetRed() / 257, user->colour->GetGreen() / 257, user->colour->GetBlue() / 257);
        return QVariant();
    case Qt::FontRole: {
        QFont font;
        font.setBold(user->hasControl);
        return font;
    }
    default:
        return QVariant();
    }
}
