// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace vsm::test {

// Makes real music files with ffmpeg: a tone of the given length, in the format
// the file's extension names, with the given tags ("title", "artist", "album",
// "album_artist", "track", "disc").
class MusicMaker {
public:
    using Tags = std::vector<std::pair<QString, QString>>;

    static bool available() { return !QStandardPaths::findExecutable("ffmpeg").isEmpty(); }
    static const char* missing() { return "ffmpeg is not installed (Debian package ffmpeg)"; }

    static bool make(const QString& path, double seconds, const Tags& tags = {}) {
        QStringList args = {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)};
        const QString extension = QFileInfo(path).suffix();
        if (extension == "ogg") args << "-c:a" << "libvorbis";
        if (extension == "opus") args << "-c:a" << "libopus";
        if (extension == "m4a") args << "-c:a" << "aac";
        for (const auto& [key, value] : tags) args << "-metadata" << key + "=" + value;
        args << path;
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", args);
        return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit &&
               ffmpeg.exitCode() == 0;
    }
};

// Writes a file the import then reads (a CUE sheet, a damaged or a non-music file).
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace vsm::test
