#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;
class SCCollabSessionIdField;

// The join window: a name and a session ID. Join reports the name trimmed and the ID as the
// session takes it (upper case, letters, digits and hyphens); an ID that is not one is refused
// with a message and the window stays. Cancel reports two empty texts.
class SCCollabJoinController : public QDialog {
public:
    using Handler = std::function<void(const std::string& userName, const std::string& roomId, bool confirmed)>;

    SCCollabJoinController(const std::string& userName, Handler handler, QWidget* parent = nullptr);

    void Join();
    void Cancel();
    void reject() override { Cancel(); }

private:
    Handler mHandler;
    QLineEdit* mName = nullptr;
    SCCollabSessionIdField* mRoom = nullptr;
};
