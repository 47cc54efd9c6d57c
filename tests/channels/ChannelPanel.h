/*
 * Builds a working channel panel without the real main window, so that tests can press its
 * controls and look at what reaches the simulated base. SetUp starts the simulator, creates the
 * controls, hands them to FrequencyPanel and connects their signals last; the base stays
 * unconnected until a test calls Connect. Program runs a whole programming job and waits for it,
 * and Sent then gives the requests that arrived. TearDown closes the port before it removes the
 * simulator behind it.
 */
#pragma once
// The "Частоти" panel's controls, the binding window and the channel-plan behaviours wired as
// the main window wires them, with a simulated base station on COM1 that a test may connect.

#include "channels/FrequencyPanel.h"

#include "common/ConsoleFixture.h"
#include "common/TempDir.h"

#include "ui/LabeledEdit.h"
#include "ui/RecordingDialogs.h"

#include "link/PortNames.h"
#include "link/SerialPort.h"
#include "sim/Simulator.h"

#include "link/LinkWorker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <string>

class ChannelPanel : public ::test::ConsoleFixture {
protected:
    void SetUp() override {
        simulator = std::make_unique<sim::Simulator>(dir.Path() + "/ports");
        // Points into the simulator, so it is valid only until TearDown resets that.
        base = &simulator->AddBase(1);
        simulator->Start();
        // Must be the folder given to the simulator above, or port 1 would not lead to the
        // simulated base.
        console.ports = orv::PortMap(dir.Path() + "/ports");

        auto* layout = new QVBoxLayout(&main);
        const char* names[] = {"LabEdFreqMinServ", "LabEdFreqMaxServ", "LabEdFreqMinWork",
                               "LabEdFreqMaxWork"};
        for (size_t i = 0; i < edits.size(); ++i) {
            // Even indexes are minima and start at 470, odd ones are maxima and start at 700.
            edits[i] = new ui::LabeledEdit(names[i], "Fmin, МГц", i % 2 ? "700" : "470", &main);
            layout->addWidget(edits[i]);
        }
        CheckBox1 = new QCheckBox(&main);
        CheckBox2 = new QCheckBox(&main);
        Multi = new QCheckBox(&main);
        ProgressBar1 = new QProgressBar(&main);
        ProgressBar1->setRange(0, 32);
        EditLineID = new QLineEdit("1", &main);
        EditLineIDHex = new QLineEdit("00000001", &main);
        auto* group = new QButtonGroup(&main);
        for (size_t i = 0; i < numbers.size(); ++i) {
            numbers[i] = new QRadioButton(QString::number(i + 1), &main);
            group->addButton(numbers[i]);
            numbers[i]->setEnabled(false);
        }
        // Checked before the signals are connected: NumberChosen would otherwise be called through
        // plans while it is still null.
        numbers[0]->setChecked(true);
        TimerReadStatus = new QTimer(&main);
        TimerReadStatus->setInterval(1000);

        plans = std::make_unique<channels::FrequencyPanel>(
            console, random, form3,
            channels::PlanControls{
                {edits[0], edits[1], edits[2], edits[3]}, CheckBox1, EditLineID, EditLineIDHex},
            channels::ProgrammingControls{CheckBox2, ProgressBar1, EditLineIDHex, TimerReadStatus},
            channels::BindingControls{&main, Multi, numbers, EditLineIDHex, TimerReadStatus});

        // As the main window wires them.
        for (size_t i = 0; i < edits.size(); ++i)
            QObject::connect(edits[i]->Edit(), &QLineEdit::textChanged, &main, [this, i] {
                // The cast relies on edits having the order of FrequencyEdit; index 3, for
                // example, is MaxWork.
                plans->generator.Changed(static_cast<channels::FrequencyEdit>(i));
            });
        QObject::connect(Multi, &QCheckBox::toggled, &main,
                         [this] { plans->binding.MultiSubscriberToggled(); });
        for (QRadioButton* button : numbers)
            QObject::connect(button, &QRadioButton::toggled, &main, [this](bool on) {
                // Choosing another number toggles two buttons, the old one off and the new one on;
                // only the second counts.
                if (on)
                    plans->binding.NumberChosen();
            });
        main.show();
    }

    void TearDown() override {
        // Hiding first stops the binding timer without sending the closing commands.
        form3.hide();
        console.base.ClosePort();
        simulator.reset();
    }

    // A programming run, to its end (it runs on the base link's thread).
    void Program() {
        plans->programmer.Program();
        orv::WaitForJobs();
    }

    // The base on its port, as a base connection leaves it.
    void Connect() {
        // A failure here leaves only Connect, so the test itself would run on unconnected.
        ASSERT_TRUE(console.base.OpenPort(console.ports, 1));
        console.base.Opened();
    }

    // The requests the base received, each as its exact bytes.
    std::vector<std::string> Sent() const {
        std::vector<std::string> sent;
        for (const sim::Request& request : base->Requests())
            sent.push_back(request.bytes);
        return sent;
    }

    ::test::TempDir dir;
    std::unique_ptr<sim::Simulator> simulator;
    sim::BaseStation* base = nullptr;

    // The fixed seed makes each test's plans repeatable; its first draw is 24996.
    channels::RandomSource random{12345};
    ui::LedPictures pictures;

    QWidget main;
    std::array<ui::LabeledEdit*, 4> edits{};
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* Multi = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLineEdit* EditLineID = nullptr;
    QLineEdit* EditLineIDHex = nullptr;
    std::array<QRadioButton*, 8> numbers{};
    QTimer* TimerReadStatus = nullptr;
    channels::TForm3 form3{pictures};
    // Declared last and so destroyed first, while the controls and the window it refers to still
    // exist.
    std::unique_ptr<channels::FrequencyPanel> plans;
};
