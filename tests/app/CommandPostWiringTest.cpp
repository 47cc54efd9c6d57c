// The command post's side of the console: nothing at all while it is off (the default), and
// once switched on in the settings a panel in the status bar and a failure said once in red.

#ifdef ORVENNA_COMMAND_POST

#include "WindowsFixture.h"

#include "post/PostSettings.h"

#include <QLabel>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback port nothing listens on.
int ClosedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(socket);
    return port;
}

QStringList LogTexts(const orv::ExchangeLog& log) {
    QStringList texts;
    for (const orv::LogLine& line : log.Lines())
        texts << line.text;
    return texts;
}

class CommandPostWiring : public WindowsFixture {};

TEST_F(CommandPostWiring, OffByDefaultNothingIsMadeNorSaid) {
    StartUp();
    ASSERT_NE(windows->commandPost, nullptr);
    EXPECT_EQ(windows->commandPost->Publishing(), nullptr);
    EXPECT_EQ(windows->Form1->findChild<QLabel*>(QStringLiteral("CommandPostIndicator")), nullptr);
    EXPECT_TRUE(LogTexts(windows->log).filter(QStringLiteral("Командний пункт")).isEmpty());
    ASSERT_NE(windows->Form1->NCommandPost, nullptr);
    EXPECT_EQ(windows->Form1->NCommandPost->text(), QStringLiteral("&Командний пункт..."));
}

TEST_F(CommandPostWiring, SwitchedOnItShowsItsPanelAndSaysAFailureOnce) {
    post::PostSettings settings;
    settings.enabled = true;
    settings.broker = {QStringLiteral("127.0.0.1"), ClosedPort()};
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
    const QStringList lines = LogTexts(windows->log).filter(said);
    ASSERT_EQ(lines.size(), 1) << LogTexts(windows->log).join('\n').toStdString();
    for (const orv::LogLine& line : windows->log.Lines()) {
        if (line.text.startsWith(said)) {
            EXPECT_EQ(line.style.colour, orv::LogColour::Red);
        }
    }
}

} // namespace

#endif
