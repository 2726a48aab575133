// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ProjectFile.h"

#include "common/Rounding.h"
#include "common/TextFile.h"
#include "picture/PictureLoader.h"

#include <QCoreApplication>
#include <QLocale>

#include <array>
#include <cmath>

namespace vsm::ProjectFile {

namespace {

constexpr int kNoModel = -1;

QString tr(const char* text) { return QCoreApplication::translate("ProjectFile", text); }

QString fontSizeText(float size) {
    // Shortest form of up to seven significant digits, always with a point.
    return QString::number(double(size), 'g', 7).replace(QLatin1Char(','), QLatin1Char('.'));
}

// The back text's size: the shortest form that reads back as the same number.
QString exactSizeText(double size) {
    return QString::number(size, 'g', QLocale::FloatingPointShortest)
        .replace(QLatin1Char(','), QLatin1Char('.'));
}

constexpr int kQuotedLength = 80;

// A line of a damaged file as a message can quote it: at most 80 characters, its
// middle left out when longer, so the end of a path still shows, and what a
// message box cannot show (control characters, broken surrogates, unassigned
// code points) replaced by U+FFFD.
bool showable(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
        case QChar::Other_PrivateUse:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            return true;
    }
}

QString quoted(const QString& line) {
    QList<uint> text = line.toUcs4();  // characters, not UTF-16 halves
    if (text.size() > kQuotedLength) {
        const qsizetype head = kQuotedLength / 2 - 1;
        text = text.first(head) + QList<uint>{0x2026} + text.last(kQuotedLength - head - 1);
    }
    for (uint& c : text)
        if (!showable(c)) c = QChar::ReplacementCharacter;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(text.constData()), text.size());
}

// Reads the file's lines one at a time and says what went wrong where.
class LineReader {
public:
    explicit LineReader(QStringList lines) : lines_(std::move(lines)) {}

    std::optional<QString> whole(QString* error) {
        if (next_ >= lines_.size()) {
            *error = tr("The project file ends after line %1; it needs %2 lines.")
                         .arg(next_).arg(kLines);
            return std::nullopt;
        }
        return lines_[next_++];
    }

    template <typename T>
    std::optional<T> number(QString* error) {
        const auto line = whole(error);
        if (!line) return std::nullopt;
        bool ok = false;
        const double value = line->trimmed().toDouble(&ok);
        const auto n = ok ? toIntegerHalfEven<T>(value) : std::nullopt;
        if (!n)
            *error = tr("Line %1 of the project file is not a valid number: \"%2\".")
                         .arg(next_).arg(quoted(*line));
        return n;
    }

private:
    QStringList lines_;
    int next_ = 0;
};

bool restorePictures(Composition& s, LineReader& in, const PictureSource& pictures,
                     QString* error, QStringList* damaged) {
    for (int number = 1; number <= 3; ++number) {
        const auto path = in.whole(error);
        if (!path) return false;
        if (path->trimmed().isEmpty()) {
            s.pictureSlots.put(number, blankPicture(), *path);
            continue;
        }
        const auto picture = pictures(*path);
        if (!picture) {
            *error = tr("The picture \"%1\" is missing or is not a picture Vessomar can read.")
                         .arg(quoted(*path));
            return false;
        }
        if (picture->damaged) damaged->append(*path);
        s.pictureSlots.put(number, picture->composed(), *path);
    }
    return true;
}

bool restoreTitles(Composition& s, LineReader& in, QString* error) {
    const auto outline = in.number<std::int16_t>(error);
    if (!outline) return false;
    s.outlineOn = *outline == 1;
    const auto cover = in.whole(error);
    if (!cover) return false;
    s.titles.coverTitleText = *cover;
    const auto spine = in.whole(error);
    if (!spine) return false;
    s.titles.spineTitleText = *spine;
    const auto font = in.whole(error);
    if (!font) return false;
    s.titles.fontName = *font;
    const auto size = in.number<std::int16_t>(error);
    if (!size) return false;
    s.titles.fontSize = *size;
    for (bool* style : {&s.titles.bold, &s.titles.italic, &s.titles.underline}) {
        const auto flag = in.number<std::int32_t>(error);
        if (!flag) return false;
        *style = *flag == 1;
    }
    const auto colour = in.number<std::int32_t>(error);
    if (!colour) return false;
    s.titles.colour = static_cast<StoredColour>(*colour);
    return true;
}

bool restoreSwitches(Composition& s, LineReader& in, QString* error) {
    const auto cover = in.number<std::int16_t>(error);
    if (!cover) return false;
    s.coverTitleOn = *cover;
    const auto spine = in.number<std::int16_t>(error);
    if (!spine) return false;
    s.spineTitleOn = *spine;
    return true;
}

// A back text's lines as stored: one file line each, without carriage returns,
// so that no character typed can shift the lines after it.
QStringList storedTextLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) line.remove(QLatin1Char('\r'));
    return lines;
}

