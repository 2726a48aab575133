// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Session.h"

namespace vsm {

// A name of only spaces counts as none.
void Session::chooseLanguageIfBlank(const QLocale& locale) {
    if (settings.languageName.trimmed().isEmpty())
        settings.languageName = languageFromLocale(locale, folder.langFolder());
}

bool Session::readLanguageFile() {
    return readLanguageWithFallback(uiText, folder.langFolder(), settings.languageName);
}

void Session::saveCatalogue(int modelIndex, int windowState) const {
    settings.write(folder.settingsFile(), modelIndex, windowState);
    catalogue.save(folder.catalogueFile());
}

// Slots 1 to 3 get a blank picture and an empty path, which the template fill treats as free, so
// the next refresh can put the model's templates back. The title settings return to their defaults
// and both title switches are set to 1, the value read as on.
void Session::startNewComposition() {
    for (int n = 1; n <= 3; ++n) {
        pictureSlots.put(n, blankPicture(), QString());
        pictureSlots[n].mode = FitMode::Stretch;
    }
    titles = TitleSettings{};
    model.coverTitleOn = 1;
    model.spineTitleOn = 1;
    outlineOn = false;
}

bool Session::keepOutputOptions(const OutputOptions& chosen) {
    if (chosen == output) return true;
    output = chosen;
    return chosen.write(outputOptionsFile());
}

}  // namespace vsm
