#pragma once

#include "ui/dialogs/SCCastListTableViewController.h"

// A cast-list table whose rows stay where they are: nothing is dragged from it or dropped on it.
class SCCastListTableViewNoDragController : public SCCastListTableViewController {
    Q_OBJECT
public:
    using SCCastListTableViewController::SCCastListTableViewController;
    bool SupportsDragAndDrop() const override { return false; }
};
