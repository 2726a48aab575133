// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a music file of each format the import reads: TagLib and the
// import never fail hard, and each file gives a track or names its problem.
#include "tracks/MusicFiles.h"

#include <unistd.h>
#include <QFile>
#include <cstdlib>
#include <vector>

namespace {

// The import reads files by their extension; they live in memory-backed storage
// so each input costs little.
QString inputPath(const QString& extension) {
    static const QString folder = QFile::exists("/dev/shm") ? QStringLiteral("/dev/shm") : QStringLiteral("/tmp");
    return folder + QStringLiteral("/vessomar-fuzz-tags-%1.%2").arg(::getpid()).arg(extension);
}

// The files' names, made before the exit handler is set so they outlive it.
std::vector<QByteArray>& leftOvers() {
    static std::vector<QByteArray> names;
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const QString& extension : vsm::musicFileExtensions())
        leftOvers().push_back(QFile::encodeName(inputPath(extension)));
    std::atexit([] {
        for (const QByteArray& name : leftOvers()) ::unlink(name.constData());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const QString& extension : vsm::musicFileExtensions()) {
        const QString path = inputPath(extension);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
        file.close();
        const vsm::ImportedTracks imported = vsm::importMusicFiles({path});
        if (imported.tracks.size() + imported.problems.size() != 1) std::abort();
        for (const vsm::ImportedTrack& t : imported.tracks)
            if (t.title.isEmpty() || t.number < 0 || t.disc < 0 || (t.durationMs && *t.durationMs <= 0))
                std::abort();
        imported.lines(QStringLiteral("Disc %1"));
        vsm::musicFileLengthMs(path);
    }
    return 0;
}
