// SPDX-License-Identifier: GPL-3.0-or-later
// The list of recent projects: its bound, one entry a file, files that are not
// what they should be, and a folder nobody may write to.
#include "common/TextFile.h"
#include "project/RecentProjects.h"
#include "support/AsOtherUser.h"
#include "support/TempAppFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vsm;

namespace {

QStringList projects(const test::TempAppFolder& dir, int first, int last) {
    QStringList paths;
    for (int i = first; i <= last; ++i) paths << dir.path(QStringLiteral("/p%1.vsm").arg(i));
    return paths;
}

}  // namespace

TEST(RecentProjects, NewestFirstBoundedToEightEachFileOnce) {
    test::TempAppFolder dir(false);
    const QString file = dir.path("/Recent.ini");
    RecentProjects recent(file);
    for (const QString& p : projects(dir, 1, 10)) recent.add(p);
    QStringList expected = projects(dir, 3, 10);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(recent.paths(), expected);
    // The same file under another spelling moves to the top instead of repeating.
    recent.add(dir.path("/sub/../p5.vsm"));
    expected.removeAll(dir.path("/p5.vsm"));
    expected.prepend(dir.path("/p5.vsm"));
    EXPECT_EQ(recent.paths(), expected);
    EXPECT_EQ(RecentProjects(file).paths(), expected);  // as the file keeps it
    recent.remove(dir.path("/p7.vsm"));
    expected.removeAll(dir.path("/p7.vsm"));
    EXPECT_EQ(RecentProjects(file).paths(), expected);
}

// A file edited by hand or cut short: blank and foreign lines, repeats, too many
// entries, LF line ends, no section; a path in Windows-1252, another in UTF-8.
TEST(RecentProjects, ReadsWhatMakesSenseOfAnyFile) {
    test::TempAppFolder dir(false);
    QByteArray bytes = "garbage\n\nFile1=\nFile2=/a/Caf\xe9.vsm\nfile3=/a/b.vsm\n"
                       "File4=/a/b.vsm\nNotAFile=/x.vsm\n\x01\x02\xff=\n";
    for (int i = 0; i < 20; ++i) bytes += "File=/many/" + QByteArray::number(i) + ".vsm\n";
    dir.write("/Recent.ini", bytes);
    const QStringList paths = RecentProjects(dir.path("/Recent.ini")).paths();
    ASSERT_EQ(paths.size(), RecentProjects::kMostKept);
    EXPECT_EQ(paths[0], QString::fromUtf8("/a/Café.vsm"));
    EXPECT_EQ(paths[1], "/a/b.vsm");
    EXPECT_EQ(paths[2], "/many/0.vsm");
    dir.write("/Recent.ini", QString::fromUtf8("[Recent]\r\nFile1=/a/Обложка.vsm\r\n").toUtf8());
    EXPECT_EQ(RecentProjects(dir.path("/Recent.ini")).paths(),
              QStringList{QString::fromUtf8("/a/Обложка.vsm")});
    for (const QByteArray& damaged : {QByteArray(), QByteArray("\0\0\0", 3), QByteArray(5000, '=')}) {
        dir.write("/Recent.ini", damaged);
        EXPECT_TRUE(RecentProjects(dir.path("/Recent.ini")).paths().isEmpty());
    }
    EXPECT_TRUE(RecentProjects(dir.path("/none.ini")).paths().isEmpty());
    EXPECT_TRUE(RecentProjects(dir.path("")).paths().isEmpty());  // a folder
}

// A read-only portable folder: the list serves the session, the file is not
// written, and nothing fails.
TEST(RecentProjects, AFolderNobodyMayWriteKeepsTheListForTheSession) {
    test::TempAppFolder dir(false);
    QFile::setPermissions(dir.path(""), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadOther | QFile::ExeOther);
    const QString file = dir.path("/Recent.ini");
    EXPECT_EQ(test::runUnprivileged([&] {
                  RecentProjects recent(file);
                  recent.add("/covers/a.vsm");
                  recent.add("/covers/b.vsm");
                  recent.remove("/covers/a.vsm");
                  return recent.paths() == QStringList{"/covers/b.vsm"} ? 1 : 0;
              }),
              1);
    EXPECT_FALSE(QFile::exists(file));
}
