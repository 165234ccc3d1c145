/*
 * Checks how a document's proxy stands for that document in the application: its place as the
 * active document, its element list and the paragraph data it copies out. The tests drive the code
 * from outside by posting named notifications or calling the delegate directly, then read the
 * proxy and the recorded activeDocumentChanged signals. Documents come either from a file opened
 * through the application or from a PanelDocument made on the stack, whose text panel state is a
 * plain flag. A proxy is reached through its document and becomes current through the delegate.
 */
#include "platform/documents/SCDocumentProxyObject.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "platform/documents/SCActiveDocument.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/app/SCAppDelegate.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <QVariantMap>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Change = std::pair<SCDocumentProxyObject*, SCDocumentProxyObject*>;

// A script document whose view has an active text panel when the test says so.
class PanelDocument : public SCSPDocument {
public:
    // Built without an owning platform document, so a test can make one on the stack and end its
    // life by leaving a scope.
    PanelDocument() : SCSPDocument(nullptr) {}
    bool HasActiveTextPanel() const override { return panel; }
    // Dereferences the document and its script text unchecked; both must exist from construction
    // on.
    SVSPText& Text() const { return *GetSPDocument()->GetScriptText(); }

    // Read anew at each HasActiveTextPanel call. Setting it sends no signal, so a test must post a
    // notification before the proxy can announce the change.
    bool panel = false;
};

// Fixture with an application, its delegate and a log of active document changes. The delegate is
// constructed from the application, so app has to stay declared before it.
class SCDocumentProxyObjectTest : public UIDocumentsTest {
protected:
    SCDocumentProxyObjectTest() {
        sv::platform::InstallGraphics();
        app.SetReleasesPlatformServices(false);
        // Connected before a test body runs, so the log starts with the first change. Each entry
        // is the pair (previous, current), with nullptr standing for no active document.
        QObject::connect(&delegate.GetActiveDocumentHolder(), &SCActiveDocument::activeDocumentChanged,
                         [this](SCDocumentProxyObject* previous, SCDocumentProxyObject* current) {
                             changes.emplace_back(previous, current);
                         });
    }

    SCScrivoraApp app;
    SCAppDelegate delegate{app};
    std::vector<Change> changes;
};

TEST_F(SCDocumentProxyObjectTest, TheActiveDocumentFollowsTheFrontDocumentAndGoesWithIt) {
    EXPECT_EQ(delegate.GetActiveDocument(), nullptr);
    EXPECT_EQ(app.GetActiveDocumentHolder(), &delegate.GetActiveDocumentHolder());

    // The opened document comes to the front; the change its window's activation posts makes
    // the observer store its proxy.
    SCDocument* opened = app.OpenDocumentAtURL(Write("Front.svx", ScriptXML("FADE IN:")));
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(app.GetActiveDocument(), opened->GetDocument());
    SVNotificationCenter::GetInstance().PostNotification("Active Document Changed");
    SCDocumentProxyObject* proxy = &opened->GetProxy();
    EXPECT_EQ(delegate.GetActiveDocument(), proxy);
    // Exactly one entry: nothing was active before, so previous is null.
    EXPECT_EQ(changes, (std::vector<Change>{{nullptr, proxy}}));
    EXPECT_TRUE(proxy->IsAvailable());
    EXPECT_EQ(proxy->GetTitle().toStdString(), opened->GetDisplayName());
    EXPECT_FALSE(proxy->GetTitle().isEmpty());

    // An unchanged document is not announced again; clearing always is.
    SVNotificationCenter::GetInstance().PostNotification("Active Document Changed");
    // The direct call takes a different way in than the notification, yet the proxy is already
    // current, so the count stays at 1.
    delegate.DocumentActivated(proxy);
    EXPECT_EQ(changes.size(), 1u);
    delegate.ClearActiveDocument();
    delegate.ClearActiveDocument();
    // The log keeps the opening, then both clearings. The second clearing gives {nullptr,
    // nullptr}, so a receiver of the signal must cope with previous and current being equal.
    EXPECT_EQ(changes, (std::vector<Change>{{nullptr, proxy}, {proxy, nullptr}, {nullptr, nullptr}}));
    // Clearing did not close the opened document. It is still in front, so the update finds the
    // same proxy again.
    delegate.UpdateActiveDocument();
    EXPECT_EQ(delegate.GetActiveDocument(), proxy);

    // A document that goes takes its proxy out of the active place.
    changes.clear();
    {
        // The inner scope ends this document's life at its closing brace, which is the event under
        // test. Its proxy must not be dereferenced afterwards.
        PanelDocument scratch;
        delegate.DocumentActivated(&scratch.GetProxy());
        EXPECT_EQ(delegate.GetActiveDocument(), &scratch.GetProxy());
    }
    EXPECT_EQ(delegate.GetActiveDocument(), nullptr);
    // Two changes: to the scratch proxy while it lived, then to null when it went. The earlier
    // opened document does not step back in by itself.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.back().second, nullptr);
}

