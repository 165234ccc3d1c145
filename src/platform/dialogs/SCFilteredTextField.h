#pragma once

#include <QLineEdit>
#include <QString>

// A line edit that keeps only the characters of its character set: every other character the
// writer types or pastes disappears at once. Text set by the program is not filtered.
class SCFilteredTextField : public QLineEdit {
public:
    explicit SCFilteredTextField(QWidget* parent = nullptr);

    // The characters kept; an empty set keeps everything.
    const QString& GetCharacterSet() const { return mCharacterSet; }
    void SetCharacterSet(const QString& characters) { mCharacterSet = characters; }

    // The ASCII decimal digits.
    static QString DecimalDigits() { return QStringLiteral("0123456789"); }

private:
    void TextEdited(const QString& text);

    QString mCharacterSet;
};
