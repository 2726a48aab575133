// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures decoded behind the window: the window keeps answering, the latest
// choice for a slot wins, and nothing saves, prints or opens over a picture that
// is still decoding.
#include "picture/PendingPictures.h"
#include "project/ProjectFile.h"
#include "support/DropWindow.h"
#include "support/Pictures.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QTimer>

using namespace vsm;
using Window = test::DropWindow;

namespace {

// A photo large enough that decoding it takes the thread pool a while.
QString largePhoto(Window& w, const QString& name) {
    w.dir.write("/" + name, test::jpegBytes(test::noisyPicture(6000, 4000)));
    return w.dir.path("/" + name);
}

// A project file naming the three pictures, for model 14 (three zones).
QString projectNaming(Window& w, const QStringList& pictures) {
    Composition c = w.form.session();
    for (int slot = 1; slot <= 3; ++slot) c.pictureSlots.put(slot, blankPicture(), pictures[slot - 1]);
    c.currentModel = 14;
    QString error;
    const QString path = w.dir.path("/three.vsm");
    EXPECT_TRUE(ProjectFile::WriteProject(c, path, &error)) << error.toStdString();
    return path;
}

void dropOn(Window& w, int slot, const QString& file) {
    w.form.projectCommands().setDropTargetSlot(QString::number(slot));
    w.form.projectCommands().GotADrop(file);
}

}  // namespace

// The latest of several choices for one slot lands, by the event loop or when
// waited for, whichever finishes decoding first.
TEST(PendingPictures, TheLatestChoiceForASlotWins) {
    test::TempAppFolder dir;
    dir.write("/big.jpg", test::jpegBytes(test::noisyPicture(3000, 2000)));
    dir.write("/small.png", QByteArray());
    test::solidPicture(40, 30, Qt::red).save(dir.path("/small.png"));
    for (const bool byEventLoop : {true, false}) {
        SCOPED_TRACE(byEventLoop ? "event loop" : "waited for");
        PendingPictures pending;
        QStringList landed;
        const auto note = [&landed](const QString& name) {
            return [&landed, name](const DecodedPicture& p) { landed << name + (p ? "" : " failed"); };
        };
        pending.startSlot(1, dir.path("/small.png"), {}, note("first small"));
        pending.startSlot(1, dir.path("/big.jpg"), {}, note("big"));
        pending.startSlot(2, dir.path("/small.png"), {}, note("slot 2"));
        pending.startSlot(1, dir.path("/small.png"), {}, note("last small"));
        EXPECT_TRUE(pending.isLoading(1));
        EXPECT_FALSE(pending.isLoading(3));
        if (byEventLoop) {
            QElapsedTimer timer;
            timer.start();
            while (pending.anyPending() && timer.elapsed() < 30000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        } else {
            pending.waitForAll();
        }
        landed.sort();
        EXPECT_EQ(landed, QStringList({"last small", "slot 2"}));
        EXPECT_FALSE(pending.isLoading(1));
    }
}

// The window answers while a large photo decodes: the zone keeps its picture
// with the loading mark, the event loop's timer runs, then the photo lands.
TEST(PictureDecode, TheWindowAnswersWhileALargePhotoDecodes) {
    Window w;
    w.form.selectModel(0);
    const QString photo = largePhoto(w, "large.jpg");
    const QString before = w.slot(1).path;
    auto* zone = w.child<ZoneView>("Image1");
    dropOn(w, 1, photo);
    EXPECT_EQ(w.slot(1).path, before);
    EXPECT_EQ(zone->loadingMark(), w.form.session().uiText[TextId::PictureLoading]);
    EXPECT_FALSE(zone->loadingMark().isEmpty());
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1);
    ASSERT_TRUE(w.landPictures());
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(w.slot(1).path, photo);
    EXPECT_EQ(w.slot(1).picture.sourceSize(), QSize(6000, 4000));
    EXPECT_TRUE(zone->loadingMark().isEmpty());
    EXPECT_TRUE(w.fakes.prompts.shown.empty());
}

