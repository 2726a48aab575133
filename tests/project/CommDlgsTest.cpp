// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/CommDlgs.h"
#include "settings/UiText.h"
#include "support/FakePlatform.h"
#include "support/TempAppFolder.h"
#include "support/MainWindow.h"

#include <QAction>
#include <QDir>

#include <gtest/gtest.h>

using namespace vsm;
using namespace vsm::CommDlgs;

// The folder is what comes before the last separator, with a trailing separator dropped; a file at
// the root keeps "/" and a name with no separator gives an empty folder, so "/home/u/dir/" gives
// "/home/u/dir".
TEST(PathFunctions, Table) {
    const struct {
        const char *path, *folder;
    } folders[] = {
        {"/home/u/Pictures/a.jpg", "/home/u/Pictures"},
        {"/a.jpg", "/"},  // a file at the root
        {"a.jpg", ""},    // no separator
        {"/home/u/dir/", "/home/u/dir"},
        {"", ""},
    };
    for (const auto& c : folders) EXPECT_EQ(TrovaPath(c.path), c.folder) << c.path;
    EXPECT_EQ(stripAmpersands("Salva con &nome..."), "Salva con nome...");
    // A doubled ampersand loses both characters rather than leaving one, which is why "Tom &&
    // Jerry" comes back with two spaces side by side.
    EXPECT_EQ(stripAmpersands("Tom && Jerry"), "Tom  Jerry");
    EXPECT_EQ(stripAmpersands("plain"), "plain");
    EXPECT_EQ(AddTrailingBackslash("/tmp"), "/tmp/");
    EXPECT_EQ(AddTrailingBackslash("/tmp/"), "/tmp/");
    // An empty path becomes "/" instead of staying empty.
    EXPECT_EQ(AddTrailingBackslash(""), "/");
    // Everything from the first NUL character on is cut, so the "junk" after it never reaches the
    // result.
    EXPECT_EQ(TrimAtNul(QString("abc") + QChar(0) + "junk"), "abc");
    EXPECT_EQ(TrimAtNul("abc"), "abc");
}

TEST(FileDialogs, OpenDialogArgumentsAndModes) {
    test::FakeFileDialogs dialogs;
    // Mode 0 returns an empty string at once, and the dialogs record no request.
    EXPECT_EQ(ShowOpenDialog(dialogs, nullptr, 0, "t", "", "", "/", "jpg"), "");
    EXPECT_TRUE(dialogs.requests.empty());  // nothing shown for a mode other than 1
    dialogs.nextAnswer = {"/pics/x.jpg"};
    // joinFilter takes descriptions and patterns in turn, and the request below sees them split
    // into two filters.
    const QString filter = joinFilter({"Pictures", "*.jpg", "All files", "*.*"});
    // A proposed name of 301 characters reaches the dialog cut to 250, as the check on
    // proposedName below shows.
    EXPECT_EQ(ShowOpenDialog(dialogs, nullptr, 1, "Choose", QString(301, 'n'), filter, "/pics", "jpg"),
              "/pics/x.jpg");
    const FileDialogRequest& r = dialogs.requests.back();
    EXPECT_EQ(r.title, "Choose");
    ASSERT_EQ(r.filters.size(), 2);
    EXPECT_EQ(r.filters[0].description, "Pictures");
    EXPECT_EQ(r.filters[1].pattern, "*");  // "*.*" would hide files without an extension
    // With no filter chosen by the caller, the first one, "Pictures", is preselected.
    EXPECT_EQ(r.preselectedFilter, 0);
    EXPECT_EQ(r.initialFolder, "/pics");
    EXPECT_EQ(r.defaultExtension, "jpg");
    EXPECT_EQ(r.proposedName.size(), 250);
    EXPECT_EQ(ShowOpenDialog(dialogs, nullptr, 1, "Choose", "", filter, "/", "jpg"), "");  // cancel
}

TEST(FileDialogs, GeneralDialogSingleTextOrListOfFullPaths) {
    test::FakeFileDialogs dialogs;
    FileDialogArguments save;
    // ShowFileDialog cuts this 300-character name to 256, not the 250 that ShowOpenDialog uses.
    save.fileName = QString(300, 'p');
    save.filter = joinFilter({"File .vsm (Vessomar)", "*.vsm"});
    dialogs.nextAnswer = {"/p/one.vsm"};
    const FileDialogChoice single = ShowFileDialog(dialogs, save);
    EXPECT_FALSE(single.isList);
    EXPECT_EQ(single.text, "/p/one.vsm");
    EXPECT_EQ(dialogs.kinds.back(), "save");
    EXPECT_EQ(dialogs.requests.back().proposedName.size(), 256);
    EXPECT_FALSE(dialogs.requests.back().initialFolder.isEmpty());  // the current folder

    // The flags go in by pointer; with kAllowMultiSelect set, several chosen files come back as a
    // list, while a single file still comes back as text with isList false.
    std::uint32_t flags = kAllowMultiSelect;
    FileDialogArguments open;
    open.openMode = true;
    open.flags = &flags;
    dialogs.nextAnswer = {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"};
    const FileDialogChoice many = ShowFileDialog(dialogs, open);
    EXPECT_TRUE(many.isList);
    EXPECT_EQ(many.list, (QStringList{"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}));
    dialogs.nextAnswer = {"/p/a.jpg"};
    EXPECT_EQ(ShowFileDialog(dialogs, open).text, "/p/a.jpg");
    EXPECT_EQ(ShowFileDialog(dialogs, open).text, "");  // cancelled
}

// The picture and language choosers' "all files" entries show every file, those
// without an extension too.
TEST(FileDialogs, AllFilesShowsFilesWithoutAnExtension) {
    test::MainWindow w;
    Form1& form = w.form;
    test::FakePlatform& fakes = w.fakes;
    // Each of these three menu actions opens a file dialog, and whatever else it lists, its last
    // filter must carry the description uiText[21] and a pattern matching names with and without
    // an extension.
    for (const char* entry : {"mnuFileApri", "mnuImg2", "mnuLingua"}) {
        form.findChild<QAction*>(entry)->trigger();  // the fake dialog cancels
        const QList<FileFilter>& filters = fakes.fileDialogs.requests.back().filters;
        ASSERT_GE(filters.size(), 2) << entry;  // the last one
        EXPECT_EQ(filters.back().description, form.session().uiText[21]);
        EXPECT_TRUE(QDir::match(filters.back().pattern, "Cover")) << entry;
        EXPECT_TRUE(QDir::match(filters.back().pattern, "cover.tiff")) << entry;
    }
}
