#pragma once

#include <QFrame>

#include <optional>
#include <string>

class QLabel;

// A table cell that shows one error message on the second of the palette's alternating row
// colours; it grows with its column.
class SCErrorMsgTableViewCell : public QFrame {
    Q_OBJECT
public:
    explicit SCErrorMsgTableViewCell(QWidget* parent = nullptr);

    // A message replaces the label's text; none leaves it as it is.
    void SetErrorMsg(std::optional<std::string> message);
    const std::optional<std::string>& GetErrorMsg() const { return mErrorMsg; }
    QLabel* GetErrorContentLabel() const { return mErrorContentLabel; }

private:
    QLabel* mErrorContentLabel;
    std::optional<std::string> mErrorMsg;
};