QStringList backTextLines(const BackText& t) {
    // No back text, written before framing lines, holds no line at all.
    const QStringList text = t.text.isEmpty() ? QStringList{} : storedTextLines(t.text);
    return QStringList{t.fontName,
                       exactSizeText(t.pointSize),
                       numberItem(t.bold ? 1 : 0),
                       numberItem(t.italic ? 1 : 0),
                       numberItem(static_cast<std::int32_t>(t.colour)),
                       numberItem(static_cast<int>(t.alignment)),
                       numberItem(t.columns),
                       numberItem(t.shrinkToFit ? 1 : 0),
                       numberItem(t.totalTime ? 1 : 0),
                       numberItem(text.size())} +
           text;
}

// A stored number within [low, high], or nothing.
std::optional<int> storedNumber(const QString& line, int low, int high) {
    bool ok = false;
    const qint64 n = line.trimmed().toLongLong(&ok);
    if (!ok || n < low || n > high) return std::nullopt;
    return int(n);
}

// Where the back text's lines start and end after line 18; none when the block
// is missing or damaged.
struct BackTextBlock {
    int textStart = 0;
    int end = 0;
};

std::optional<BackTextBlock> backTextBlock(const QStringList& f) {
    const int textStart = kLinesWithModes + kBackTextStyleLines + 1;
    if (f.size() < textStart) return std::nullopt;
    const auto count = storedNumber(f[textStart - 1], 0, int(f.size()) - textStart);
    if (!count) return std::nullopt;
    return BackTextBlock{textStart, textStart + *count};
}

// The back text after line 18; none when the block is missing or damaged, as an
// older file has none.
BackText restoredBackText(const QStringList& f) {
    const int first = kLinesWithModes;
    const auto block = backTextBlock(f);
    if (!block) return {};
    bool sizeOk = false;
    const double size = f[first + 1].trimmed().toDouble(&sizeOk);
    const auto bold = storedNumber(f[first + 2], 0, 1), italic = storedNumber(f[first + 3], 0, 1);
    const auto colour = storedNumber(f[first + 4], 0, 0xFFFFFF);
    const auto alignment = storedNumber(f[first + 5], 0, 2);
    const auto columns = storedNumber(f[first + 6], 0, BackText::kMostColumns);
    const auto shrink = storedNumber(f[first + 7], 0, 1), total = storedNumber(f[first + 8], 0, 1);
    if (!sizeOk || size <= 0 || size > 1000 || !bold || !italic || !colour || !alignment ||
        !columns || !shrink || !total)
        return {};
    BackText t;
    t.fontName = f[first];
    t.pointSize = size;
    t.bold = *bold == 1;
    t.italic = *italic == 1;
    t.colour = StoredColour(*colour);
    t.alignment = static_cast<TextAlignment>(*alignment);
    t.columns = *columns;
    t.shrinkToFit = *shrink == 1;
    t.totalTime = *total == 1;
    // A carriage return inside a line of a hand-made file is dropped, as writing does.
    const QStringList text = f.mid(block->textStart, block->end - block->textStart);
    t.text = storedTextLines(text.join(QLatin1Char('\n'))).join(QLatin1Char('\n'));
    // Blank lines are no back text, which is stored as none at all.
    return t.isEmpty() ? BackText{} : t;
}

bool anyFramed(const Composition& s) {
    for (int slot = 1; slot <= 3; ++slot)
        if (!s.pictureSlots[slot].framing.isPlain()) return true;
    return false;
}

// A slot's framing in one line: pan across, pan down, zoom, quarter turns.
QString framingLine(const Framing& f) {
    return QStringList{exactSizeText(f.pan.x()), exactSizeText(f.pan.y()), exactSizeText(f.zoom),
                       QString::number(f.turns)}
        .join(QLatin1Char(' '));
}

std::optional<Framing> storedFraming(const QString& line) {
    const QStringList items = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (items.size() != 4) return std::nullopt;
    double figures[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        figures[i] = items[i].toDouble(&ok);
        if (!ok || !std::isfinite(figures[i])) return std::nullopt;
    }
    const auto turns = storedNumber(items[3], 0, 3);
    Framing f{QPointF(figures[0], figures[1]), figures[2], turns.value_or(0)};
    if (!turns || clamped(f) != f) return std::nullopt;
    return f;
}

// The three framing lines after the back text block; all plain when any of them
// is missing or damaged.
std::array<Framing, 3> restoredFraming(const QStringList& f) {
    const auto block = backTextBlock(f);
    std::array<Framing, 3> framing{};
    if (!block || f.size() < block->end + 3) return framing;
    for (int slot = 0; slot < 3; ++slot) {
        const auto read = storedFraming(f[block->end + slot]);
        if (!read) return {};
        framing[size_t(slot)] = *read;
    }
    return framing;
}

void applyFraming(Composition& s, const std::array<Framing, 3>& framing) {
    for (int slot = 1; slot <= 3; ++slot) {
        const Framing& f = framing[size_t(slot - 1)];
        s.pictureSlots.turnTo(slot, f.turns);
        s.pictureSlots[slot].framing = f;
    }
}

