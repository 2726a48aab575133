// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Workspace.h"

namespace vsm {

// A name of only spaces counts as none, and the language folder is passed along with the locale to
// make the choice.
void Workspace::chooseLanguageIfBlank(const QLocale& locale) {
    if (settings.languageName.trimmed().isEmpty())
        settings.languageName = languageFromLocale(locale, folder.langFolder());
}

bool Workspace::readLanguageFile() {
    return readLanguageWithFallback(uiText, folder.langFolder(), settings.languageName);
}

void Workspace::saveCatalogue(int modelIndex, int windowState) const {
    settings.write(folder.settingsFile(), modelIndex, windowState);
    catalogue.save(folder.catalogueFile());
}

// The chosen options are kept in memory before the write, so they stay in use even when writing
// Output.ini fails.
bool Workspace::keepOutputOptions(const OutputOptions& chosen) {
    if (chosen == output) return true;
    output = chosen;
    return chosen.write(outputOptionsFile());
}

}  // namespace vsm
