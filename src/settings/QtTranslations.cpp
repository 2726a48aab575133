// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/QtTranslations.h"

#include "settings/UiText.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace vsm {

// The translator is taken out of the application before it is deleted, so the application never
// keeps a pointer to a deleted translator.
QtTranslations::~QtTranslations() { remove(); }

QString QtTranslations::qtLocaleName(const QString& languageName) {
    const QString key = localeKeyOfLanguage(languageName);
    // English needs no translator; Qt's texts are already English.
    if (key == QLatin1String("en")) return QString();
    // The "br" key becomes pt_BR, the locale Qt's Brazilian Portuguese file is named for.
    if (key == QLatin1String("br")) return QStringLiteral("pt_BR");
    return key;
}

QString QtTranslations::folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QString QtTranslations::fileFor(const QString& qtLocale) {
    return folder() + QStringLiteral("/qtbase_") + qtLocale + QStringLiteral(".qm");
}

bool QtTranslations::apply(const QString& languageName) {
    // The old translation goes first, so a failed load leaves Qt in English rather than in the
    // previous language.
    remove();
    const QString locale = qtLocaleName(languageName);
    if (locale.isEmpty()) return true;
    auto translator = std::make_unique<QTranslator>();
    // By locale, so that a language Qt has only in one country's variant (Portuguese)
    // takes that one.
    if (!translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"), folder()))
        return false;
    // The translator is installed and then owned by installed_, so it lives until remove takes it
    // out again.
    QCoreApplication::installTranslator(translator.get());
    installed_ = std::move(translator);
    return true;
}

void QtTranslations::remove() {
    if (installed_) QCoreApplication::removeTranslator(installed_.get());
    installed_.reset();
}

}  // namespace vsm
