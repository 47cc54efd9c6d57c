/*
 * Checks the small widgets and the font loading that the windows share. Pictures are loaded from a
 * root folder into one object, which the picture buttons then draw from, so loading comes before
 * any button is made. The status bar is examined through its child labels, found by name. The font
 * tests change state global to the process, the loaded fonts and the substitution table, and skip
 * themselves where the font files are not installed.
 */
#include "ui/Fonts.h"

#include "common/TempDir.h"

#include "ui/LedPictures.h"
#include "ui/PictureButton.h"
#include "ui/SpeedButton.h"
#include "ui/StatusPanels.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

QString RepositoryRoot() {
    // The path is fixed by a macro at build time, so the tests do not depend on the working
    // directory.
    return QStringLiteral(ORVENNA_SOURCE_DIR);
}

TEST(LedPictures, AllFivePicturesLoadFromTheShippedFolder) {
    ui::LedPictures pictures;
    ASSERT_NO_THROW(pictures.Load(RepositoryRoot()));
    for (auto picture : {ui::LedPicture::LedRed, ui::LedPicture::LedGreen, ui::LedPicture::LedGray,
                         ui::LedPicture::LedBlue, ui::LedPicture::LedYellow}) {
        EXPECT_TRUE(pictures.IsLoaded(picture)) << ui::LedPictureName(picture).toStdString();
        EXPECT_FALSE(pictures.Icon(picture).isNull());
    }
}

TEST(LedPictures, AMissingFileIsNamedInTheError) {
    ::test::TempDir folder;
    // `Load` takes the root folder and looks in its `ICO` subfolder, so the copy needs the same
    // layout.
    ASSERT_TRUE(QDir(folder.QPath()).mkdir("ICO"));
    // Only the red picture is present. Loading gets past it and stops at the green one, which the
    // error must name, and the red one stays loaded.
    QFile::copy(RepositoryRoot() + "/ICO/Led_Red1.bmp", folder.QPath() + "/ICO/Led_Red1.bmp");
    ui::LedPictures pictures;
    try {
        pictures.Load(folder.QPath());
        // `FAIL` returns from the test, so the checks after the `catch` run only when the error
        // was thrown.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString(error.what()),
                  "Не вдалося завантажити зображення ICO/Led_Green1.bmp з теки " +
                      QDir(folder.QPath()).absolutePath());
    }
    EXPECT_TRUE(pictures.IsLoaded(ui::LedPicture::LedRed));
    EXPECT_FALSE(pictures.IsLoaded(ui::LedPicture::LedGreen));
}

TEST(PictureButton, ShowsItsPictureAndNeverTakesTheFocus) {
    ui::LedPictures pictures;
    pictures.Load(RepositoryRoot());
    // The second argument decides whether the button latches: `true` makes it checkable, `false`
    // leaves a plain indicator.
    ui::PictureButton latching(pictures, true, ui::LedPicture::LedRed);
    ui::PictureButton indicator(pictures, false, ui::LedPicture::LedGray);
    EXPECT_TRUE(latching.isCheckable());
    EXPECT_FALSE(indicator.isCheckable());
    // A button without focus can be clicked while an edit keeps its focus, so the click does not
    // make the edit report leaving.
    EXPECT_EQ(latching.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(latching.Picture(), ui::LedPicture::LedRed);
    latching.SetPicture(ui::LedPicture::LedGreen);
    EXPECT_EQ(latching.Picture(), ui::LedPicture::LedGreen);
    EXPECT_EQ(ui::LedPictureName(latching.Picture()), "LedGreen");
    EXPECT_FALSE(latching.icon().isNull());
    EXPECT_EQ(ui::SpeedButton("RF On").focusPolicy(), Qt::NoFocus);
}

TEST(StatusPanels, PanelsHaveTheirWidthsTheLastFillsTheBarAndBadIndicesAreIgnored) {
    ui::StatusPanels bar("StatusBar1", {180, 300, 200, 50});
    ASSERT_EQ(bar.PanelCount(), 4);
    const int widths[] = {180, 300, 200, 50};
    for (int i = 0; i < 4; ++i) {
        // Each panel is a label named after the bar, a dot and its index counted from 0.
        auto* panel = bar.findChild<QLabel*>("StatusBar1." + QString::number(i));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->minimumWidth(), widths[i]);
        // The last panel has only a minimum width checked, as it may grow beyond its 50.
        if (i < 3) {
            EXPECT_EQ(panel->maximumWidth(), widths[i]);
        }
    }
    bar.resize(1000, 20);
    bar.show();
    // The first three panels take 180 + 300 + 200 = 680 of the 1000 pixels, leaving 320. Asking
    // for more than 250 allows for margins and spacing.
    EXPECT_GT(bar.findChild<QLabel*>("StatusBar1.3")->width(), 250) << "the last panel stretches";
    bar.SetPanelText(2, "12.1 В");
    // Valid indices are 0 to 3, so 4 is the first one past the end. Writing there is ignored and
    // reading gives an empty text.
    bar.SetPanelText(4, "nowhere");
    bar.SetPanelText(-1, "nowhere");
    EXPECT_EQ(bar.PanelText(2), "12.1 В");
    EXPECT_EQ(bar.PanelText(4), "");
}

} // namespace

