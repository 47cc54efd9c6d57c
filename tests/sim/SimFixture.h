// A running simulator with a base station on COM1, a subscriber on COM2 and a demodulator on
// COM3, in a fresh port directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PortClient.h"
#include "common/TempDir.h"
#include "sim/Simulator.h"

namespace simtest {

class SimFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<PortClient> Open(int com) const;

    ::test::TempDir folder_;
    const std::string dir_ = folder_.Path();
    std::unique_ptr<sim::Simulator> sim_;
    sim::BaseStation* base_ = nullptr;
    sim::Subscriber* subscriber_ = nullptr;
    sim::Demodulator* demodulator_ = nullptr;
};

} // namespace simtest
