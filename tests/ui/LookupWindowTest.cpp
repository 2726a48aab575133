// SPDX-License-Identifier: GPL-3.0-or-later
// Tools > Find cover art and track list in the window: a search, a choice, and the
// cover, back and track list in the composition, while the window stays in use.
#include "lookup/LookupDialog.h"
#include "support/LookupServices.h"
#include "support/MainWindow.h"
#include "support/WidgetEvents.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vsm;
using test::waitFor;

namespace {

constexpr int kCdTray = 3;

struct Window : test::MainWindow {
    Window() : MainWindow(Start{QString(), true}) {}
    LookupDialog* dialog() const { return form.findChild<LookupDialog*>("lookupDialog"); }
    template <typename T>
    T* inDialog(const char* name) const { return dialog()->findChild<T*>(QLatin1String(name)); }
    void openWithTheKey() {
        // A window system delivers shortcuts to the active window only.
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form, 2000);
        QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    void search(const QString& typed) {
        inDialog<QLineEdit>("lookupQuery")->setText(typed);
        test::click(inDialog<QPushButton>("lookupSearch"));
    }
};

}  // namespace

TEST(LookupWindow, AChosenReleaseFillsTheCover) {
    test::Services s;
    Window w;
    w.form.selectModel(kCdTray);
    w.openWithTheKey();
    ASSERT_TRUE(w.dialog());
    EXPECT_TRUE(w.dialog()->isVisible());
    w.search("The Lanterns Harbour Lights");
    auto* results = w.inDialog<QListWidget>("lookupResults");
    ASSERT_TRUE(waitFor([&] { return results->count() == 3; }));
    EXPECT_TRUE(results->item(0)->text().startsWith("Harbour Lights\nThe Lanterns"));
    // The visible rows learn their art.
    EXPECT_TRUE(waitFor([&] { return results->item(0)->text().count('\n') == 2; }));
    test::click(w.inDialog<QPushButton>("lookupUse"));
    ASSERT_TRUE(waitFor([&] { return !w.dialog()->isVisible(); }))
        << w.inDialog<QLabel>("lookupStatus")->text().toStdString();
    const Session& session = w.form.session();
    EXPECT_EQ(session.pictureSlots[1].path, s.homeCovers() + "/The Lanterns - Harbour Lights (front).jpg");
    EXPECT_EQ(session.pictureSlots[2].path, s.homeCovers() + "/The Lanterns - Harbour Lights (back).jpg");
    EXPECT_EQ(session.backText.text.split('\n').size(), 14);
    EXPECT_EQ(session.titles.coverTitleText, "Harbour Lights");
    EXPECT_EQ(w.child<QLineEdit>("Text1")->text(), "Harbour Lights");
    EXPECT_TRUE(w.form.projectCommands().compositionChanged());
}

// A failure is said in the dialog and changes nothing.
TEST(LookupWindow, AFailureIsSaidAndChangesNothing) {
    test::Services s;
    s.server.route("/release/" + test::kRelease + "/", test::LocalWebServer::status(404));
    Window w;
    w.openWithTheKey();
    ASSERT_TRUE(w.dialog());
    const Composition before = w.form.session().composition();
    w.search(test::kRelease);
    auto* results = w.inDialog<QListWidget>("lookupResults");
    ASSERT_TRUE(waitFor([&] { return results->count() == 1; }));
    test::click(w.inDialog<QPushButton>("lookupUse"));
    auto* status = w.inDialog<QLabel>("lookupStatus");
    ASSERT_TRUE(waitFor([&] { return status->text() == "This release has no cover art"; }))
        << status->text().toStdString();
    EXPECT_TRUE(w.dialog()->isVisible());
    EXPECT_TRUE(w.form.session().composition() == before);
    EXPECT_TRUE(s.homeCoverFiles().isEmpty());
}

// While a server takes its time, a key typed in the cover title box shows at once.
TEST(LookupWindow, TheWindowAnswersWhileTheServerIsSlow) {
    test::Services s;
    test::LocalWebServer::Response never;
    never.behaviour = test::LocalWebServer::Behaviour::NeverAnswer;
    s.server.route("/ws/2/release", never);
    Window w;
    w.openWithTheKey();
    ASSERT_TRUE(w.dialog());
    w.search("The Lanterns");
    ASSERT_TRUE(waitFor([&] { return !s.server.requests().isEmpty(); }));
    auto* title = w.child<QLineEdit>("Text1");
    title->setFocus();
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(title, Qt::Key_X);
    ASSERT_TRUE(waitFor([&] { return title->text().endsWith('x'); }, 100));
    EXPECT_LT(clock.elapsed(), 100);
    EXPECT_EQ(w.form.session().titles.coverTitleText, title->text());
    // Closing the dialog ends the search.
    w.dialog()->close();
    EXPECT_FALSE(w.dialog()->lookup().fetching());
}