namespace {

TEST(Fonts, TahomaIsLoadedWhenItsFilesExistAndMissingFilesAreSkipped) {
    EXPECT_EQ(ui::LoadTahoma({"/nonexistent/tahoma.ttf"}), 0);
    const QStringList files = ui::TahomaFiles();
    if (!QFile::exists(files[0]))
        GTEST_SKIP() << "fonts-wine is not installed";
    EXPECT_EQ(ui::LoadTahoma(files), 1);
    EXPECT_TRUE(QFontDatabase::families().contains("Tahoma"));
    // `QFontInfo` tells which family is really used, while `QFont` would only repeat the one asked
    // for.
    EXPECT_EQ(QFontInfo(QFont("Tahoma", 8)).family(), "Tahoma")
        << "the windows' font resolves to it";
}

// The families that draw the text in the font, in alphabetical order.
QStringList DrawnIn(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    // A text layout has no glyphs until a line has been created between these two calls.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    // A glyph run has a single font, so text that needs a fallback comes back as several runs.
    // Families are not made unique: one used in two separate runs would be listed twice.
    for (const QGlyphRun& run : layout.glyphRuns())
        families << run.rawFont().familyName();
    families.sort();
    return families;
}

TEST(Fonts, TheFallbackFontDrawsWhatTheWindowsFontLacks) {
    const QStringList tahoma = ui::TahomaFiles();
    if (!QFile::exists(tahoma[0]))
        GTEST_SKIP() << "fonts-wine is not installed";
    ASSERT_EQ(ui::LoadTahoma(tahoma), 1);
    // Wine's Tahoma has "№" but no arrows. The system's own fallback would pick DejaVu Sans
    // here; a serif face as the fallback shows that the one given is taken first.
    EXPECT_TRUE(ui::LoadFallbackFont({"/nonexistent/a.ttf"}, {"Tahoma"}).isEmpty());
    EXPECT_TRUE(QFont::substitutes("Tahoma").isEmpty()) << "nothing loaded, nothing substituted";
    const QString serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    ASSERT_TRUE(QFile::exists(serif)) << "fonts-dejavu-core";
    // The missing path is skipped and the first file that loads gives the returned family, which
    // becomes the substitute for Tahoma.
    EXPECT_EQ(ui::LoadFallbackFont({"/nonexistent/a.ttf", serif}, {"Tahoma"}), "DejaVu Serif");
    EXPECT_EQ(DrawnIn(QFont("Tahoma", 8), "Абонент № ↔"), (QStringList{"DejaVu Serif", "Tahoma"}))
        << "what Tahoma has in Tahoma, only the arrow in the fallback";
    // Substitutions hold for the whole process, so leaving this one would change how later tests
    // draw Tahoma.
    QFont::removeSubstitutions("Tahoma");
}

} // namespace
