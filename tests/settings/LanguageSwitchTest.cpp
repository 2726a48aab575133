// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/HelpPages.h"
#include "settings/QtTranslations.h"
#include "settings/UiText.h"
#include "support/MainWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QMenu>
#include <gtest/gtest.h>

using namespace vsm;

// Matching ignores letter case, so Français.lng and FRANCAIS.LNG both give fr. Several names share
// one page, so Brazilian and Portuguese both give pt. Any name not in the table, the empty name
// included, gives the English page.
TEST(HelpPages, TableWithAnEnglishFallback) {
    const struct {
        const char *language, *page;
    } cases[] = {{"Français.lng", "fr"}, {"FRANCAIS.LNG", "fr"}, {"french.lng", "fr"},
                 {"Italiano.lng", "it"}, {"English.lng", "en"},  {"Portuguese.lng", "pt"},
                 {"brazilian.lng", "pt"}, {"Spanish.lng", "es"}, {"Hungarian.lng", "hu"},
                 {"Russian.lng", "ru"},   {"Deutsch.lng", "en"}, {"Swedish.lng", "en"},
                 {"", "en"}};
    for (const auto& c : cases)
        EXPECT_EQ(helpPageFor(c.language), QString("/Files/Help-%1.html").arg(c.page)) << c.language;
    // Only what follows the last Lang folder in the path is kept, so a file in a subfolder keeps
    // its subfolder part. A path with no Lang folder gives back the second argument, the current
    // language.
    EXPECT_EQ(languageNameFromPath("/opt/v/Files/Lang/Deutsch.lng", "English.lng"), "Deutsch.lng");
    EXPECT_EQ(languageNameFromPath("/a/Lang/b/Lang/sub/x.lng", "English.lng"), "sub/x.lng");
    EXPECT_EQ(languageNameFromPath("/home/u/x.lng", "English.lng"), "English.lng");
}

namespace {

// Gives the title of the menu with this object name, so captions can be compared with entries of a
// language file.
struct Window : test::MainWindow {
    QString caption(const char* name) { return form.findChild<QMenu*>(name)->title(); }
};

}  // namespace

// A model is selected first so the test can check that retranslating the form leaves the selection
// alone.
TEST(LanguageSwitch, ChoosingDeutschRetranslatesAndKeepsTheModel) {
    Window w;
    w.form.selectModel(7);
    // The fake file dialog answers the next request with this path and shows nothing.
    w.fakes.fileDialogs.nextAnswer = {w.dir.path("/Files/Lang/Deutsch.lng")};
    w.form.ChooseLanguage();
    // The recorded request must start in the Lang folder and offer *.lng as its first filter.
    const FileDialogRequest& r = w.fakes.fileDialogs.requests.back();
    EXPECT_EQ(r.initialFolder, w.dir.path("/Files/Lang"));
    EXPECT_EQ(r.filters.value(0).pattern, "*.lng");
    EXPECT_EQ(w.form.session().settings.languageName, "Deutsch.lng");
    // The chosen language name is the first line of the settings file, ended by CRLF.
    EXPECT_TRUE(w.dir.read("/Files/Vessomar.ini").startsWith("Deutsch.lng\r\n"));
    // The same file is read on its own so that captions are compared with its entries and not with
    // literal German words.
    UiText german;
    german.readLanguageFile(w.dir.path("/Files/Lang/Deutsch.lng"));
    EXPECT_EQ(w.caption("mnuFile"), german[40]);
    EXPECT_EQ(w.form.findChild<QComboBox*>("Combo1")->itemText(0), german[53]);
    EXPECT_EQ(w.form.findChildren<QAction*>("mnuFormato1")[3]->text(), german[56]);
    EXPECT_EQ(w.form.currentModel(), 7);

    // A file outside any Lang folder re-applies the current language.
    w.fakes.fileDialogs.nextAnswer = {w.dir.path("/elsewhere.lng")};
    // A path outside any Lang folder makes the current name come back, so Deutsch.lng is applied
    // again and the captions stay German.
    w.form.ChooseLanguage();
    EXPECT_EQ(w.form.session().settings.languageName, "Deutsch.lng");
    EXPECT_EQ(w.caption("mnuFile"), german[40]);
}

// Swedish has no page of its own, so the English one is opened; only the English page exists in
// the folder.
TEST(LanguageSwitch, HelpOpensThePageOfTheLanguage) {
    Window w;
    w.dir.write("/Files/Help-en.html", "<html></html>");
    w.form.session().settings.languageName = "Swedish.lng";
    w.form.OpenHelpPage();
    EXPECT_EQ(w.fakes.shell.opened.value(0), w.dir.path("/Files/Help-en.html"));
    // The fake shell now reports failure, and the second call must still show no prompt.
    w.fakes.shell.works = false;
    w.form.OpenHelpPage();  // a failing shell is ignored
    EXPECT_TRUE(w.fakes.prompts.shown.empty());
}

