/*
 * Adds the three devices before starting each test's simulator, opens clients by COM number, and
 * destroys the simulator while its folder still exists.
 */
#include "SimFixture.h"

namespace simtest {

void SimFixture::SetUp() {
    sim_ = std::make_unique<sim::Simulator>(dir_);
    base_ = &sim_->AddBase(1);
    subscriber_ = &sim_->AddSubscriber(2);
    demodulator_ = &sim_->AddDemodulator(3);
    sim_->Start();
}

void SimFixture::TearDown() {
    sim_.reset();
}

std::unique_ptr<PortClient> SimFixture::Open(int com) const {
    return std::make_unique<PortClient>(dir_ + "/COM" + std::to_string(com));
}

} // namespace simtest
