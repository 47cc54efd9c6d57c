// The command post's side of the console: nothing at all while it is off (the default), and
// once switched on in the settings a panel in the status bar and a failure said once in red.

#ifdef ORVENNA_COMMAND_POST

#include "WindowsFixture.h"
#include "common/LogTexts.h"
#include "common/LoopbackPort.h"

#include "post/PostSettings.h"

#include <QLabel>
#include <QTest>

namespace {

class CommandPostWiring : public WindowsFixture {};

TEST_F(CommandPostWiring, OffByDefaultNothingIsMadeNorSaid) {
    StartUp();
    ASSERT_NE(windows->commandPost, nullptr);
    EXPECT_EQ(windows->commandPost->Publishing(), nullptr);
    EXPECT_EQ(windows->Form1->findChild<QLabel*>(QStringLiteral("CommandPostIndicator")), nullptr);
    EXPECT_TRUE(test::LogTexts(windows->log).filter(QStringLiteral("Командний пункт")).isEmpty());
    ASSERT_NE(windows->Form1->NCommandPost, nullptr);
    EXPECT_EQ(windows->Form1->NCommandPost->text(), QStringLiteral("&Командний пункт..."));
}

TEST_F(CommandPostWiring, SwitchedOnItShowsItsPanelAndSaysAFailureOnce) {
    post::PostSettings settings;
    settings.enabled = true;
    settings.broker = {QStringLiteral("127.0.0.1"), test::FreeLoopbackPort()};
    settings.consoleName = QStringLiteral("Пульт 7");
    post::SavePostSettings(settings);
    EXPECT_EQ(post::LoadPostSettings(), settings);

    StartUp();
    ASSERT_NE(windows->commandPost->Publishing(), nullptr);
    auto* panel = windows->Form1->findChild<QLabel*>(QStringLiteral("CommandPostIndicator"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->text(), QStringLiteral("КП: немає"));
    const QString said =
        QStringLiteral("Командний пункт: немає з'єднання з брокером 127.0.0.1:%1: ")
            .arg(settings.broker.port);
    // The first attempt and the retries after one and two seconds.
    QTest::qWait(3500);
    const QStringList lines = test::LogTexts(windows->log).filter(said);
    ASSERT_EQ(lines.size(), 1) << test::LogTexts(windows->log).join('\n').toStdString();
    for (const orv::LogLine& line : windows->log.Lines()) {
        if (line.text.startsWith(said)) {
            EXPECT_EQ(line.style.colour, orv::LogColour::Red);
        }
    }
}

} // namespace

#endif
