// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUrl>
#include <QtGlobal>

namespace vsm {

// Reserves the start of the next request to a service, so that requests to it
// start at least spacingMs apart across every running copy of the program (the
// window and vessomar-render alike): the last reserved start is kept in a small
// file under the user's cache folder, read and written under a lock. Gives the
// milliseconds to wait before sending; when the file cannot be used, the
// reservation holds within this process only.
qint64 reserveRequestStart(const QUrl& service, int spacingMs);

}  // namespace vsm
