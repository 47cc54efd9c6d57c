// End-to-end: the console binary generates channel plans, programs the simulated base station
// and binds a subscriber, driven by scenarios through the "Частоти" panel and the binding
// window. Each row: simulator set-up, script (tests/scenarios/NAME.scenario), expected lines,
// checks of what the base got.

#include "ScenarioHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace apptest {
namespace {

using namespace std::chrono_literals;

// One row of a table: TEST_P builds a fresh harness from it, so no state passes between rows. An
// expected entry that starts with "!" names a line that must not be printed.
struct ChannelCase {
    // Becomes the last part of the test's name, so googletest takes only letters, digits and
    // underscores here, and no name twice in one table.
    const char* name;
    // Left empty, the base runs as AddBase made it.
    std::function<void(sim::BaseStation&)> setUp;
    std::string script;
    QStringList expected;
    // The default lets a row end after its expected lines; calling an empty std::function would
    // throw, hence the test before the call.
    std::function<void(sim::BaseStation&)> check = {};
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChannelCase; without it a failing row would be shown as raw bytes.
void PrintTo(const ChannelCase& c, std::ostream* os) {
    *os << c.name;
}

class ChannelScenario : public ::testing::TestWithParam<ChannelCase> {};

// The base is set up before the console starts and checked after the run has returned, so a check
// sees the state the whole script left behind.
TEST_P(ChannelScenario, Runs) {
    const ChannelCase& c = GetParam();
    ScenarioHarness harness;
    // Rows named "WithoutTheBase" get this device too: what they test is a console not connected
    // to it. The reference is good only while the harness lives.
    sim::BaseStation& base = harness.Sim().AddBase(1);
    if (c.setUp)
        c.setUp(base);
    const QStringList output = harness.Run(c.script);
    ExpectRunPrinted(harness, output, c.expected);
    // Reached even when the printed lines were wrong, so one run reports both kinds of failure.
    if (c.check)
        c.check(base);
}

// Must stay above the tables, which call arg() on it during static initialisation, in order of
// definition. Each arg() returns a new string and leaves the pattern whole. The rows show 100
// channels to one unit of the edits: 470 gives 19000, 500 gives 22000 and 700 gives 42000.
const QString kSpan = "log: Номер початкового каналу - %1, Номер кінцевого каналу - %2";

// Only the corrupted-readback row changes the base beforehand; the others differ in script and
// expected lines.
const ChannelCase kPlanCases[] = {
    {"GenerationWithTheDefaultBand",
     {},
     Script("GenerationWithTheDefaultBand"),
     {"log: Службові канали:", kSpan.arg(19000).arg(42000), "log: ", "log: Робочі канали:",
      kSpan.arg(19000).arg(42000), "log: ", "!log: Немає відповіді"}},
    {"PendingEditIsNotUsedByTheButtonUntilEnter",
     {},
     Script("PendingEditIsNotUsedByTheButtonUntilEnter"),
     {"LabEdFreqMinServ.colour=red", kSpan.arg(19000).arg(42000), "LabEdFreqMinServ.colour=black",
      kSpan.arg(22000).arg(42000)}},
    {"KeysOtherThanDigitsAreDiscarded",
     {},
     Script("KeysOtherThanDigitsAreDiscarded"),
     {"LabEdFreqMaxWork.text=605", "LabEdFreqMaxWork.text=605", "LabEdFreqMaxWork.colour=black"}},
    {"OutOfBandAndEmptyEditsPutTheValueBack",
     {},
     Script("OutOfBandAndEmptyEditsPutTheValueBack"),
     {"LabEdFreqMaxServ.text=700", "LabEdFreqMinServ.text=470", "LabEdFreqMinWork.text=470",
      "LabEdFreqMinWork.colour=black", "LabEdFreqMaxServ.text=700"}},
    {"ProgrammingVerifies",
     {},
     Script("ProgrammingVerifies"),
     {"ProgressBar1.position=0", "log: Службові канали:", "log: Запит:", "log: OFF_WORK",
      "log: Завантажуємо службові канали:", "log: Пишемо пакет №:1", "log: SERV:OK\\r\\n",
      "log: Пишемо пакет №:16", "log: Канали записано вірно.", "ProgressBar1.position=32",
      "Button1.visible=false", "!message: Канали запрограмовано невірно. Повторіть програмування."},
     [](sim::BaseStation& b) {
         // This and the next check hold for any other value, so they do not test which line ID or
         // row contents arrived.
         EXPECT_NE(b.LineId(), "00000000");
         // Rows count from 0 and logged packets from 1, so row 15 goes with packet 16, the highest
         // one expected above.
         EXPECT_NE(b.ChannelRowAt(15), sim::ChannelRow{});
         // OFF_WORK is sent ahead of the packets, and the base must still be off when the run
         // ends.
         EXPECT_EQ(b.StateWord(), "MST_OFF");
     }},
    {"ProgrammingWithOneCorruptedChannelFails",
     [](sim::BaseStation& b) { b.SetReadbackCorruption(9, 40); },
     Script("ProgrammingWithOneCorruptedChannelFails"),
     {"message: Канали запрограмовано невірно. Повторіть програмування.", "log: Пишемо пакет №:16",
      "!log: Канали записано вірно."}},
    {"ProgrammingWithoutTheBaseStillSettlesTheEdit",
     {},
     Script("ProgrammingWithoutTheBaseStillSettlesTheEdit"),
     {"message: Базова станція не підключена. Оновлення даних неможливо!!!",
      "LabEdFreqMinServ.text=500", "LabEdFreqMinServ.colour=black", kSpan.arg(22000).arg(42000)}},
    {"HiddenServiceButtonsReadTheBase",
     {},
     Script("HiddenServiceButtonsReadTheBase"),
     {"log: Канали записано вірно.", "!log: Немає відповіді", "TimerReadStatus.enabled=true"}},
};

// The binding delay picks the path: 1500 ms lets the base finish while the script runs, and 1 h
// keeps binding pending, so closing the window or disconnecting falls in the middle of it. Closing
// sends END_PRG_ABN and starts the status poll again; after a disconnect neither happens.
const ChannelCase kBindingCases[] = {
    {"BindingThirdSubscriberUntilEndOk",
     [](sim::BaseStation& b) { b.SetBindingDelay(1500ms); },
     Script("BindingThirdSubscriberUntilEndOk"),
     {"log: PRG_ABN:03", "log: PRG_ABN:START\\r\\n", "TForm3.visible=true",
      "TForm3.RichEdit1.text=Вимкніть та ввімкніть живлення у абонента.\\nЯкщо завантаження "
      "каналів пройшло успішно,\\nто індикатор стане зеленим.\\nЯкщо на протязі декількох "
      "секунд після ввімкнення \\nабонента нічого не відбулося,  то закрийте це вікно,\\nта "
      "повторіть процедуру ще раз.",
      "TimerReadStatus.enabled=false", "TForm3.Timer1.enabled=true",
      "TForm3.SBStatusSave.picture=LedRed", "log: PRG_ABN:WAIT\\r\\n",
      "TForm3.SBStatusSave.picture=LedGreen", "TForm3.Timer1.enabled=false",
      "TForm3.RichEdit1.text=Абонент успішно запрограмовано!!!\\n\\nЗакрийте це вікно.\\n"
      "Встановіть необхідні рівні потужності бази та абонента.\\nВвімкніть передачу кнопкою "
      "RF_ON",
      "TForm3.visible=false", "log: END_PRG_ABN", "log: END_PRG_ABN:OK\\r\\n", "log: OFF_WORK",
      "log: OFF_WORK:OK\\r\\n", "TimerReadStatus.enabled=true"},
     [](sim::BaseStation& b) { EXPECT_EQ(b.BoundSubscriber(), 3); }},
    {"BindingWindowClosedEarly",
     [](sim::BaseStation& b) { b.SetBindingDelay(1h); },
     Script("BindingWindowClosedEarly"),
     {"log: Запит:", "log: END_PRG_ABN", "log: Відповідь:", "log: END_PRG_ABN:OK\\r\\n",
      "log: Запит:", "log: OFF_WORK", "TForm3.visible=false", "TimerReadStatus.enabled=true"},
     [](sim::BaseStation& b) { EXPECT_EQ(b.BoundSubscriber(), 0); }},
    {"BaseDisconnectedWhileBinding",
     [](sim::BaseStation& b) { b.SetBindingDelay(1h); },
     Script("BaseDisconnectedWhileBinding"),
     {"TForm3.SBStatusSave.picture=LedRed", "!log: END_PRG_ABN", "TimerReadStatus.enabled=false"}},
    {"BindingWithoutTheBase",
     {},
     Script("BindingWithoutTheBase"),
     {"message: Пристрій не підключено", "TForm3.visible=false"}},
};

// Replaces googletest's default index, giving names such as
// Plans/ChannelScenario.Runs/ProgrammingVerifies.
std::string CaseName(const ::testing::TestParamInfo<ChannelCase>& row) {
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(Plans, ChannelScenario, ::testing::ValuesIn(kPlanCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Binding, ChannelScenario, ::testing::ValuesIn(kBindingCases), CaseName);

} // namespace
} // namespace apptest