// Every shipped language is complete for the entries the program uses, and its
// menu captions carry exactly one access key.
TEST(ShippedLanguages, CompleteWithOneAccessKeyPerMenuCaption) {
    // The default-constructed folder is expected to hold the shipped language files. Exactly
    // eleven are expected, and a failure prints the names found.
    test::TempAppFolder dir;
    const QStringList files = QDir(dir.path("/Files/Lang")).entryList({"*.lng"});
    EXPECT_EQ(files.size(), 11) << files.join(", ").toStdString();
    // These are the entries the program reads, with ranges appended below; entries outside this
    // list are not checked for text.
    QList<int> used = {14, 15, 16, 18, 19, 20, 21, 22, 23, 27};
    for (int i = 0; i <= 9; ++i) used << i;
    for (int i = 29; i <= 74; ++i) used << i;
    for (int i = 86; i <= 137; ++i) used << i;
    for (int i = 140; i <= 145; ++i) used << i;
    for (int i = 146; i <= 160; ++i) used << i;
    for (int i = 161; i <= 166; ++i) used << i;
    for (int i = 167; i <= 177; ++i) used << i;
    for (int i = 178; i <= 184; ++i) used << i;
    for (int i = 185; i <= 198; ++i) used << i;
    for (int i = 199; i <= 229; ++i) used << i;
    for (int i = 230; i <= 241; ++i) used << i;
    // Entries used as menu captions, each of which must carry exactly one access key.
    const QList<int> menuCaptions = {1, 3, 4, 5, 6, 8, 9, 17, 31, 32, 40, 41, 42, 43, 44, 52, 94, 99, 100, 101, 114, 126, 127, 133, 134, 135, 136, 154, 155, 156, 160, 185, 199, 227, 228, 230, 231, 232, 237};
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = dir.read("/Files/Lang/" + file);
        // Each file must have at least 109 CRLF line ends, so a file with LF-only ends fails here.
        EXPECT_GE(bytes.count("\r\n"), 109);
        UiText t;
        ASSERT_TRUE(t.readLanguageFile(dir.path("/Files/Lang/" + file)));
        for (int i : used) EXPECT_FALSE(t[i].trimmed().isEmpty()) << "entry " << i;
        // An && is a literal ampersand, not an access key, and adds two to count('&'). Subtracting
        // twice the && count leaves only the access-key markers. For example, "Save && &Print" has
        // three ampersands and one &&, which gives 3 - 2 = 1.
        for (int i : menuCaptions)
            EXPECT_EQ(t[i].count('&') - 2 * t[i].count("&&"), 1) << "entry " << i;
        // Entry 0 must contain no ampersand at all.
        EXPECT_FALSE(t[0].contains('&'));
    }
}

// Qt's own texts (here a message box's Cancel button) follow Tools > Language,
// there and back.
TEST(LanguageSwitch, QtsOwnDialogsSpeakTheChosenLanguage) {
    // The test is skipped, not failed, when the system lacks Qt's German translation file.
    if (!QFile::exists(QtTranslations::fileFor("de")))
        GTEST_SKIP() << "Qt's German translation " << QtTranslations::fileFor("de").toStdString()
                     << " is missing (Debian package qt6-translations-l10n)";
    Window w;
    // A new message box is built on each call so its Cancel text reflects the translator installed
    // at that moment. Ampersands are stripped so an access key does not affect the comparison.
    const auto cancelButton = [] {
        QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Ok | QMessageBox::Cancel);
        return stripAmpersands(box.button(QMessageBox::Cancel)->text());
    };
    EXPECT_EQ(cancelButton(), "Cancel");
    w.chooseLanguage("Deutsch.lng");
    EXPECT_EQ(cancelButton(), "Abbrechen");
    // The translator is also checked directly through the QPlatformTheme context, without a
    // message box.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    // Portuguese takes the Brazilian texts, the only Portuguese ones Qt has.
    const struct {
        const char *language, *cancel;
    } others[] = {{"Français.lng", "Annuler"}, {"Russian.lng", "Отмена"}, {"Portuguese.lng", "Cancelar"}};
    for (const auto& c : others) {
        w.chooseLanguage(QString::fromUtf8(c.language));
        EXPECT_EQ(cancelButton(), QString::fromUtf8(c.cancel)) << c.language;
    }
    // Going back to English must bring back the untranslated Qt text.
    w.chooseLanguage("English.lng");
    EXPECT_EQ(cancelButton(), "Cancel");
}

TEST(QtTranslations, LocaleOfEachLanguageFile) {
    const struct {
        const char *language, *locale;
    } cases[] = {{"Deutsch.lng", "de"}, {"français.lng", "fr"}, {"French.lng", "fr"},
                 {"Russian.lng", "ru"}, {"Brazilian.lng", "pt_BR"}, {"Czech.lng", "cs"},
                 {"English.lng", ""},   {"Klingon.lng", ""}};
    // English and unknown names give an empty locale, so no Qt translation is used. Lower-case and
    // accented French spellings both give fr, and Brazilian gives pt_BR.
    for (const auto& c : cases)
        EXPECT_EQ(QtTranslations::qtLocaleName(QString::fromUtf8(c.language)), c.locale) << c.language;
}
