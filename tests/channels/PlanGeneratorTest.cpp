// Generation as the "Сформувати таблицю" button runs it: the identifier edits, the log, and the
// stored frequency values (not the text still being typed) as the bounds.

#include "ChannelPanel.h"

#include "protocol/TextHelpers.h"

namespace {

using PlanGeneration = ChannelPanel;

TEST_F(PlanGeneration, IdentifierEditsShowTheDrawnIdentifier) {
    struct Case {
        std::uint32_t seed; // chosen so that the first draw after seeding is r
        int r;
        const char* decimal;
        const char* hex;
    };
    const Case cases[] = {
        {3135529114u, 0, "0", "00000000"},
        {2946195610u, 32767, "2147483647", "7FFFFFFF"},
        {12345, 24996, "1638187848", "61A4C348"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        random.Seed(c.seed);
        plans->generator.Generate();
        EXPECT_EQ(plans->plan.LineId, channels::LineIdFromDraw(c.r));
        EXPECT_EQ(EditLineID->text(), c.decimal);
        EXPECT_EQ(EditLineIDHex->text(), c.hex);
    }
}

TEST_F(PlanGeneration, UsesTheStoredValuesAndListsThePlan) {
    log.AppendLogLine("earlier");
    console.ServFreqMin = console.ServFreqLowLimit = 433.05;
    console.ServFreqMax = console.ServFreqHighLimit = 434.79;
    edits[0]->setText("434"); // pending: not yet committed
    CheckBox1->setChecked(true);
    plans->generator.Generate();

    const QStringList texts = LogTexts();
    ASSERT_EQ(texts.size(), 25);
    EXPECT_EQ(texts[1], "Номер початкового каналу - 15305, Номер кінцевого каналу - 15479");
    EXPECT_EQ(texts[4], "Номер початкового каналу - 19000, Номер кінцевого каналу - 42000");
    const channels::ChannelRow& service = plans->plan.ServiceTable[0];
    for (size_t c = 0; c < service.size(); ++c) {
        const int mid = 15305 + (15479 - 15305) / 2;
        EXPECT_GE(service[c], c % 2 ? mid : 15305) << c;
        EXPECT_LE(service[c], c % 2 ? 15479 : mid) << c;
    }
    EXPECT_EQ(edits[0]->Edit()->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(console.ServFreqMin, 433.05);
}

TEST_F(PlanGeneration, EditsTurnRedWhileTypedAndSettleOnEnter) {
    edits[3]->setText("650");
    EXPECT_EQ(edits[3]->Edit()->palette().color(QPalette::Text), QColor(Qt::red));
    plans->generator.KeyDown(channels::FrequencyEdit::MaxWork, Qt::Key_A);
    EXPECT_EQ(console.WorkFreqMax, 700.0);
    plans->generator.KeyDown(channels::FrequencyEdit::MaxWork, Qt::Key_Return);
    EXPECT_EQ(console.WorkFreqMax, 650.0);
    EXPECT_EQ(edits[3]->Edit()->palette().color(QPalette::Text), QColor(Qt::black));
    // The minimum now may not pass the new maximum.
    edits[2]->setText("660");
    plans->generator.Exit(channels::FrequencyEdit::MinWork);
    EXPECT_EQ(edits[2]->text(), "470");
    EXPECT_EQ(console.WorkFreqMin, 470.0);
    // A pasted text that is not a number stops the handler: the value and the red stay.
    edits[2]->setText("4x0");
    EXPECT_THROW(plans->generator.Exit(channels::FrequencyEdit::MinWork), orv::ConversionError);
    EXPECT_EQ(console.WorkFreqMin, 470.0);
    EXPECT_EQ(edits[2]->Edit()->palette().color(QPalette::Text), QColor(Qt::red));
}

} // namespace
