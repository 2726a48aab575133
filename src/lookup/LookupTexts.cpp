// SPDX-License-Identifier: GPL-3.0-or-later
#include "lookup/LookupTexts.h"

#include "lookup/WebClient.h"

namespace vsm {

// Each reason picks its own text, and each arg() fills the next placeholder in order, so the
// service name comes first wherever it is passed.
QString lookupFailureText(const LookupFailure& f, const UiText& t) {
    using R = LookupFailure::Reason;
    switch (f.reason) {
        case R::NoConnection: return t[TextId::CannotReachService].arg(f.service, f.detail);
        case R::TimedOut:
            // The idle limit is shown in whole seconds by integer division, so a limit of 2500 ms
            // would read as 2.
            return t[TextId::ServiceTimedOut].arg(f.service).arg(WebLimits::kIdleTimeoutMs / 1000);
        case R::NotFound: return t[TextId::NoSuchRelease].arg(f.service);
        case R::NoCoverArt: return t[TextId::ReleaseHasNoCoverArt];
        case R::Busy: return t[TextId::ServiceBusy].arg(f.service);
        case R::ServerError: return t[TextId::ServiceError].arg(f.service, f.detail);
        case R::TooManyRedirects: return t[TextId::TooManyRedirects].arg(f.service);
        case R::BadAnswer: return t[TextId::AnswerNotUnderstood].arg(f.service, f.detail);
        // The detail goes in through a second arg(). For a picture refused as too large, it holds
        // the limit in whole mebibytes.
        case R::TooLarge: return t[TextId::AnswerTooLarge].arg(f.service).arg(f.detail);
        case R::NotAPicture: return t[TextId::DownloadNotAPicture].arg(f.service);
        case R::NoTracks: return t[TextId::ReleaseHasNoTracks];
        case R::CannotSave: return t[TextId::CannotSaveDownload].arg(f.detail);
        // A cancelled lookup gets an empty text: there is nothing to tell the user.
        case R::Cancelled: return {};
    }
    // Reached only for a reason value that no case names.
    return {};
}

QString releaseDetailsText(const ReleaseSummary& r, const UiText& t) {
    QStringList parts;
    // Empty fields are skipped, so the separator never doubles or starts the line.
    for (const QString& part : {r.artist, r.year(), r.country, r.format})
        if (!part.isEmpty()) parts << part;
    if (r.trackCount > 0) parts << t[TextId::TrackCount].arg(r.trackCount);
    if (!r.label.isEmpty()) parts << r.label;
    return parts.join(QStringLiteral(" \u00b7 "));
}

QString coverArtText(bool front, bool back, const UiText& t) {
    if (front && back) return t[TextId::FrontAndBackArt];
    if (front) return t[TextId::FrontArtOnly];
    if (back) return t[TextId::BackArtOnly];
    return t[TextId::NoCoverArtShown];
}

}  // namespace vsm
