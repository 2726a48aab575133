// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace vsm::test {

// The test program started with VESSOMAR_TRIAL_FOLDER set is one run of the
// recovery trial (tests/ui/RecoveryTest.cpp) instead of the tests.
int runRecoveryTrialChild(const QString& root);

}  // namespace vsm::test
