// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/RecoveryFile.h"

#include "common/TextFile.h"
#include "settings/UiText.h"

#include <QDir>

#include <QFile>
#include <QMutex>
#include <QThreadPool>
#include <QUrl>

namespace vsm {

namespace {

// workFrom refuses any file whose first line is not exactly this text.
const QString kFirstLine = QStringLiteral("Vessomar unsaved cover");
constexpr int kHeaderLines = 4;  // the first line, the project, the time, the line count

}  // namespace

// One thread writes, in order; a write that is no longer the newest is skipped.
struct RecoveryFile::Writer {
    // A single worker thread runs the queued writes in the order keep queued them.
    QThreadPool pool;
    QMutex mutex;
    // The number given to the latest keep or remove. A queued write whose number is behind it is
    // stale and writes nothing.
    quint64 newest = 0;
    Writer() { pool.setMaxThreadCount(1); }
};

RecoveryFile::RecoveryFile(QString filePath, QString lockPath)
    : path_(std::move(filePath)), lock_(lockPath), writer_(std::make_shared<Writer>()) {
    lock_.setStaleLockTime(0);  // only a dead holder's lock is stale, however old
}

RecoveryFile::~RecoveryFile() { waitForWrites(); }

// Once the lock is held, claim returns true without trying again. tryLock(0) does not wait for
// another holder.
bool RecoveryFile::claim() { return claimed() || lock_.tryLock(0); }

bool RecoveryFile::claimed() const { return lock_.isLocked(); }

std::optional<RecoveredWork> RecoveryFile::left() const {
    if (!claimed()) return std::nullopt;
    const auto lines = TextFile::readLines(path_);
    return lines ? workFrom(*lines) : std::nullopt;
}

void RecoveryFile::keep(const RecoveredWork& work) {
    if (!claimed()) return;
    std::shared_ptr<Writer> writer = writer_;
    quint64 number;
    {
        const QMutexLocker hold(&writer->mutex);
        // Numbers are taken under the mutex. For example, three quick keeps get 1, 2 and 3. When
        // tasks 1 and 2 run, newest is already 3, so only the third work reaches the disk.
        number = ++writer->newest;
    }
    // The task holds its own copy of the shared Writer, the path and lines already built on this
    // thread, so it does not depend on `work` or on this object's fields.
    writer->pool.start([writer, number, path = path_, lines = linesOf(work)] {
        const QMutexLocker hold(&writer->mutex);
        // The check and the write happen under one lock, so remove cannot fall between them and
        // have the file written again after it is deleted.
        if (number == writer->newest) TextFile::writeLines(path, lines);
    });
}

void RecoveryFile::remove() {
    if (!claimed()) return;
    const QMutexLocker hold(&writer_->mutex);
    // Raising newest makes every queued write stale, so none of them can bring the removed file
    // back.
    ++writer_->newest;
    QFile::remove(path_);
}

void RecoveryFile::waitForWrites() { writer_->pool.waitForDone(); }

// The path is written percent-encoded: a file name may hold a line break.
QStringList RecoveryFile::linesOf(const RecoveredWork& work) {
    // Only '/' and space are kept as they are; a line break in the path becomes %0A and cannot
    // split the header.
    return QStringList{kFirstLine,
                       QString::fromLatin1(QUrl::toPercentEncoding(work.projectPath, "/ ")),
                       work.keptAt.toUTC().toString(Qt::ISODate),
                       QString::number(work.lines.size())} +
           work.lines;
}

std::optional<RecoveredWork> RecoveryFile::workFrom(const QStringList& lines) {
    if (lines.size() < kHeaderLines || lines[0] != kFirstLine) return std::nullopt;
    bool counted = false;
    // The count must equal the lines after the four header lines. A header saying 15 with 14 lines
    // after it is refused, as is an unreadable time.
    const int count = lines[3].toInt(&counted);
    RecoveredWork work;
    work.keptAt = QDateTime::fromString(lines[2], Qt::ISODate);
    if (!counted || count != lines.size() - kHeaderLines || !work.keptAt.isValid())
        return std::nullopt;
    work.projectPath = QUrl::fromPercentEncoding(lines[1].toLatin1());
    work.lines = lines.mid(kHeaderLines);
    return work;
}

QString restoreQuestion(const UiText& t, const RecoveredWork& work, const QLocale& locale) {
    // An empty project path names the work as an unnamed project.
    const QString project = work.projectPath.isEmpty() ? t[TextId::AnUnnamedProject]
                                                       : QDir::toNativeSeparators(work.projectPath);
    return t[TextId::RestoreUnsavedQuestion].arg(
               locale.toString(work.keptAt.toLocalTime(), QLocale::ShortFormat)) +
           QStringLiteral("\n\n") + t[TextId::RecoveredFrom].arg(project);
}

}  // namespace vsm
