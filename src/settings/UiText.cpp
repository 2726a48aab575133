// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/UiText.h"

#include "common/TextFile.h"

#include <QDir>

namespace vsm {

// Indexes outside 0 to kSize - 1, such as -1 or 400, give an empty text instead of reading past
// the array.
QString UiText::operator[](int i) const {
    return i >= 0 && i < kSize ? texts_[static_cast<size_t>(i)] : QString();
}

// Out-of-range indexes are ignored, so callers need no range check of their own.
void UiText::set(int i, const QString& text) {
    if (i >= 0 && i < kSize) texts_[static_cast<size_t>(i)] = text;
}

// A file that cannot be read changes no entry, so the texts read before stay in place.
bool UiText::readLanguageFile(const QString& path) {
    const auto lines = TextFile::readLines(path);
    if (!lines) return false;
    readLines(*lines);
    return true;
}

// The entry number comes from the line's position, not from its three-character prefix, which is
// skipped unread: the eighth line "007Print" sets entry 7 to "Print". A line of exactly three
// characters sets an empty text.
void UiText::readLines(const QStringList& lines) {
    const int count = std::min<int>(lines.size(), kSize);
    for (int i = 0; i < count; ++i) {
        const QString& line = lines.at(i);
        if (line.size() >= kPrefixLength) set(i, line.mid(kPrefixLength));
    }
}

QString localeKey(const QLocale& locale) {
    if (locale.language() == QLocale::Portuguese && locale.territory() == QLocale::Brazil)
        return QStringLiteral("br");
    // Every other locale uses its two-letter ISO 639-1 language code in lower case, for example
    // "de" for German.
    return QLocale::languageToCode(locale.language(), QLocale::ISO639Part1).toLower();
}

namespace {

// The shipped languages by locale key; French is looked up under both its names.
struct LanguageRow {
    const char* key;
    const char* name;
};
// Rows are tried in order and the first match wins, so for French, Français.lng takes precedence
// over French.lng.
constexpr LanguageRow kLanguages[] = {
    {"br", "Brazilian"}, {"pt", "Portuguese"}, {"it", "Italiano"}, {"da", "Danish"},
    {"es", "Spanish"},   {"de", "Deutsch"},    {"ru", "Russian"},  {"cs", "Czech"},
    {"sv", "Swedish"},   {"fr", "Français"},   {"fr", "French"},   {"en", "English"},
};

}  // namespace

// Only French checks that its file exists. If neither French file exists, the loop ends and
// English.lng is chosen, as it is for any key with no row, such as "ja".
QString languageFromLocale(const QLocale& locale, const QString& langFolder) {
    const QString key = localeKey(locale);
    for (const LanguageRow& row : kLanguages) {
        const QString name = QString::fromUtf8(row.name) + QStringLiteral(".lng");
        if (key != QLatin1String(row.key)) continue;
        if (key != QLatin1String("fr") || QFile::exists(langFolder + QLatin1Char('/') + name))
            return name;
    }
    return QStringLiteral("English.lng");
}

// The name is matched without regard to case, so "deutsch.lng" gives "de", and both French names
// give "fr".
QString localeKeyOfLanguage(const QString& languageName) {
    for (const LanguageRow& row : kLanguages)
        if (languageName.compare(QString::fromUtf8(row.name) + QStringLiteral(".lng"),
                                 Qt::CaseInsensitive) == 0)
            return QLatin1String(row.key);
    return QString();
}

bool readLanguageWithFallback(UiText& text, const QString& langFolder,
                              const QString& languageName) {
    if (text.readLanguageFile(langFolder + QLatin1Char('/') + languageName)) return true;
    return text.readLanguageFile(langFolder + QStringLiteral("/English.lng"));
}

QString stripAmpersands(const QString& caption) {
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    return plain;
}

// A lone "&" is dropped and "&&" keeps its second "&": "&Print && Save" becomes "Print & Save",
// and a trailing "&" disappears.
QString dialogTitle(const QString& caption) {
    QString title;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            title += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
            title += caption[++i];
    }
    return title;
}

}  // namespace vsm
