#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class SVRecentScript;

// One row of the launch window's recent scripts: the file's name, and below it its folder and
// modification date.
class SCRecentScriptCellView : public QWidget {
public:
    static constexpr int kRowHeight = 41;

    // A new cell without a script.
    static SCRecentScriptCellView* CellView(QWidget* parent = nullptr);
    explicit SCRecentScriptCellView(QWidget* parent = nullptr);

    void SetRecentScript(std::shared_ptr<SVRecentScript> script);
    const std::shared_ptr<SVRecentScript>& GetRecentScript() const { return mScript; }
    QLabel* GetNameLabel() const { return mName; }
    QLabel* GetDetailLabel() const { return mDetail; }

private:
    std::shared_ptr<SVRecentScript> mScript;
    QLabel* mName = nullptr;
    QLabel* mDetail = nullptr;
};
