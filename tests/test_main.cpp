// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RecoveryTrialChild.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A platform already set stays; otherwise offscreen is used, so the widgets in the tests need
    // no display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString trialFolder = qEnvironmentVariable("VESSOMAR_TRIAL_FOLDER");
    // With a trial folder set, the process runs the recovery trial child and exits with its
    // result, skipping the tests.
    if (!trialFolder.isEmpty()) return vsm::test::runRecoveryTrialChild(trialFolder);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
