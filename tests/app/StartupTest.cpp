/*
 * Builds the console's windows and checks what a start leaves behind: which windows exist and
 * which is shown, what the main window displays, which message boxes came up and what closing a
 * window does. Each test calls StartUp itself, because the folder passed to it decides whether the
 * pictures and lists are found. The tests then read the fixture's windows and boxes, so nothing in
 * them is valid before that call.
 */
#include "WindowsFixture.h"

#include "common/TempDir.h"

#include "ui/WidgetAttributes.h"

#include <ctime>

namespace {

using Startup = WindowsFixture;

TEST_F(Startup, SevenWindowsAreBuiltAndOnlyTheMainWindowIsShown) {
    StartUp();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    struct Expected {
        const char* name;
        const char* caption;
    };
    const Expected expected[] = {
        {"TForm1", "Orvenna_Desk"},
        {"TForm2", "Термінал"},
        {"TForm3", "Прив'язка абонента"},
        {"TForm4", "Відомості про додаток"},
        {"TForm5", "Додаткові параметри радіолінії"},
        {"TForm6", "График"},
        {"TForm7", "Формування таблиці робочих частот відеолінії"},
    };
    const std::vector<QWidget*> all = windows->All();
    // The loop indexes the table by window, so a different count has to stop the test here. The
    // table's order is that of All(), with the main window first.
    ASSERT_EQ(all.size(), std::size(expected));
    for (size_t i = 0; i < all.size(); ++i) {
        // Names the window in a failure message, which would otherwise show only the differing
        // values.
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(all[i]->objectName(), expected[i].name);
        EXPECT_EQ(all[i]->windowTitle(), QString(expected[i].caption));
        EXPECT_TRUE(all[i]->isWindow());
        EXPECT_EQ(all[i]->isVisible(), i == 0);
    }
}

TEST_F(Startup, FormCreateSetsPicturesCaptionStatusAndSeed) {
    // The seed is expected to be the time of the start in whole seconds. The second may change
    // during StartUp, so the clock is read on both sides: with 100 before and 101 after, both
    // values pass.
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    StartUp();
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    app::TForm1& form = *windows->Form1;
    EXPECT_EQ(form.SBStatusBase->Picture(), ui::LedPicture::LedRed);
    EXPECT_EQ(form.SB_Video_Status->Picture(), ui::LedPicture::LedRed);
    EXPECT_EQ(form.SBStatusPower->Picture(), ui::LedPicture::LedGray);
    EXPECT_EQ(form.SB_Video_Power->Picture(), ui::LedPicture::LedGray);
    EXPECT_FALSE(form.SBStatusBase->icon().isNull());
    EXPECT_EQ(form.SBCreateFreq->text(), "Сформувати\nтаблицю");
    EXPECT_EQ(form.StatusBar1->PanelText(0), "Базова станція не підключена");
    EXPECT_EQ(form.StatusBar1->PanelText(1), "Серійний номер -     Версія ПЗ - ");
    EXPECT_EQ(form.StatusBar1->PanelText(2), "");
    EXPECT_EQ(form.StatusBar1->PanelText(3), "");
    EXPECT_GE(windows->randomSeed, before);
    EXPECT_LE(windows->randomSeed, after);
    const orv::Console& console = windows->console;
    EXPECT_FALSE(console.base.Connected() || console.subscriber.Connected() ||
                 console.demodulator.Connected() || console.base.RadioLinkOn());
}

TEST_F(Startup, WithoutPicturesTheErrorIsReportedAndTheRestOfFormCreateIsSkipped) {
    ::test::TempDir emptyFolder;
    // The folder holds neither ICO nor Data, so the pictures and both lists are missing at once.
    StartUp(emptyFolder.QPath());
    // The pictures' error, then the editor's two lists that are missing as well, each in the
    // console's language and naming the folder where it was looked for.
    const QString folder = QDir(emptyFolder.QPath()).absolutePath();
    // The whole list is compared, so an additional box or another order fails as well.
    EXPECT_EQ(boxes,
              QStringList({
                  "error: Не вдалося завантажити зображення ICO/Led_Red1.bmp з теки " + folder,
                  "message: Не вдалося прочитати файл Data/FreqList.txt: файлу немає в "
                  "робочій теці " +
                      folder,
                  "message: Не вдалося прочитати файл Data/FreqTabuList.txt: файлу немає в "
                  "робочій теці " +
                      folder,
              }));
    ASSERT_EQ(boxes.size(), 3);

    app::TForm1& form = *windows->Form1;
    EXPECT_TRUE(form.isVisible());
    for (int panel = 0; panel < 4; ++panel)
        EXPECT_EQ(form.StatusBar1->PanelText(panel), "") << panel;
    // The designed caption, which FormCreate replaces in a normal start; the empty panels above
    // and the seed of 0 below likewise show that its later steps did not run.
    EXPECT_EQ(form.SBCreateFreq->text(), "Сформировать");
    EXPECT_EQ(form.SBStatusBase->Picture(), ui::LedPicture::LedRed); // as designed
    // Picture() tells which lamp is chosen, icon() whether an image was loaded for it; here the
    // first is set without the second.
    EXPECT_TRUE(form.SBStatusBase->icon().isNull());
    EXPECT_EQ(windows->randomSeed, 0u);
    // The console still works: the menu opens the About window.
    form.N6->trigger();
    EXPECT_TRUE(windows->Form4->isVisible());
}

TEST_F(Startup, ClosingTheMainWindowEndsTheProgramAndOtherWindowsOnlyHide) {
    StartUp();
    int closed = 0;
    // Only the main window's signal is counted, so closing the About window must leave the count
    // at 0 and the final 1 comes from Form1 alone.
    QObject::connect(windows->Form1.get(), &app::TForm1::Closed, [&] { ++closed; });
    windows->Form1->N6->trigger();
    EXPECT_TRUE(windows->Form4->close());
    // The window object has to survive its closing, as the same pointer is used again below.
    EXPECT_FALSE(windows->Form4->isVisible());
    windows->Form1->N6->trigger();
    EXPECT_TRUE(windows->Form4->isVisible()); // the same window, shown again
    windows->Form1->close();
    EXPECT_EQ(closed, 1);
}

} // namespace