// A project's pictures all land together, with the file's model, and the project
// counts as saved.
TEST(PictureDecode, AProjectsPicturesAllLand) {
    Window w;
    const QStringList pictures = {w.picture("one.png", Qt::red, QSize(31, 20)),
                                  w.picture("two.png", Qt::green, QSize(32, 20)),
                                  w.picture("three.png", Qt::blue, QSize(33, 20))};
    const QString project = projectNaming(w, pictures);
    w.form.selectModel(0);
    w.form.projectCommands().OpenProject(project);
    for (const char* zone : {"Image1", "Image2", "Image3"})
        EXPECT_FALSE(w.child<ZoneView>(zone)->loadingMark().isEmpty()) << zone;
    ASSERT_TRUE(w.landPictures());
    EXPECT_EQ(w.form.currentModel(), 14);
    for (int slot = 1; slot <= 3; ++slot) {
        EXPECT_EQ(w.slot(slot).path, pictures[slot - 1]);
        EXPECT_EQ(w.slot(slot).picture.sourceSize(), QSize(30 + slot, 20));
    }
    EXPECT_EQ(w.form.projectCommands().projectPath(), project);
    EXPECT_FALSE(w.form.projectCommands().compositionChanged());
    EXPECT_TRUE(w.fakes.prompts.shown.empty());
}

// Failures are told when the picture lands, as before: a file that is no picture
// is refused and leaves the slot, a damaged one is shown and warned about.
TEST(PictureDecode, FailuresAreToldWhenThePictureLands) {
    Window w;
    w.form.selectModel(0);
    const QString before = w.slot(1).path;
    w.dir.write("/notes.jpg", "shopping list\n");
    dropOn(w, 1, w.dir.path("/notes.jpg"));
    EXPECT_TRUE(w.fakes.prompts.shown.empty());
    ASSERT_TRUE(w.landPictures());
    ASSERT_EQ(w.fakes.prompts.shown.size(), 1u);
    EXPECT_TRUE(w.fakes.prompts.shown[0].text.endsWith(w.dir.path("/notes.jpg")));
    EXPECT_EQ(w.slot(1).path, before);

    const QByteArray whole = test::jpegBytes(test::noisyPicture(300, 200));
    w.dir.write("/cut.jpg", whole.left(whole.size() * 8 / 10));
    dropOn(w, 1, w.dir.path("/cut.jpg"));
    EXPECT_EQ(w.fakes.prompts.shown.size(), 1u);
    ASSERT_TRUE(w.landPictures());
    ASSERT_EQ(w.fakes.prompts.shown.size(), 2u);
    EXPECT_EQ(w.fakes.prompts.shown[1].title, w.form.session().uiText[TextId::DamagedPictureTitle]);
    EXPECT_EQ(w.slot(1).path, w.dir.path("/cut.jpg"));
}

// What leaves, saves or prints the composition waits for the pictures still
// decoding and uses them whole; opening another project drops them.
TEST(PictureDecode, NothingUsesAPictureStillDecoding) {
    Window w;
    w.form.selectModel(0);
    const QString photo = largePhoto(w, "large.jpg");

    SCOPED_TRACE("printing");
    dropOn(w, 1, photo);
    w.fakes.fileDialogs.nextAnswer = {w.dir.path("/cover.pdf")};
    w.form.printCommands().exportPdf();
    EXPECT_FALSE(w.anyLoading());
    EXPECT_EQ(w.slot(1).path, photo);
    EXPECT_EQ(w.slot(1).picture.sourceSize(), QSize(6000, 4000));

    SCOPED_TRACE("closing");
    const QString other = w.picture("other.png", Qt::red);
    dropOn(w, 1, other);
    w.fakes.questions.saveAnswer = QuestionPrompts::SaveAnswer::Cancel;
    EXPECT_FALSE(w.form.close());
    // The question was about the composition with the dropped picture in it.
    EXPECT_EQ(w.fakes.questions.askedToSave.size(), 1u);
    EXPECT_EQ(w.slot(1).path, other);

    SCOPED_TRACE("opening another project");
    const QStringList pictures = {w.picture("one.png", Qt::red), QString(), QString()};
    const QString project = projectNaming(w, pictures);
    dropOn(w, 1, photo);
    w.form.projectCommands().OpenProject(project);
    ASSERT_TRUE(w.landPictures());
    QCoreApplication::processEvents();
    EXPECT_EQ(w.slot(1).path, pictures[0]);
    EXPECT_EQ(w.slot(1).picture.sourceSize(), QSize(30, 20));
}
