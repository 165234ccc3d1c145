#pragma once

#include "model/collab/controller/SVCollabController.h"

#include <QAbstractListModel>

#include <memory>
#include <string>
#include <vector>

struct SVSessionUser;

// The chat window's list of the other writers: weak references to the session's user records,
// sorted by name without regard to case, this writer's own record left out. A record that is gone
// shows nothing.
class SCCollabUserModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void SetUsers(const SVCollabController::Users& users, const std::string& ownName);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Whether this writer's own record holds the editing role.
    bool IsOwnEditing() const { return mOwnEditing; }

private:
    std::vector<std::weak_ptr<SVSessionUser>> mUsers;
    bool mOwnEditing = false;
};
