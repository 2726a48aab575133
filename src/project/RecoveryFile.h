// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace vsm {

class UiText;

// What a run left in the recovery file: the project's lines, the project they
// came from (empty: an unnamed one) and when they were kept.
struct RecoveredWork {
    QStringList lines;
    QString projectPath;
    QDateTime keptAt;
};

// The unsaved composition kept on disk while the window works, so that a crash,
// a kill or a logout loses nothing. Writes are atomic and run on a thread of
// their own, one at a time: the newest wins and a removal cancels those pending.
// Only the copy that holds the lock beside the file reads, writes or removes it,
// so a second copy never takes or deletes the first one's work.
class RecoveryFile {
public:
    RecoveryFile(QString filePath, QString lockPath);
    ~RecoveryFile();  // waits for a write under way
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // Takes the lock; false when another running copy holds it or it cannot be
    // made (a read-only folder), and then this copy leaves the file alone.
    bool claim();
    bool claimed() const;

    // The work a previous run left, when the file is there and whole.
    std::optional<RecoveredWork> left() const;

    // Queues the work for writing; returns at once.
    void keep(const RecoveredWork& work);
    // Removes the file now; writes still queued are dropped.
    void remove();
    // Blocks until the queued writes are done.
    void waitForWrites();

    // The file's lines for the work, and the work read back from them.
    static QStringList linesOf(const RecoveredWork& work);
    static std::optional<RecoveredWork> workFrom(const QStringList& lines);

private:
    struct Writer;
    QString path_;
    QLockFile lock_;
    std::shared_ptr<Writer> writer_;
};

// "Restore the unsaved cover from DATE?" and the project it came from, in the
// interface language, the date as the locale writes it.
QString restoreQuestion(const UiText& texts, const RecoveredWork& work, const QLocale& locale);

}  // namespace vsm
