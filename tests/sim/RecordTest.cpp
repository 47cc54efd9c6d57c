// The record of requests: the API, the escaping and the record file.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "SimFixture.h"

namespace simtest {
namespace {

TEST(EscapeBytesTest, KnownAnswers) {
    // The explicit length 5 keeps the leading zero byte, which would otherwise end the literal.
    // The byte 0x0A must come out as \n, not \x0A, and each pair is checked in both directions.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GET_TYPE\n", "GET_TYPE\\n"},
        {"a\r\n\tb\\", "a\\r\\n\\tb\\\\"},
        {std::string("\x00\x01\x7F\x80\xFF", 5), "\\x00\\x01\\x7F\\x80\\xFF"},
        {"SET_WORK:\x0A", "SET_WORK:\\n"},
    };
    for (const auto& [raw, text] : cases) {
        EXPECT_EQ(sim::EscapeBytes(raw), text);
        EXPECT_EQ(sim::UnescapeBytes(text), raw);
    }
}

class RecordTest : public SimFixture {};

TEST_F(RecordTest, RequestsInOrderWithTimesAndInTheFile) {
    const std::string file = dir_ + "/record.txt";
    sim_->SetRecordFile(file);
    auto port = Open(1);
    const auto before = sim::Clock::now();
    port->Ask("GET_TYPE\n");
    port->Ask("GET_STATE");
    // Nine characters and the byte 0x01 make 10. Write does not wait for a reply as Ask does, so
    // WaitForRequests must come before the list is read.
    port->Write(std::string("GET_WORK:\x01", 10));
    ASSERT_TRUE(base_->WaitForRequests(3, Ms(1000)));
    const auto requests = base_->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].bytes, "GET_STATE");
    EXPECT_GE(requests[0].time, before);
    EXPECT_LE(requests[0].time, requests[1].time);
    EXPECT_LE(requests[1].time, requests[2].time);
    EXPECT_FALSE(base_->WaitForRequests(4, Ms(50)));

    std::ifstream in(file);
    // Cuts through the first space, since times differ between runs: "time COM1 GET_STATE" leaves
    // "COM1 GET_STATE".
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(line.find(' ') + 1)); // drop the time
    EXPECT_EQ(lines, (std::vector<std::string>{"COM1 GET_TYPE\\n", "COM1 GET_STATE",
                                               "COM1 GET_WORK:\\x01"}));

    base_->ClearRequests();
    EXPECT_TRUE(base_->Requests().empty());
}

TEST_F(RecordTest, WaitForRequestsWakesWhenTheRequestArrives) {
    auto port = Open(3);
    // The delay lets the wait below begin before the request exists. The thread uses port, so it
    // must be joined before either goes out of scope.
    std::thread writer([&] {
        std::this_thread::sleep_for(Ms(100));
        port->Write("ATGIP_");
    });
    EXPECT_TRUE(demodulator_->WaitForRequests(1, Ms(2000)));
    writer.join();
    EXPECT_EQ(demodulator_->Requests().at(0).bytes, "ATGIP_");
}

} // namespace
} // namespace simtest
