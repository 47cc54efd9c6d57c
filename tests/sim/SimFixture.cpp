#include "SimFixture.h"

#include <cstdlib>

namespace simtest {

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvenna-sim-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

void SimFixture::SetUp() {
    dir_ = MakeTempDir();
    ASSERT_FALSE(dir_.empty());
    sim_ = std::make_unique<sim::Simulator>(dir_);
    base_ = &sim_->AddBase(1);
    subscriber_ = &sim_->AddSubscriber(2);
    demodulator_ = &sim_->AddDemodulator(3);
    sim_->Start();
}

void SimFixture::TearDown() {
    sim_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::unique_ptr<PortClient> SimFixture::Open(int com) const {
    return std::make_unique<PortClient>(dir_ + "/COM" + std::to_string(com));
}

} // namespace simtest
