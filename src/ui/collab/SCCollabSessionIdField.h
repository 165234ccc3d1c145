#pragma once

#include <QLineEdit>

#include <string>

class QFormLayout;
class QLabel;

// A session-ID field: what the writer types shows in upper case at once, the cursor where it was.
// Under it, the message that refuses an ID the session does not take.
class SCCollabSessionIdField : public QLineEdit {
public:
    explicit SCCollabSessionIdField(QWidget* parent = nullptr);

    // Adds the field and its message (hidden) to the form.
    void AddTo(QFormLayout& form);
    // The typed ID as the session takes it; false, with the message shown, for one it does not.
    bool Take(std::string& roomId);

private:
    QLabel* mRefusal = nullptr;
};
