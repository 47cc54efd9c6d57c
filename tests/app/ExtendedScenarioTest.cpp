// End-to-end: the extended parameters window driven through the console binary's scenario
// runner (tests/scenarios/NAME.scenario), in a working folder of its own (its action journal
// starts empty).

#include "ScenarioHarness.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace apptest {
namespace {

// Both tests play a script against a harness and then compare what was printed, in order, and what
// the action journal on disk holds. The working folder is set and the simulated devices are added
// before Run(); the journal, the folder and the devices' received commands are looked at after it
// returns. The two warnings are kept here as the exact lines the runner prints, prefix included.
const QString kFirstWarning = QStringLiteral(
    "message: Зміна цих параметрів може призвести до втрати працездатності радіолінії. Ви "
    "впевнені що хочете зайти до цього меню?");
const QString kSecondWarning = QStringLiteral("message: Ви впевнені?!!");

// Splits the journal at CRLF and each line at tabs, and keeps the third of three fields. A piece
// with another number of fields, such as the empty one after a final CRLF, is passed over. A
// journal that cannot be opened fails the test and gives an empty list.
QStringList JournalActions(const std::string& work) {
    QFile file(QString::fromStdString(work + "/Info/Info1.inf"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList actions;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 3)
            actions << fields[2];
    }
    return actions;
}

// Looks for the raw bytes in each file below the folder, hidden ones included, and stops at the
// first hit. Symbolic links are left out, so the search stays within the folder.
bool FolderHolds(const std::string& folder, const QByteArray& text) {
    QDirIterator files(QString::fromStdString(folder),
                       QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            return true;
    }
    return false;
}

TEST(ExtendedScenario, AnswersToTheWarningsDecideWhetherTheWindowOpens) {
    ScenarioHarness harness;
    const std::string work = harness.UseOwnWorkingFolder();
    const QStringList output = harness.Run(Script("ExtendedWindowWarnings"));
    EXPECT_EQ(harness.ExitCode(), 0) << harness.Errors().toStdString();
    // The video panel's button stays disabled until a base with firmware 4 is connected.
    EXPECT_EQ(output, QStringList({kFirstWarning, "TForm5.visible=false", kFirstWarning,
                                   kSecondWarning, "TForm5.visible=false", "TForm5.visible=false",
                                   kFirstWarning, kSecondWarning, "TForm5.visible=true"}));
    // Only the last try got past both warnings, so there is one entry: a refused try leaves no
    // trace in the journal.
    EXPECT_EQ(JournalActions(work), QStringList{"open menu"});
}

TEST(ExtendedScenario, DirectDevicesPasswordAndClose) {
    ScenarioHarness harness;
    const std::string work = harness.UseOwnWorkingFolder();
    harness.Sim().AddBase(1);
    harness.Sim().AddSubscriber(2).SetFirmwareText("007");
    // Set in kilohertz and shown in megahertz: 446500 becomes the 446.5 expected in Edit6.
    harness.Sim().AddDemodulator(3).SetFrequencyKhz("446500");
    const QStringList output = harness.Run(Script("ExtendedDirectDevicesPasswordAndClose"));
    ExpectRunPrinted(harness, output,
                     {"TForm5.Label22.text=Версія ПЗ - 007", "TForm5.Edit6.text=446.5",
                      "TForm5.MaskEdit1.text=******", "log: VL_PASW:******\\n",
                      "log: ATSP******,******_\\n",
                      "TForm5.MaskEdit1.text=", "log: Абонент відключений.",
                      "log: Демодулятор COFDM відключено.", "TForm5.visible=false"});
    EXPECT_FALSE(output.join('\n').contains(QStringLiteral("123456")));
    // The asterisks are for the screen and the log only. The base at 1 and the demodulator at 3
    // must still receive the real password, once each.
    EXPECT_EQ(ScenarioHarness::TimesSent(*harness.Sim().DeviceAt(1), "VL_PASW:123456"), 1);
    EXPECT_EQ(ScenarioHarness::TimesSent(*harness.Sim().DeviceAt(3), "ATSP123456,123456_"), 1);
    EXPECT_EQ(JournalActions(work), QStringList({"open menu", "push Password", "close menu"}));
    // This covers the journal and whatever else the run wrote; "push Password" records the act,
    // not the text.
    EXPECT_FALSE(FolderHolds(work, "123456"));
}

} // namespace
} // namespace apptest
