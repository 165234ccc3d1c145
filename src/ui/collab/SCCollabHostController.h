#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;

// The host window: the name under which the writer hosts. Host with a name reports it trimmed,
// Cancel reports nothing; the window closes only through the two.
class SCCollabHostController : public QDialog {
public:
    using Handler = std::function<void(const std::string& userName, bool confirmed)>;

    SCCollabHostController(const std::string& userName, Handler handler, QWidget* parent = nullptr);

    void Host();
    void Cancel();
    void reject() override { Cancel(); }

private:
    Handler mHandler;
    QLineEdit* mName = nullptr;
};
