// Programming the simulated base station: the packets on the wire, the read-back and its
// verification, replies that are missing or short, and the two hidden service read-backs.

#include "ChannelPanel.h"

#include "console/LoggedExchanges.h"
#include "protocol/TablePackets.h"

#include <algorithm>

namespace {

const QString kVerified = "Канали записано вірно.";
const QString kMismatch = "message: Канали запрограмовано невірно. Повторіть програмування.";

using Programming = ChannelPanel;

std::string RowBytes(const channels::ChannelRow& row) {
    const orv::TablePacket packet = orv::ServiceTablePacket(row);
    return std::string(packet.begin() + 10, packet.end());
}

TEST_F(Programming, FullRunVerifiesAndSendsEveryRowByteExact) {
    Connect();
    console.base.SetRadioLinkOn(true);
    Program();

    const channels::ChannelPlan& plan = plans->plan;
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(LogTexts().last(), kVerified);
    EXPECT_EQ(ProgressBar1->value(), 32);
    EXPECT_FALSE(console.base.RadioLinkOn());
    EXPECT_EQ(EditLineIDHex->text(), channels::LineIdHex(plan.LineId));
    EXPECT_NE(plan.LineId, 1) << "a fresh plan is generated first";

    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u + 17u + 17u);
    EXPECT_EQ(sent[0], "OFF_WORK");
    EXPECT_EQ(sent[1], "SET_ID:" + EditLineIDHex->text().toStdString());
    EXPECT_EQ(sent[2], "SET_SERV:0" + RowBytes(plan.ServiceTable[0]));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(sent[3 + k],
                  "SET_WORK:" + std::string(1, char(k)) + RowBytes(plan.WorkingTable[size_t(k)]))
            << k;
    EXPECT_EQ(sent[19], "GET_SERV:");
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(sent[20 + k], "GET_WORK:" + std::string(1, char(k))) << k;
    // Row 0 and row 15 in detail: index byte, then the channels high byte first.
    EXPECT_EQ(sent[3].size(), 138u);
    EXPECT_EQ(sent[3][9], '\x00');
    EXPECT_EQ(sent[18][9], '\x0F');
    EXPECT_EQ(std::uint8_t(sent[18][10]), plan.WorkingTable[15][0] >> 8);
    EXPECT_EQ(std::uint8_t(sent[18][11]), plan.WorkingTable[15][0] & 0xFF);
    EXPECT_EQ(std::uint8_t(sent[18][137]), plan.WorkingTable[15][63] & 0xFF);

    EXPECT_EQ(base->ChannelRowAt(sim::BaseStation::kServiceRow), plan.ServiceTable[0]);
    EXPECT_EQ(base->ChannelRowAt(15), plan.WorkingTable[15]);
    EXPECT_EQ(plan.WorkingReadback, plan.WorkingTable);
    EXPECT_EQ(base->LineId(), EditLineIDHex->text().toStdString());

    const QStringList texts = LogTexts();
    for (const char* line :
         {"Завантаження каналів в базову станцію...", "Завантажуємо службові канали:",
          "Завантажуємо робочі канали:", "Пишемо пакет №:1", "Пишемо пакет №:16", "SERV:OK\r\n"})
        EXPECT_TRUE(texts.contains(line)) << line;
    EXPECT_EQ(texts.count("Пишемо пакет №:1"), 2) << "the service packet and working row 0";
}

// The run goes on the base link's thread: the window is free meanwhile, and an exchange it asks
// for then waits for the run's end, going out and into the log after all of the run's.
TEST_F(Programming, AnExchangeAskedDuringTheRunWaitsForItsEnd) {
    Connect();
    plans->programmer.Program();
    ASSERT_TRUE(orv::JobsPending());
    EXPECT_TRUE(orv::LoggedExchange(console, "GET_TYPE").Ok());
    orv::WaitForJobs();

    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u + 17u + 17u + 1u);
    EXPECT_EQ(sent[35], "GET_WORK:" + std::string(1, '\x0F'));
    EXPECT_EQ(sent[36].rfind("GET_TYPE", 0), 0u);
    const QStringList texts = LogTexts();
    const qsizetype request = texts.indexOf("Запит:", texts.lastIndexOf("Пишемо пакет №:16"));
    ASSERT_GE(request, 0);
    EXPECT_EQ(texts.count("Запит:"), 3) << "OFF_WORK, SET_ID and the one asked meanwhile";
    EXPECT_EQ(texts.last(), kVerified);
}

TEST_F(Programming, KeptTableSendsTheStartUpIdentifierAndZeros) {
    Connect();
    CheckBox2->setChecked(true);
    Program();
    EXPECT_EQ(Sent()[1], "SET_ID:00000001");
    EXPECT_EQ(Sent()[2], "SET_SERV:0" + std::string(128, '\0'));
    EXPECT_EQ(EditLineID->text(), "1");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(LogTexts().last(), kVerified);
    EXPECT_FALSE(LogTexts().contains("Службові канали:"));
}

