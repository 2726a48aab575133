// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>

namespace vsm {

// Qt's own texts (the file and colour dialogs, the message boxes' buttons) in the
// interface language, from the translations Qt ships (qtbase_XX.qm).
class QtTranslations {
public:
    QtTranslations() = default;
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Replaces the translation installed before with the one for the language
    // file languageName. English, and a language Qt has no translation for, leave
    // Qt's own English. False when a translation was wanted but not found.
    bool apply(const QString& languageName);

    // Qt's locale name for a language file ("Deutsch.lng": "de", "Brazilian.lng":
    // "pt_BR"); empty for English and for a file the locale table does not name.
    static QString qtLocaleName(const QString& languageName);

    // The file that holds Qt's texts for a locale name, where Qt's translations live.
    static QString fileFor(const QString& qtLocale);

private:
    static QString folder();
    void remove();
    std::unique_ptr<QTranslator> installed_;
};

}  // namespace vsm
