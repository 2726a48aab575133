// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LookupCommandLine.h"

#include "lookup/LookupQuery.h"
#include "lookup/LookupTexts.h"
#include "lookup/ReleaseLookup.h"
#include "model/Session.h"
#include "project/ProjectFile.h"

#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <cstdio>

namespace vsm {

namespace {

// The exit code both lookups return when the service reports a failure; a search that fails prints
// no results at all, even those already found.
constexpr int kLookupFailed = 4;
// At most this many releases are printed, and one art request is sent for each, so this also caps
// the art requests of a search.
constexpr int kResultsListed = 10;

// Turns the archive's answer into the art column's word; the "?" for no answer is supplied by the
// caller instead.
QString artWords(bool front, bool back) {
    if (front && back) return QStringLiteral("front+back");
    if (front) return QStringLiteral("front");
    if (back) return QStringLiteral("back");
    return QStringLiteral("none");
}

// The tab-separated columns in the order the header's --search description gives them, with the
// art word last.
QString resultLine(const ReleaseSummary& r, const QString& art) {
    return QStringList{r.id, r.artist, r.title, r.year(), r.country, r.format,
                       QString::number(r.trackCount), art}
        .join(QLatin1Char('\t'));
}

}  // namespace

// The event loop ends on the first failure, at once on an empty search, or when every listed
// release has had an art answer (artFound or artUnknown); artAwaited counts those answers down
// from the number of releases kept.
int printReleaseSearch(const QString& query, const UiText& texts, QString* error) {
    ReleaseLookup lookup;
    QEventLoop loop;
    std::vector<ReleaseSummary> releases;
    std::optional<LookupFailure> failure;
    QMap<QString, QString> art;  // by release id
    int artAwaited = 0;
    // The count is set before any art request is sent, so every answer counts down from the full
    // number; with no releases no art answer will ever come, so the loop is told to stop here.
    QObject::connect(&lookup, &ReleaseLookup::found, [&](const std::vector<ReleaseSummary>& found) {
        releases.assign(found.begin(), found.begin() + std::min<int>(int(found.size()), kResultsListed));
        artAwaited = int(releases.size());
        if (artAwaited == 0) loop.quit();
        for (const ReleaseSummary& r : releases) lookup.fetchArt(r.id, false);
    });
    QObject::connect(&lookup, &ReleaseLookup::artFound,
                     [&](const QString& id, bool front, bool back, const QImage&) {
                         // Art is kept by release id; a release whose art stays unknown has no
                         // entry and prints as "?".
                         art[id] = artWords(front, back);
                         if (--artAwaited == 0) loop.quit();
                     });
    QObject::connect(&lookup, &ReleaseLookup::artUnknown, [&](const QString&) {
        if (--artAwaited == 0) loop.quit();
    });
    // A failure at any stage ends the wait, even while art answers are still awaited.
    QObject::connect(&lookup, &ReleaseLookup::failed, [&](const LookupFailure& f) {
        failure = f;
        loop.quit();
    });
    lookup.search(query);
    loop.exec();
    if (failure) {
        *error = lookupFailureText(*failure, texts);
        return kLookupFailed;
    }
    for (const ReleaseSummary& r : releases)
        std::printf("%s\n", qPrintable(resultLine(r, art.value(r.id, QStringLiteral("?")))));
    // An empty result is exit code 1, not a failure, so a caller can tell "nothing found" from
    // "could not search".
    return releases.empty() ? 1 : 0;
}

// The lookup runs only when the returned function is called with a session; the id and the project
// path are captured by value so they outlive this call.
std::function<int(Session&, QString*)> fillFromRelease(const QString& releaseId,
                                                       const QString& saveProject) {
    return [releaseId, saveProject](Session& s, QString* error) {
        // Turns an id or a release address into the bare id; parseLookup has already refused any
        // query that is not a release id.
        const LookupQuery query = LookupQuery::from(releaseId);
        ReleaseLookup lookup;
        QEventLoop loop;
        std::optional<ReleaseFill> fill;
        std::optional<LookupFailure> failure;
        QObject::connect(&lookup, &ReleaseLookup::fetched, [&](const ReleaseFill& f) {
            fill = f;
            loop.quit();
        });
        QObject::connect(&lookup, &ReleaseLookup::failed, [&](const LookupFailure& f) {
            failure = f;
            loop.quit();
        });
        // The zones of the session's current model decide which pictures the release fills.
        lookup.fetchRelease(query.value, FillZones::of(s.catalogue, s.currentModel),
                            downloadedCoversFolder());
        loop.exec();
        // Only the fetched and failed handlers end the loop, so without a failure the fill is
        // always set when it is read below.
        if (failure) {
            *error = lookupFailureText(*failure, s.uiText);
            return kLookupFailed;
        }
        applyReleaseFill(*fill, s, s.uiText, true);
        // Exit code 3, the same one the render uses when its output cannot be written; error is
        // filled by WriteProject.
        if (!saveProject.isEmpty() && !ProjectFile::WriteProject(s, saveProject, error)) return 3;
        return 0;
    };
}

}  // namespace vsm
