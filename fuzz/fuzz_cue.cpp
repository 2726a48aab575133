// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a CUE sheet: reading never fails hard, the track list and the
// problems stay within the import's limits, and every duration is positive.
#include "common/TextFile.h"
#include "tracks/CueSheet.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    // The first file a sheet names lasts an hour; the others cannot be read. No
    // file of the machine is opened.
    bool first = true;
    const vsm::AudioLength audioLength = [&first](const QString&) -> std::optional<qint64> {
        if (!first) return std::nullopt;
        first = false;
        return qint64(3600) * 1000;
    };
    const vsm::ImportedTracks imported =
        vsm::readCueSheet(vsm::TextFile::decode(bytes), "fuzz.cue", "/nonexistent", audioLength);
    if (int(imported.tracks.size()) > vsm::ImportLimits::kMaxTracks) std::abort();
    int listed = 0;
    for (const vsm::ImportProblem& p : imported.problems) {
        if (p.reason == vsm::ImportProblem::Reason::LineNotUnderstood) ++listed;
        if (p.text.size() > vsm::ImportLimits::kMaxLineTextShown + 1) std::abort();
    }
    if (listed > vsm::ImportLimits::kMaxLinesListed) std::abort();
    for (const vsm::ImportedTrack& t : imported.tracks)
        if (t.number < 1 || (t.durationMs && *t.durationMs <= 0)) std::abort();
    const QStringList lines = imported.lines(QStringLiteral("Disc %1"));
    if (lines.size() != int(imported.tracks.size())) std::abort();  // one disc: no headings
    return 0;
}
