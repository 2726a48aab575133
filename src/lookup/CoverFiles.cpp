// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/CoverFiles.h"

#include "common/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vsm {

namespace {

// Slashes, backslashes and control characters become underscores, and runs of white space become
// one space. Leading dots are then dropped, so "../x" becomes ".._x" and then "_x".
QString safeFileName(QString name) {
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    name = name.simplified();
    while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
    return name.trimmed();
}

bool sameBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // The sizes are compared first, so a file of another length is never read.
    if (file.size() != bytes.size() || !file.open(QIODevice::ReadOnly)) return false;
    return file.readAll() == bytes;
}

}  // namespace

QString downloadedCoversFolder() {
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The home folder is used when the system names no Pictures folder.
    if (pictures.isEmpty()) pictures = QDir::homePath();
    return QDir(pictures).filePath(QStringLiteral("Vessomar covers"));
}

QString coverFileBaseName(const QString& artist, const QString& album, const QString& side) {
    const QString a = safeFileName(artist), b = safeFileName(album);
    // When one part is empty the other stands alone; when both are empty the name falls back to
    // "Cover" further down.
    QString name = a.isEmpty() ? b : (b.isEmpty() ? a : a + QStringLiteral(" - ") + b);
    const QString suffix = QStringLiteral(" (") + side + QLatin1Char(')');
    // Room is kept for the suffix. With side "front", the suffix " (front)" has 8 characters, so
    // the name keeps at most 112 and the whole base is at most 120. Trimming after the cut removes
    // a space left before the suffix.
    name.truncate(kMaxBaseLength - int(suffix.size()));
    name = name.trimmed();
    if (name.isEmpty()) name = QStringLiteral("Cover");
    return name + suffix;
}

QString pictureExtension(const QByteArray& b) {
    // The signatures are tested in order. WebP also needs "WEBP" at byte 8, behind the RIFF size
    // field.
    if (b.startsWith("\x89PNG")) return QStringLiteral(".png");
    if (b.startsWith("GIF8")) return QStringLiteral(".gif");
    if (b.startsWith("RIFF") && b.mid(8, 4) == "WEBP") return QStringLiteral(".webp");
    return QStringLiteral(".jpg");
}

std::optional<SavedCover> saveCover(const QString& folder, const QString& baseName,
                                    const QByteArray& bytes) {
    if (!QDir().mkpath(folder)) return std::nullopt;
    const QString extension = pictureExtension(bytes);
    // The names tried are "BASE.EXT", then "BASE (2).EXT" up to "BASE (999).EXT". A taken name
    // with identical bytes is returned as not created, and one with other bytes moves on to the
    // next number. When all 999 are taken, nothing is returned.
    for (int n = 1; n < 1000; ++n) {
        const QString name =
            n == 1 ? baseName + extension : QStringLiteral("%1 (%2)%3").arg(baseName).arg(n).arg(extension);
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path)) {
            if (sameBytes(path, bytes)) return SavedCover{path, false};
            continue;
        }
        // A failed write ends the search instead of trying the next name.
        if (!TextFile::writeBytes(path, bytes)) return std::nullopt;
        return SavedCover{path, true};
    }
    return std::nullopt;
}

}  // namespace vsm
