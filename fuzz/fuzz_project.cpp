// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a project file: reading never fails hard, and a project that reads
// completely writes back to lines that read the same again.
#include "model/Composition.h"
#include "common/TextFile.h"
#include "project/ProjectFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QStringList lines = vsm::TextFile::splitLines(vsm::TextFile::decode(bytes));
    // Picture lines are file paths; the fuzzer must not read the machine's files.
    for (int i = 0; i < 3 && i < lines.size(); ++i) lines[i] = QString();
    constexpr int kModels = 22;
    const auto outcome = vsm::ProjectFile::readLines(lines, vsm::Composition{}, kModels);
    if (!outcome.ok) return 0;
    // -1 is a project saved with no model selected.
    const int model = outcome.composition.currentModel;
    if (model < -1 || model >= kModels) std::abort();
    const QStringList written = vsm::ProjectFile::lines(outcome.composition);
    const auto second = vsm::ProjectFile::readLines(written, vsm::Composition{}, kModels);
    if (!second.ok || second.composition != outcome.composition ||
        vsm::ProjectFile::lines(second.composition) != written)
        std::abort();
    return 0;
}
