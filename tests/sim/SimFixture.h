// A running simulator with a base station on COM1, a subscriber on COM2 and a demodulator on
// COM3, in a fresh port directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PortClient.h"
#include "sim/Simulator.h"

namespace simtest {

std::string MakeTempDir();

class SimFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<PortClient> Open(int com) const;

    std::string dir_;
    std::unique_ptr<sim::Simulator> sim_;
    sim::BaseStation* base_ = nullptr;
    sim::Subscriber* subscriber_ = nullptr;
    sim::Demodulator* demodulator_ = nullptr;
};

} // namespace simtest
