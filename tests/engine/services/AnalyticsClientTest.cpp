/*
 * Checks a client that records level events in memory and appends them to a file, one JSON object
 * to a line. take hands over the events in memory and empties it, while the lines in the file
 * stay. Time comes from a clock that reads the fixture's now, so it moves only when a test changes
 * it.
 */
#include "engine/services/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <memory>

#include "TempFolder.h"

using namespace engine;
using enginetest::TempFolder;

namespace {

struct AnalyticsClientTest : ::testing::Test {
    TempFolder dir;
    // The tests do not create the save folder, so the client has to make it before its first
    // write.
    std::filesystem::path file = dir / "save" / "analytics.jsonl";
    Log log;
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    // A quarter second is exact in binary, so the times can be compared, and matched as text,
    // without rounding.
    double now = 1700000000.25;
    AnalyticsClient::Clock clock = [this] { return now; };
    AnalyticsClientTest() { log.addSink(capture); }
};

TEST_F(AnalyticsClientTest, EventsAreAppendedAsJsonLinesAndKeptForTake) {
    {
        AnalyticsClient client(file, log, true, clock);
        EXPECT_TRUE(client.initialized());
        EXPECT_TRUE(client.levelStarted(3));
        now += 1.5;
        EXPECT_TRUE(client.levelCompleted(3));
        const std::vector<AnalyticsEvent> expected = {{"level_started", 3, 1700000000.25},
                                                      {"level_completed", 3, 1700000001.75}};
        EXPECT_EQ(client.take(), expected);
        EXPECT_TRUE(client.events().empty());
    }
    AnalyticsClient again(file, log, true, clock);  // a later run appends
    // A negative level is written as given. The time repeats 1700000001.75 because now has not
    // moved since.
    again.levelFailed(-1);
    EXPECT_EQ(TempFolder::read(file),
              "{\"event\":\"level_started\",\"level\":3,\"time\":1700000000.25}\n"
              "{\"event\":\"level_completed\",\"level\":3,\"time\":1700000001.75}\n"
              "{\"event\":\"level_failed\",\"level\":-1,\"time\":1700000001.75}\n");
    EXPECT_TRUE(capture->lines().empty());
}

TEST_F(AnalyticsClientTest, AnUninitialisedClientDropsEvents) {
    AnalyticsClient client(file, log, false, clock);
    EXPECT_FALSE(client.initialized());
    EXPECT_FALSE(client.levelStarted(1));
    EXPECT_FALSE(client.levelFailed(1));
    EXPECT_TRUE(client.take().empty());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(AnalyticsClientTest, AnUnwritableLogKeepsEventsInMemoryAndSaysSoOnce) {
    std::filesystem::create_directories(file);  // a folder where the file should be
    AnalyticsClient client(file, log, true, clock);
    client.levelStarted(1);
    client.levelCompleted(1);
    EXPECT_EQ(client.take().size(), 2u);
    // Two writes failed, but only the first was reported.
    EXPECT_EQ(capture->lines().size(), 1u);

    // A client built without a file still accepts events and keeps them for take.
    AnalyticsClient memoryOnly;
    EXPECT_TRUE(memoryOnly.levelStarted(2));
    EXPECT_EQ(memoryOnly.take().size(), 1u);
}

}  // namespace
