// The command post's dialog: it gives back the settings it was opened with, follows TLS with
// the usual port, and leaves the broker's fields alone while publishing is off.

#ifdef ORVENNA_COMMAND_POST

#include "app/CommandPostDialog.h"

#include "console/ConsoleSettings.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Port 18830 is neither 1883 nor 8883, so with TLS on, a dialog that put the usual port in while
// loading these settings would fail the comparison below.
post::PostSettings Chosen() {
    post::PostSettings settings;
    settings.enabled = true;
    settings.broker = {QStringLiteral("post.example"), 18830};
    settings.tls = true;
    settings.caFile = QStringLiteral("/etc/post/ca.pem");
    settings.certFile = QStringLiteral("/etc/post/console.pem");
    settings.keyFile = QStringLiteral("/etc/post/console.key");
    settings.user = QStringLiteral("operator1");
    settings.consoleName = QStringLiteral("Пульт 3");
    return settings;
}

TEST(CommandPostDialog, GivesBackWhatItWasOpenedWithAndTheSettingsKeepIt) {
    const app::CommandPostDialog dialog(Chosen());
    EXPECT_EQ(dialog.Settings(), Chosen());
    EXPECT_FALSE(dialog.PasswordTyped());
    // The second half goes through the stored settings: a value lost in saving or in loading makes
    // the comparison with a fresh Chosen() fail.
    post::SavePostSettings(dialog.Settings());
    EXPECT_EQ(post::LoadPostSettings(), Chosen());
}

TEST(CommandPostDialog, ThePasswordTypedGoesNowhereNearTheSettingsFile) {
    app::CommandPostDialog dialog(Chosen());
    // The field is found by its object name, so renaming it in the dialog gives null here and ends
    // the test before the pointer is used.
    auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("PostPassword"));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // Key events go through the field as typing does; setText would not emit textEdited.
    QTest::keyClicks(password, QStringLiteral("s3cret-Word"));
    EXPECT_TRUE(dialog.PasswordTyped());
    EXPECT_EQ(dialog.Password(), QStringLiteral("s3cret-Word"));
    post::SavePostSettings(dialog.Settings());
    const QString path = orv::ConsoleSettings().fileName();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    // The raw bytes are searched, so the password would be found under any key. Finding the user
    // name first shows that the save reached this file; without that, an empty file would pass
    // too.
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("operator1"));
    EXPECT_FALSE(text.contains("s3cret-Word"));
}

TEST(CommandPostDialog, TlsFollowsWithTheUsualPortAndOffLeavesTheFieldsAlone) {
    post::PostSettings plain;
    plain.broker = {QStringLiteral("localhost"), 1883};
    app::CommandPostDialog dialog(plain);
    auto* enabled = dialog.findChild<QCheckBox*>(QStringLiteral("PostEnabled"));
    auto* tls = dialog.findChild<QCheckBox*>(QStringLiteral("PostTls"));
    auto* host = dialog.findChild<QLineEdit*>(QStringLiteral("PostHost"));
    auto* ca = dialog.findChild<QLineEdit*>(QStringLiteral("PostCa"));
    ASSERT_TRUE(enabled && tls && host && ca);
    // The CA field needs both switches: publishing alone enables the host but leaves the CA field
    // disabled until TLS is checked.
    EXPECT_FALSE(host->isEnabled());
    enabled->setChecked(true);
    EXPECT_TRUE(host->isEnabled());
    EXPECT_FALSE(ca->isEnabled());
    tls->setChecked(true);
    EXPECT_TRUE(ca->isEnabled());
    // The port starts at 1883, the usual one without TLS, becomes 8883 when TLS is checked and
    // returns to 1883 when it is cleared.
    EXPECT_EQ(dialog.Settings().broker.port, 8883);
    tls->setChecked(false);
    EXPECT_EQ(dialog.Settings().broker.port, 1883);
}

} // namespace

#endif
