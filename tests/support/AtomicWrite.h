// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vsm::test {

// Whether write() replaced the file at path whole: a new file took the old one's
// name, so a reader of the old file, or a crash part way, never sees half of one.
// A file rewritten in place keeps its inode and changes under its reader.
inline ::testing::AssertionResult replacesTheFileWhole(const QString& path,
                                                       const std::function<bool()>& write) {
    struct stat before {};
    if (::stat(QFile::encodeName(path).constData(), &before) != 0)
        return ::testing::AssertionFailure() << "no file to replace at " << path.toStdString();
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "cannot read it";
    const QByteArray oldBytes = old.readAll();
    if (!write()) return ::testing::AssertionFailure() << "the write failed";
    struct stat after {};
    ::stat(QFile::encodeName(path).constData(), &after);
    if (after.st_ino == before.st_ino)
        return ::testing::AssertionFailure() << path.toStdString() << " was rewritten in place";
    old.seek(0);
    if (old.readAll() != oldBytes)
        return ::testing::AssertionFailure() << "the previous file changed under its reader";
    return ::testing::AssertionSuccess();
}

}  // namespace vsm::test
