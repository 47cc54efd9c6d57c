// The extended window's applies send on their devices' link threads: a device that does not
// answer holds the window for none of the reply's time limit, and what an apply journals or
// drops follows once its commands have gone out.

#include "ExtendedFixture.h"

#include "link/LinkWorker.h"

#include <QElapsedTimer>

#include <functional>

namespace extest {
namespace {

using SilentDevice = ExtendedFixture;

struct ApplyCase {
    const char* name;
    int silentCom;                 // the device that never answers
    std::vector<std::string> sent; // what it received
    QStringList journal;           // written once the commands went out
    bool demodulatorKept;
};

TEST_F(SilentDevice, AnApplyReturnsAtOnceAndShowsItsOutcomeOnceItsCommandsWentOut) {
    sim->AddBase(1);
    sim->AddSubscriber(2);
    sim->AddDemodulator(3);
    Start();
    ConnectBase(1);
    console.base.SetRadioLinkOn(true);
    sim->DeviceAt(1)->ClearRequests();
    ConnectWithButton(*form->CBComUnit2, *form->SBConnectUnit2, 2);
    ConnectWithButton(*form->CBComUnit3, *form->SBConnectUnit3, 3);
    const std::function<void()> noPreparation = [] {};
    // The base's second command finds the line out of step and is not sent: only its
    // identification goes out, unanswered.
    const struct {
        ApplyCase expected;
        QAbstractButton* button;
        std::function<void()> prepare;
    } cases[] = {
        {{"base",
          1,
          {"SET_SKP:050", "GET_TYPE\n"},
          {"\tpush aplly base", "UART1:57600\tSKP:50"},
          true},
         form->SpeedButton1,
         [this] { form->LabEdSKP->setText(QStringLiteral("50")); }},
        {{"subscriber", 2, {"SET_US:576000"}, {"\tpush aplly abn", "UART1:57600"}, true},
         form->SpeedButton2,
         noPreparation},
        {{"demodulator", 3, {"ATSR445000,8000,0,0_"}, {}, false},
         form->SpeedButton3,
         noPreparation},
        {{"password", 3, {"ATSP123456,123456_"}, {"\tpush Password"}, false},
         form->SpeedButton5,
         [this] {
             ConnectWithButton(*form->CBComUnit3, *form->SBConnectUnit3, 3);
             form->MaskEdit1->setText(QStringLiteral("123456"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.name);
        sim->DeviceAt(c.expected.silentCom)->SetSilent(true);
        sim->DeviceAt(c.expected.silentCom)->ClearRequests();
        const QStringList journalBefore = NewJournalLines();
        c.prepare();
        QElapsedTimer clock;
        clock.start();
        c.button->click();
        EXPECT_LT(clock.elapsed(), 500) << "the reply's time limit is 1000 ms";
        EXPECT_TRUE(orv::JobsPending());
        EXPECT_EQ(NewJournalLines(), journalBefore) << "nothing is journalled before it went out";
        orv::WaitForJobs();
        EXPECT_GE(clock.elapsed(), 900);

        EXPECT_EQ(Received(c.expected.silentCom), c.expected.sent);
        QStringList journal = journalBefore;
        for (const QString& line : c.expected.journal)
            journal << (line.startsWith('\t') ? Header(line.toUtf8().constData()) : line);
        EXPECT_EQ(NewJournalLines(), journal);
        EXPECT_EQ(console.demodulator.Connected(), c.expected.demodulatorKept);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        sim->DeviceAt(c.expected.silentCom)->SetSilent(false);
    }
}

} // namespace
} // namespace extest
