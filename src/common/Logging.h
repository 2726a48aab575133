// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace vsm {

// Messages for the terminal the program was started from: a file's lines that
// could not be used, a check that could not be made. QT_LOGGING_RULES can
// silence them ("vessomar.warning=false").
Q_DECLARE_LOGGING_CATEGORY(terminalLog)

}  // namespace vsm