TEST_F(Programming, OneCorruptedChannelFailsTheVerification) {
    for (const int row : {sim::BaseStation::kServiceRow, 0, 15}) {
        SCOPED_TRACE(row);
        base->SetReadbackCorruption(row, 17);
        boxes.clear();
        if (console.base.Port().empty())
            Connect();
        Program();
        EXPECT_EQ(boxes, QStringList{kMismatch});
        EXPECT_FALSE(LogTexts().contains(kVerified));
        EXPECT_EQ(ProgressBar1->value(), 32);
    }
}

TEST_F(Programming, SilentReadbackKeepsTheRowsAndFails) {
    Connect();
    base->SetReplyOverride("GET_WORK:", "");
    Program();
    EXPECT_EQ(boxes, QStringList{kMismatch});
    EXPECT_EQ(LogTexts().count("Немає відповіді"), 16);
    EXPECT_EQ(plans->plan.WorkingReadback[7], channels::ChannelRow{});
    EXPECT_EQ(plans->plan.ServiceReadback[0], plans->plan.ServiceTable[0]);
}

// Success needs every row read back in the run itself and equal to the plan: read-backs kept
// from an earlier run (or the zeros of a fresh start) prove nothing.
enum class Fault { None, Silent, Vanished };
struct AnsweredCase {
    const char* name;
    bool earlierRun; // a verified run first, then the same plan kept
    Fault fault;
    bool verified;
};

class ProgrammingAnswers : public ChannelPanel,
                           public ::testing::WithParamInterface<AnsweredCase> {};

TEST_P(ProgrammingAnswers, SuccessOnlyWhenTheBaseAnsweredEveryPacketOfThisRun) {
    const AnsweredCase& test = GetParam();
    Connect();
    if (test.earlierRun) {
        Program();
        ASSERT_EQ(LogTexts().last(), kVerified);
    }
    CheckBox2->setChecked(true);
    if (test.fault == Fault::Silent)
        base->SetSilent(true);
    if (test.fault == Fault::Vanished)
        QObject::connect(&log, &orv::ExchangeLog::LineAppended, [this](const orv::LogLine& line) {
            if (line.text == "Завантажуємо службові канали:")
                base->Unplug();
        });
    Program();

    EXPECT_EQ(LogTexts().contains(kVerified), test.verified);
    EXPECT_EQ(boxes, test.verified ? QStringList{} : QStringList{kMismatch});
    EXPECT_EQ(ProgressBar1->value(), 32);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ProgrammingAnswers,
    ::testing::Values(AnsweredCase{"AllAnswered", true, Fault::None, true},
                      AnsweredCase{"SilentSecondRun", true, Fault::Silent, false},
                      AnsweredCase{"VanishedSecondRun", true, Fault::Vanished, false},
                      AnsweredCase{"SilentFirstRun", false, Fault::Silent, false}),
    [](const ::testing::TestParamInfo<AnsweredCase>& row) { return row.param.name; });

TEST_F(Programming, ShortReadbackNeverYieldsValuesOfAnEarlierRead) {
    Connect();
    Program();
    ASSERT_TRUE(boxes.isEmpty());
    const channels::ChannelRow good = plans->plan.WorkingTable[4];

    // The same plan again; now every working row comes back with only its first two
    // channels (and a lone high byte of the third).
    CheckBox2->setChecked(true);
    base->SetReplyOverride("GET_WORK:", "WORK\x04" + RowBytes(good).substr(0, 5));
    Program();
    EXPECT_EQ(boxes, QStringList{kMismatch});
    const channels::ChannelRow& read = plans->plan.WorkingReadback[4];
    EXPECT_EQ(read[0], good[0]);
    EXPECT_EQ(read[1], good[1]);
    EXPECT_EQ(read[2], good[2] & 0xFF00);
    EXPECT_TRUE(std::all_of(read.begin() + 3, read.end(), [](auto c) { return c == 0; }));
}

