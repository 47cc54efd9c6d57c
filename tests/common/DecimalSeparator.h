#pragma once
// Tests that run under a chosen decimal separator and put the user's locale back afterwards.

#include "protocol/TextHelpers.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <string>

namespace test {

class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char separator) { orv::SetDecimalSeparator(separator); }
    ~ScopedDecimalSeparator() { QLocale::setDefault(saved_); }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    QLocale saved_;
};

// A test run once with "." and once with "," (instantiate with ::testing::Values('.', ',')
// and SeparatorName).
class SeparatorTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override { scope_ = std::make_unique<ScopedDecimalSeparator>(GetParam()); }
    void TearDown() override { scope_.reset(); }

    // A text written with "." as it reads with the separator under test.
    static std::string Local(std::string text) {
        for (char& c : text) {
            if (c == '.')
                c = GetParam();
        }
        return text;
    }

private:
    std::unique_ptr<ScopedDecimalSeparator> scope_;
};

inline std::string SeparatorName(const ::testing::TestParamInfo<char>& param) {
    return param.param == '.' ? "Dot" : "Comma";
}

} // namespace test
