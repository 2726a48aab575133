// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace vsm {

struct Session;
class UiText;

// vessomar-render's lookups. Both wait for the services in an event loop; a
// failure's message (in the texts' language) goes to error, with exit code 4.

// --search: prints the releases found, one a line, tab-separated: id, artist,
// title, year, country, format, tracks, and the art the archive has ("front",
// "back", "front+back", "none", or "?" when it could not say). 0 with results, 1
// with none, 4 when the search failed.
int printReleaseSearch(const QString& query, const UiText& texts, QString* error);

// --release: the fill of a render job (RenderRequest::fill): the release's
// pictures, track list and titles into the session's composition, and with a
// saveProject path the project written there.
std::function<int(Session&, QString*)> fillFromRelease(const QString& releaseId,
                                                       const QString& saveProject);

}  // namespace vsm
