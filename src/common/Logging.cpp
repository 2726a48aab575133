// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Logging.h"

namespace vsm {

Q_LOGGING_CATEGORY(terminalLog, "vessomar")

}  // namespace vsm
