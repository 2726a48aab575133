// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vsm::test {

// An answer of the services kept in tests/lookup/data, in their real formats: the
// placeholder {{BASE}} of its picture addresses becomes `base` (a test server's
// "http://127.0.0.1:PORT"). Empty when the file cannot be read.
inline QByteArray lookupAnswerFile(const QString& name,
                                   const QByteArray& base = "http://127.0.0.1:9") {
    QFile file(QStringLiteral(VESSOMAR_SOURCE_DIR "/tests/lookup/data/") + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().replace("{{BASE}}", base);
}

}  // namespace vsm::test
