// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/RequestPacing.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>

namespace vsm {

namespace {

constexpr int kLockWaitMs = 2000;
constexpr int kStaleLockMs = 10000;

// One file per host and port. The key is "host:-1" when the URL names no port; it is hashed with
// SHA-1, and the first 16 hex digits name the file.
QString paceFile(const QUrl& service) {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/vessomar");
    QDir().mkpath(folder);
    const QByteArray key = (service.host() + QLatin1Char(':') + QString::number(service.port(-1))).toUtf8();
    return folder + QStringLiteral("/pace-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

// The last start reserved by any copy, or 0.
qint64 lastStart(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    // A missing file, or text that is not a number, gives 0.
    return file.read(32).trimmed().toLongLong();
}

}  // namespace

qint64 reserveRequestStart(const QUrl& service, int spacingMs) {
    // The mutex orders threads of this process; the lock file orders copies of the program.
    static QMutex mutex;
    static QHash<QString, qint64> reservedHere;  // when the file cannot be used
    const QMutexLocker locked(&mutex);
    const QString path = paceFile(service);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    // After 2 s without the lock, the reservation holds in this process only. A lock older than 10
    // s is treated as stale.
    const bool shared = lock.tryLock(kLockWaitMs);
    qint64 last = reservedHere.value(path, 0);
    if (shared) last = qMax(last, lastStart(path));
    // A start far in the future is a clock that went back, not a reservation.
    if (last > now + 60 * qint64(spacingMs)) last = 0;
    // For example, with now 1000, last 1500 and spacing 1100, start is 2600 and the caller waits
    // 1600 ms.
    const qint64 start = qMax(now, last + spacingMs);
    reservedHere[path] = start;
    if (shared) {
        // QSaveFile writes a temporary file and renames it on commit, so a reader never sees a
        // half-written number.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray::number(start));
            file.commit();
        }
    }
    return start - now;
}

}  // namespace vsm