TEST_F(Programming, NotConnectedStillSettlesThePendingEdits) {
    edits[0]->setText("500"); // typed, not yet committed
    edits[1]->setText("800"); // outside the band: put back
    const QColor red = edits[0]->Edit()->palette().color(QPalette::Text);
    ASSERT_EQ(red, QColor(Qt::red));
    Program();
    EXPECT_EQ(boxes,
              QStringList{"message: Базова станція не підключена. Оновлення даних неможливо!!!"});
    EXPECT_EQ(console.ServFreqMin, 500.0);
    EXPECT_EQ(console.ServFreqMax, 700.0);
    EXPECT_EQ(edits[1]->text(), "700");
    for (ui::LabeledEdit* edit : edits)
        EXPECT_EQ(edit->Edit()->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_TRUE(base->Requests().empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(EditLineID->text(), "1");
}

TEST_F(Programming, HiddenTableReadListsPlanAndReadbackRowByRow) {
    Connect();
    Program();
    base->ClearRequests();
    base->SetReplyOverride("GET_WORK:", "");
    plans->programmer.ReadTables();
    orv::WaitForJobs();
    const QStringList texts = LogTexts();
    const channels::ChannelPlan& plan = plans->plan;
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0], channels::RowLine(plan.ServiceTable[0]));
    EXPECT_EQ(texts[1], channels::RowLine(plan.ServiceReadback[0]));
    EXPECT_EQ(texts[2], "");
    // Each failed row: the failure, the byte count of the last good read (the service row's
    // 4 + 128 + 2 bytes), an empty line.
    EXPECT_EQ(texts.mid(3, 3), (QStringList{"Немає відповіді", "134", ""}));
    EXPECT_EQ(texts.count("134"), 16);
    EXPECT_EQ(texts.mid(texts.size() - 3),
              (QStringList{channels::RowLine(plan.WorkingTable[15]),
                           channels::RowLine(plan.WorkingReadback[15]), ""}));
    // The 17 reads; after each one that went unanswered the base is asked who it is first.
    int reads = 0;
    int identifications = 0;
    for (const sim::Request& request : base->Requests())
        ++(request.bytes == "GET_TYPE\n" ? identifications : reads);
    EXPECT_EQ(reads, 17);
    EXPECT_EQ(identifications, 15);
}

// The table read runs on the base link's thread with a copy of the plan: what it read back is
// kept in the plan once it has ended, and the plan's own tables stay as they were.
TEST_F(Programming, HiddenTableReadKeepsWhatItReadInThePlan) {
    Connect();
    Program();
    ASSERT_EQ(LogTexts().last(), kVerified);
    const channels::ChannelPlan before = plans->plan;
    base->SetReadbackCorruption(3, 0);
    plans->programmer.ReadTables();
    orv::WaitForJobs();

    const channels::ChannelPlan& plan = plans->plan;
    EXPECT_NE(plan.WorkingReadback[3][0], before.WorkingTable[3][0]);
    EXPECT_EQ(plan.WorkingReadback[3][1], before.WorkingTable[3][1]) << "only channel 0 changed";
    EXPECT_EQ(plan.WorkingReadback[15], plan.WorkingTable[15]);
    EXPECT_EQ(plan.WorkingTable, before.WorkingTable);
    EXPECT_EQ(plan.ServiceTable, before.ServiceTable);
    EXPECT_TRUE(LogTexts().contains(channels::RowLine(plan.WorkingReadback[3])));
}

TEST_F(Programming, HiddenLevelReadHandsOverBothSeriesAndRestartsThePoll) {
    std::array<std::uint8_t, 128> levels{};
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = static_cast<std::uint8_t>(i % 2 ? 100 + i / 2 : i / 2);
    base->SetChannelLevels(levels);

    plans->programmer.ReadChannelLevels(); // not connected: nothing sent, the poll started
    EXPECT_TRUE(base->Requests().empty());
    EXPECT_TRUE(TimerReadStatus->isActive());

    std::vector<double> first;
    std::vector<double> second;
    QObject::connect(&plans->programmer, &channels::BaseProgrammer::ChannelLevelsRead,
                     [&](const std::vector<double>& a, const std::vector<double>& b) {
                         first = a;
                         second = b;
                     });
    Connect();
    plans->programmer.ReadChannelLevels();
    orv::WaitForJobs();
    EXPECT_EQ(Sent(), std::vector<std::string>{std::string("GET_RSSI:\0", 10)});
    EXPECT_EQ(plans->levels.ChannelLevels, levels);
    ASSERT_EQ(first.size(), 64u);
    ASSERT_EQ(second.size(), 64u);
    EXPECT_EQ(first[63], 63);
    EXPECT_EQ(second[0], 100);
    EXPECT_EQ(second[63], 163);
    const QStringList texts = LogTexts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0], "");
    EXPECT_TRUE(texts[1].startsWith("0\t1\t2\t"));
    EXPECT_TRUE(texts[2].startsWith("100\t101\t"));
    EXPECT_TRUE(texts[2].endsWith("\t163\t"));
    EXPECT_TRUE(TimerReadStatus->isActive());

    // A failed read keeps the levels.
    base->SetReplyOverride("GET_RSSI:", "");
    plans->programmer.ReadChannelLevels();
    orv::WaitForJobs();
    EXPECT_EQ(plans->levels.ChannelLevels, levels);
    EXPECT_EQ(LogTexts().mid(0, 3), (QStringList{"Немає відповіді", "0", ""}));
}

TEST_F(Programming, AnOverlongReplyDoesNotSpillIntoTheNextRead) {
    Connect();
    Program();
    ASSERT_TRUE(boxes.isEmpty());
    // The service read-back comes with 200 bytes too many; only 256 are read, the rest must
    // not be taken as the reply to the first working row.
    CheckBox2->setChecked(true);
    base->SetReplyOverride("GET_SERV:", "SERV" + RowBytes(plans->plan.ServiceTable[0]) + "\r\n" +
                                            std::string(200, '\x55'));
    Program();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(LogTexts().last(), kVerified);
}

} // namespace