bool anyFitted(const Composition& s) {
    for (int slot = 1; slot <= 3; ++slot)
        if (s.pictureSlots[slot].mode != FitMode::Stretch) return true;
    return false;
}

// Lines 16 to 18; a missing or unreadable one leaves its slot stretched.
void restoreFitModes(Composition& s, const QStringList& fileLines) {
    for (int slot = 1; slot <= 3; ++slot) {
        const int line = kLines + slot - 1;
        std::optional<FitMode> mode;
        if (line < fileLines.size()) {
            bool ok = false;
            const qint64 number = fileLines[line].trimmed().toLongLong(&ok);
            if (ok) mode = fitModeFromNumber(number);
        }
        s.pictureSlots[slot].mode = mode.value_or(FitMode::Stretch);
    }
}

}  // namespace

QString numberItem(qint64 value) {
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value) +
           QStringLiteral(" ");
}

QStringList lines(const Composition& s) {
    const TitleSettings& t = s.titles;
    QStringList result{s.pictureSlots[1].path,
            s.pictureSlots[2].path,
            s.pictureSlots[3].path,
            numberItem(s.outlineOn ? 1 : 0),
            t.coverTitleText,
            t.spineTitleText,
            t.fontName,
            fontSizeText(t.fontSize),
            numberItem(t.bold ? 1 : 0),
            numberItem(t.italic ? 1 : 0),
            numberItem(t.underline ? 1 : 0),
            numberItem(static_cast<std::int32_t>(t.colour)),
            numberItem(s.coverTitleOn),
            numberItem(s.spineTitleOn),
            numberItem(s.currentModel)};
    // Each block needs the ones before it, which are written even when unused.
    const bool framing = anyFramed(s);
    const bool backText = !s.backText.isEmpty() || framing;
    if (anyFitted(s) || backText)
        for (int slot = 1; slot <= 3; ++slot)
            result << numberItem(static_cast<int>(s.pictureSlots[slot].mode));
    if (backText) result << backTextLines(s.backText);
    if (framing)
        for (int slot = 1; slot <= 3; ++slot) result << framingLine(s.pictureSlots[slot].framing);
    return result;
}

bool WriteProject(const Composition& s, const QString& path, QString* error) {
    const QStringList content = lines(s);
    for (const QString& line : content) {
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) {
            *error = tr("A title or path holds a line break, which a project cannot store.");
            return false;
        }
    }
    if (TextFile::writeLines(path, content)) return true;
    *error = tr("Cannot write the project file \"%1\".").arg(path);
    return false;
}

ReadOutcome read(const QString& path, const Composition& from, int modelCount,
                 const QSize& picturesAtLeast) {
    const auto fileLines = TextFile::readLines(path);
    if (!fileLines) {
        ReadOutcome outcome;
        outcome.composition = from;
        outcome.error = tr("Cannot read the project file \"%1\".").arg(path);
        return outcome;
    }
    return readLines(*fileLines, from, modelCount, picturesAtLeast);
}

ReadOutcome readLines(const QStringList& fileLines, const Composition& from, int modelCount,
                      const QSize& picturesAtLeast) {
    PictureLimits limits;
    limits.atLeast = picturesAtLeast;
    return readLines(fileLines, from, modelCount,
                     [&limits](const QString& path) { return loadPicture(path, limits); });
}

QStringList picturePaths(const QStringList& fileLines) {
    QStringList paths = fileLines.mid(0, 3);
    for (QString& path : paths)
        if (path.trimmed().isEmpty()) path.clear();
    return paths;
}

ReadOutcome readLines(const QStringList& fileLines, const Composition& from, int modelCount,
                      const PictureSource& pictures) {
    ReadOutcome outcome;
    outcome.composition = from;
    Composition& s = outcome.composition;
    LineReader in(fileLines);
    if (!restorePictures(s, in, pictures, &outcome.error, &outcome.damagedPictures) ||
        !restoreTitles(s, in, &outcome.error) ||
        !restoreSwitches(s, in, &outcome.error))
        return outcome;
    const auto model = in.whole(&outcome.error);
    if (!model) return outcome;
    bool ok = false;
    const double value = model->trimmed().toDouble(&ok);
    const auto index = ok ? toIntegerHalfEven<std::int16_t>(value) : std::nullopt;
    // A composition saved with no model chosen stores -1, and opens with none.
    if (!index || *index < kNoModel || *index >= modelCount) {
        outcome.error = tr("The project names model \"%1\", which is not in the list of models.")
                            .arg(quoted(model->trimmed()));
        return outcome;
    }
    restoreFitModes(s, fileLines);
    s.backText = restoredBackText(fileLines);
    applyFraming(s, restoredFraming(fileLines));
    outcome.ok = true;
    s.currentModel = *index;
    return outcome;
}

}  // namespace vsm::ProjectFile
