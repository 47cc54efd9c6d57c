// The telemetry plot fed by the status poll against the simulator: the figures the main window
// shows as text are the points the plot draws, a lost base is a lost tick, and the menu item and
// its key open the window.

#include "WindowsFixture.h"

#include "link/LinkWorker.h"

#include <QTest>

namespace {

using plot::Series;

class TelemetryPlotWiring : public SimulatedWindowsFixture {
protected:
    void SetUp() override {
        base = &simulator->AddBase(1);
        StartUpWithSimulator();
    }
    app::TForm1& form() { return *windows->Form1; }
    // The connected base polled tick by tick, without the timer.
    void ConnectTheBase() {
        form().SBStatusBase->click();
        orv::WaitForJobs();
        ASSERT_TRUE(windows->console.base.Connected());
        form().TimerReadStatus->stop();
    }
    // The number at the start of an edit's text ("-71 dBm", "97 %").
    static double Figure(const QLineEdit* edit) {
        return edit->text().section(QLatin1Char(' '), 0, 0).toDouble();
    }
    double Last(Series series) const {
        const QList<QPointF> points = windows->TelemetryPlot->Shown(series);
        return points.isEmpty() ? -1000 : points.last().y();
    }

    sim::BaseStation* base = nullptr;
};

TEST_F(TelemetryPlotWiring, PlotsWhatThePollReadsFromTheBase) {
    ConnectTheBase();
    base->SetStateWord("MST_ON");
    base->SetPacketCounts(60, 85);
    base->SetSignalCodes(120, 90);
    base->SetBaseTelemetry(123, 41);
    base->SetSubscriberTelemetry(118, 37);
    windows->statusPoll->Tick();
    orv::WaitForJobs();
    base->SetSignalCodes(100, 80);
    base->SetBaseTelemetry(125, 42);
    windows->statusPoll->Tick();
    orv::WaitForJobs();

    // Ctrl+G opens the window, which shows the ticks before it was opened.
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    QTest::keyClick(&form(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_NE(windows->TelemetryPlot, nullptr);
    ASSERT_TRUE(windows->TelemetryPlot->isVisible());
    const plot::TelemetryPlot& plot = *windows->TelemetryPlot;
    for (Series s : {Series::BaseLevel, Series::SubscriberLevel, Series::ReceivedQuality,
                     Series::TransmittedQuality, Series::BaseVoltage, Series::SubscriberVoltage,
                     Series::BaseTemperature, Series::SubscriberTemperature})
        EXPECT_EQ(plot.Shown(s).size(), 2) << static_cast<int>(s);
    EXPECT_EQ(Last(Series::BaseLevel), Figure(form().Edit5));
    EXPECT_EQ(Last(Series::SubscriberLevel), Figure(form().Edit7));
    EXPECT_EQ(Last(Series::ReceivedQuality), Figure(form().Edit6));
    EXPECT_EQ(Last(Series::TransmittedQuality), Figure(form().Edit4));
    EXPECT_NE(plot.Shown(Series::BaseLevel)[0].y(), Last(Series::BaseLevel));
    EXPECT_DOUBLE_EQ(Last(Series::BaseVoltage), 12.5);
    EXPECT_DOUBLE_EQ(Last(Series::SubscriberVoltage), 11.8);
    EXPECT_EQ(Last(Series::BaseTemperature), 42);
    EXPECT_EQ(Last(Series::SubscriberTemperature), 37);
    EXPECT_TRUE(plot.LostShown(0).isEmpty());

    // With the link off only the base's own telemetry is read.
    base->SetStateWord("MST_OFF");
    windows->statusPoll->Tick();
    orv::WaitForJobs();
    EXPECT_EQ(plot.Shown(Series::BaseVoltage).size(), 3) << "drawn at once while open";
    EXPECT_EQ(plot.Shown(Series::BaseLevel).size(), 2);
    EXPECT_EQ(plot.Shown(Series::SubscriberVoltage).size(), 2);

    // The base falls silent: the tick is lost, marked, and the poll's figures stop.
    base->SetSilent(true);
    windows->statusPoll->Tick();
    orv::WaitForJobs();
    ASSERT_FALSE(windows->console.base.Connected());
    ASSERT_EQ(plot.LostShown(2).size(), 1);
    EXPECT_EQ(plot.LostShown(2)[0].x(), static_cast<double>(windows->telemetry.LatestMs()));
    EXPECT_EQ(plot.Shown(Series::BaseVoltage).size(), 3);
    windows->statusPoll->Tick();
    orv::WaitForJobs();
    EXPECT_EQ(plot.LostShown(2).size(), 1) << "a tick without the base polls nothing";
}

// The link off between two periods with it on: what only the link brings (levels, streams, the
// subscriber's voltage and temperature) is drawn in two pieces, the base's own figures in one.
TEST_F(TelemetryPlotWiring, TheLinkOffBreaksTheLinesOfWhatItBrings) {
    ConnectTheBase();
    form().NTelemetryPlot->trigger();
    ASSERT_NE(windows->TelemetryPlot, nullptr);
    for (const char* state : {"MST_ON", "MST_ON", "MST_OFF", "MST_OFF", "MST_OFF", "MST_ON"}) {
        base->SetStateWord(state);
        windows->statusPoll->Tick();
        orv::WaitForJobs();
    }
    const plot::TelemetryPlot& plot = *windows->TelemetryPlot;
    for (Series s :
         {Series::BaseLevel, Series::SubscriberLevel, Series::ReceivedQuality,
          Series::TransmittedQuality, Series::SubscriberVoltage, Series::SubscriberTemperature}) {
        SCOPED_TRACE(static_cast<int>(s));
        const QList<QList<QPointF>> segments = plot.ShownSegments(s);
        ASSERT_EQ(segments.size(), 2);
        EXPECT_EQ(segments[0].size(), 2);
        EXPECT_EQ(segments[1].size(), 1);
    }
    for (Series s : {Series::BaseVoltage, Series::BaseTemperature})
        EXPECT_EQ(plot.ShownSegments(s).size(), 1) << static_cast<int>(s);
    EXPECT_TRUE(plot.LostShown(0).isEmpty()) << "the link off is no error";
}

TEST_F(TelemetryPlotWiring, TelemetryThatIsNotANumberIsALostTick) {
    ConnectTheBase();
    base->SetReplyOverride("GET_TELEMETRY_BASE", "MST Vpow:1x0; Temper:030\r\n");
    windows->statusPoll->Tick();
    orv::WaitForJobs();
    QCoreApplication::processEvents(); // the error report
    ASSERT_TRUE(windows->console.base.Connected());
    form().NTelemetryPlot->trigger();
    ASSERT_NE(windows->TelemetryPlot, nullptr);
    EXPECT_EQ(windows->TelemetryPlot->LostShown(0).size(), 1);
    EXPECT_TRUE(windows->TelemetryPlot->Shown(Series::BaseVoltage).isEmpty());
}

TEST_F(TelemetryPlotWiring, TheWindowIsMadeOnlyWhenOpened) {
    EXPECT_EQ(windows->TelemetryPlot, nullptr);
    form().NTelemetryPlot->trigger();
    plot::TelemetryPlot* first = windows->TelemetryPlot.get();
    ASSERT_NE(first, nullptr);
    first->close();
    EXPECT_FALSE(first->isVisible());
    form().NTelemetryPlot->trigger();
    EXPECT_EQ(windows->TelemetryPlot.get(), first) << "closing only hides it";
    EXPECT_TRUE(first->isVisible());
}

} // namespace
