#pragma once

#include <QLineEdit>

// A session-ID field: what the writer types shows in upper case at once, the cursor where it was.
class SCCollabSessionIdField : public QLineEdit {
public:
    explicit SCCollabSessionIdField(QWidget* parent = nullptr);
};
