// Shows the navigator's scenes table of a short generated script on the offscreen platform, sorted
// by "Order" with one scene's title edited and its group selected, and writes its picture ("Scenes
// Table.png") into the folder it is given, for a person to look at: `scripts/demo` runs it.
// Usage: scrivora_table_snapshot <folder>; exit 0 when the picture was written, 2 for wrong
// arguments, 5 when the picture cannot be written.
#include "BenchScenesTableScript.h"

#include "core/services/display/SVDisplayMgr.h"
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"
#include "support/SVBuildTreePaths.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/tables/SCDynamicController.h"
#include "ui/tables/SCDynamicTable.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QDir>
#include <QTest>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {

class FrontScript : public SVDisplayMgr {
public:
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVScript* GetFrontScript() override { return script; }
    SVScript* script = nullptr;
};

int Snapshot(const QString& folder)
{
    std::unique_ptr<SVScript> script = bench_tables::MakeScenesScript(14);
    auto display = std::make_unique<FrontScript>();
    display->script = script.get();
    SVDisplayMgr::GetInstance(std::move(display));
    int status = 0;
    {
        SCDynamicTableView view;
        view.resize(980, 330);
        SCDynamicTable table(SVUUID::Generate(), "Sc", view, new SVSceneDynamicTableDelegate());
        table.ApplySort();
        table.Update();
        view.show();
        (void)QTest::qWaitForWindowExposed(&view);
        SCDynamicController& controller = table.GetController();
        table.GetView().setFocus();
        table.SetCellText(2, SVSceneDynamicTableDelegate::kTitle, SVAttributedString("The yard at dawn"));
        table.SelectRow(3);
        QCoreApplication::processEvents();
        const QString path = QDir(folder).filePath(QStringLiteral("Scenes Table.png"));
        if (!view.grab().save(path)) {
            std::cerr << "cannot write " << path.toStdString() << '\n';
            status = 5;
        } else {
            std::cout << path.toStdString() << " written (" << controller.rowCount() << " rows)\n";
        }
    }
    SVDisplayMgr::Reset();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <folder>\n";
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    ::setenv("SCRIVORA_RESOURCE_DIR", sv::buildtree::SourceResources().c_str(), 0);
    int qtArgc = 1;
    SCScrivoraApplication app(qtArgc, argv);
    return Snapshot(QString::fromLocal8Bit(argv[1]));
}