TEST_F(SCDocumentProxyObjectTest, AScriptWithAnActiveTextPanelListsItsElementsWithTheirFindChoices) {
    PanelDocument document;
    SCDocumentProxyObject& proxy = document.GetProxy();
    int elementChanges = 0, panelChanges = 0;
    QObject::connect(&proxy, &SCDocumentProxyObject::elementsChanged, [&elementChanges] { ++elementChanges; });
    QObject::connect(&proxy, &SCDocumentProxyObject::textPanelActiveChanged, [&panelChanges] { ++panelChanges; });

    // Without an active panel the list stays empty.
    proxy.UpdateElements();
    EXPECT_TRUE(proxy.GetElements().isEmpty());
    EXPECT_FALSE(proxy.IsTextPanelActive());

    const SVElementList& list = document.Text().GetElementList();
    // The first and last elements must be different ones, because both are marked for find below
    // and compared separately.
    ASSERT_GE(list.GetCount(), 2);
    const std::string first = list.GetElement(0)->GetName();
    const std::string last = list.GetElement(list.GetCount() - 1)->GetName();
    // Elements are chosen for find by name, not by index.
    document.Text().SetElementsSelectedForFind({first, last});
    document.panel = true;
    delegate.DocumentActivated(&proxy);
    // Activating the proxy may already have raised signals. Zeroing both counters here makes the
    // counts of 1 below belong to the single posted notification.
    elementChanges = panelChanges = 0;
    SVNotificationCenter::GetInstance().PostNotification("Active Panel Changed");
    EXPECT_EQ(elementChanges, 1);
    EXPECT_EQ(panelChanges, 1);
    EXPECT_TRUE(proxy.IsTextPanelActive());

    std::vector<SCDocument::ProxyElement> expected;
    // Only the two ends carry the find mark: a list of five expects true, false, false, false,
    // true.
    for (int i = 0; i < list.GetCount(); ++i)
        expected.push_back({list.GetElement(i)->GetName(), i == 0 || i == list.GetCount() - 1});
    EXPECT_EQ(proxy.GetElementList(), expected);
    // The same list in the form of variant maps, with the element name under "description" and the
    // mark under "find".
    const QVariantList maps = proxy.GetElements();
    ASSERT_EQ(maps.size(), list.GetCount());
    EXPECT_EQ(maps.front().toMap().value("description").toString().toStdString(), first);
    EXPECT_TRUE(maps.front().toMap().value("find").toBool());
    EXPECT_EQ(maps.back().toMap().value("find").toBool(), true);
    // With exactly two elements, index 1 is the last one and is marked, so an unmarked element
    // exists only from three on.
    if (list.GetCount() > 2) {
        EXPECT_FALSE(maps.at(1).toMap().value("find").toBool());
    }

    // A proxy whose document went answers as for none.
    proxy.ClearDocument();
    EXPECT_FALSE(proxy.IsAvailable());
    EXPECT_TRUE(proxy.GetTitle().isEmpty());
    EXPECT_FALSE(proxy.IsTextPanelActive());
    proxy.UpdateElements();
    EXPECT_TRUE(proxy.GetElements().isEmpty());
}

TEST_F(SCDocumentProxyObjectTest, ParagraphDataOfAKindIsCopiedWithItsOffsetsInTextOrder) {
    std::string xml = ScriptXML("One.");
    const std::string end = "</Paragraph>\n  </Content>";
    // Puts two more paragraphs before the end of the content. The searched text must match the
    // helper's XML to the character: if it is not found, replace throws std::out_of_range.
    xml.replace(xml.find(end), end.size(),
                "</Paragraph>\n    <Paragraph Type=\"Action\">\n      <Text>Two.</Text>\n    </Paragraph>\n"
                "    <Paragraph Type=\"Action\">\n      <Text>Three.</Text>\n    </Paragraph>\n  </Content>");
    SCDocument* opened = app.OpenDocumentAtURL(Write("Numbers.svx", xml));
    ASSERT_NE(opened, nullptr);
    auto* script = dynamic_cast<SCSPDocument*>(opened);
    ASSERT_NE(script, nullptr);
    SVSPText& text = *script->GetSPDocument()->GetScriptText();
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    // Gives the paragraph run at an offset, making one where FindRun returns null, so a number can
    // be set on a paragraph that had no run yet.
    const auto runAt = [&runs](int offset) -> SVSPParagraphRun& {
        if (SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(offset)))
            return *run;
        return static_cast<SVSPParagraphRun&>(runs.NewParagraphRun(SVPositionSpec(offset)));
    };
    // The text is plain ASCII, so the position in the string is also the offset in the script. A
    // failed search becomes -1 and is caught by the assertion that follows.
    const int second = static_cast<int>(text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0).find("Two"));
    ASSERT_GT(second, 0);
    // Numbered back to front on purpose of the check: the result must follow the text, not the
    // order in which numbers were set. The third paragraph gets none and must not appear.
    runAt(second).SetNumber("12A");
    runAt(0).SetNumber("11");

    // The entry put in beforehand shows that the copy replaces the array's contents: two numbers
    // give size 2, not 3.
    QVariantList array{QVariant(7)};
    opened->GetProxy().CopyParDataType(0, array);
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(array.at(0).toMap().value("description").toString(), "11");
    EXPECT_EQ(array.at(0).toMap().value("offset").toInt(), 0);
    EXPECT_EQ(array.at(1).toMap().value("description").toString(), "12A");
    EXPECT_EQ(array.at(1).toMap().value("offset").toInt(), second);
    // Labels are another kind: none here.
    opened->GetProxy().CopyParDataType(1, array);
    EXPECT_TRUE(array.isEmpty());
}

} // namespace
