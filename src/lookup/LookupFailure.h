// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vsm {

// Why a lookup stopped. The words are the caller's (interface texts, see
// LookupTexts.h); `service` names the server ("musicbrainz.org") and `detail`
// says more where there is more to say (an HTTP status, a reader's description).
struct LookupFailure {
    enum class Reason {
        NoConnection,      // no network, a host not found, a refused connection
        TimedOut,          // no data for WebLimits::kIdleTimeoutMs
        NotFound,          // 404 for a release
        NoCoverArt,        // 404 from the archive: the release has no pictures
        Busy,              // 503, after the one retry
        ServerError,       // another HTTP error status; detail: the status
        TooManyRedirects,  // more than WebLimits::kMaxRedirects, or a loop
        BadAnswer,         // an answer the readers refuse; detail: what was wrong
        TooLarge,          // an answer or a picture over its bound
        NotAPicture,       // a picture the loader refuses, or only part of one
        NoTracks,          // a release without a single track
        CannotSave,        // a downloaded picture cannot be written; detail: the path
        Cancelled,         // the user cancelled: nothing is said
    };
    Reason reason = Reason::BadAnswer;
    QString service;
    QString detail;
};

}  // namespace vsm
