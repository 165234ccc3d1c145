#pragma once

class SCScriptCastListDlgController;

// The Cast List dialog's record: its controller, which makes it and deletes it.
struct SCScriptCastListDlg {
    SCScriptCastListDlgController* controller = nullptr;
};
