// One QApplication for the whole test binary, created before the first test (offscreen unless
// a platform is chosen). The settings the windows keep go to a temporary folder, never to the
// user's own, and every test starts without what an earlier one left there (as on a fresh
// installation: the ports where devices were found last would change the scan's order).

#include "console/ConsoleSettings.h"

#include "common/TempDir.h"

#include <QApplication>
#include <QSettings>
#include <gtest/gtest.h>

#include <memory>

namespace {

class QtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        settings_ = std::make_unique<test::TempDir>();
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, settings_->QPath());
        app_ = std::make_unique<QApplication>(argc_, argv_);
        QCoreApplication::setOrganizationName(QStringLiteral("orvenna-test"));
    }
    void TearDown() override {
        app_.reset();
        settings_.reset();
    }

private:
    int argc_ = 1;
    char name_[16] = "test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<test::TempDir> settings_;
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

class FreshSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QSettings(QSettings::UserScope, orv::kSettingsOrganisation, orv::kSettingsApplication)
            .clear();
    }
};

[[maybe_unused]] const bool freshSettings =
    (::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings), true);

} // namespace
