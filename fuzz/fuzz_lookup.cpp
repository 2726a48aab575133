// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as each of the three answers a lookup reads: reading never fails hard,
// a refusal says why, and what is read stays within the answers' bounds.
#include "lookup/LookupAnswers.h"

#include <cstdlib>

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

bool boundedText(const QString& text) {
    return text.size() <= vsm::AnswerLimits::kMaxTextLength;
}

bool fairSummary(const vsm::ReleaseSummary& r) {
    return r.id.size() == 36 && !r.title.isEmpty() && boundedText(r.title) &&
           boundedText(r.artist) && r.score >= 0 && r.score <= 100 && r.trackCount >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QString problem;
    if (const auto results = vsm::readReleaseSearch(bytes, &problem)) {
        check(int(results->size()) <= vsm::AnswerLimits::kMaxResults);
        for (const vsm::ReleaseSummary& r : *results) check(fairSummary(r));
    } else {
        check(!problem.isEmpty());
    }
    problem.clear();
    if (const auto release = vsm::readRelease(bytes, &problem)) {
        check(fairSummary(release->summary));
        check(int(release->tracks.size()) <= vsm::AnswerLimits::kMaxTracks);
        int disc = 0;
        for (const vsm::ReleaseTrack& t : release->tracks) {
            check(t.disc >= disc && t.number >= 1 && !t.title.isEmpty() && boundedText(t.title));
            check(!t.lengthMs ||
                  (*t.lengthMs > 0 && *t.lengthMs <= vsm::AnswerLimits::kLongestTrackMs));
            disc = t.disc;
        }
    } else {
        check(!problem.isEmpty());
    }
    // A caller that wants no description may pass none.
    if (const auto images = vsm::readCoverArtIndex(bytes, nullptr)) {
        check(int(images->size()) <= vsm::AnswerLimits::kMaxImages);
        for (const vsm::CoverArtImage& i : *images)
            check(i.image.isValid() && (i.image.scheme() == QLatin1String("http") ||
                                        i.image.scheme() == QLatin1String("https")));
    }
    return 0;
}
