/*
 * Checks how settings are packed into the integers and strings of a Store and read back, from the
 * Base64 text layer up to booleans and float pairs. The pair tests write through setVector2 or
 * plant raw text with setString, then read through getVector2 and look at what the captured log
 * received. An absent key gives the caller's default silently, while a pair that is present but
 * unreadable gives zero and one log line.
 */
#include "engine/store/StoredSettings.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>

#include "engine/store/Base64.h"

using namespace engine;

namespace {

struct StoredSettingsTest : ::testing::Test {
    Log log;
    // The fixture keeps its own pointer to the sink it hands to the log, so a test can read or
    // clear the captured lines.
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    Store store;
    StoredSettingsTest() { log.addSink(capture); }
};

TEST(Base64Test, MatchesTheStandardVectorsAndRejectsNonCanonicalText) {
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (auto [plain, encoded] : vectors) {
        std::vector<std::uint8_t> bytes(plain, plain + std::char_traits<char>::length(plain));
        EXPECT_EQ(Base64::encode(bytes), encoded);
        EXPECT_EQ(Base64::decode(encoded), bytes) << encoded;
    }
    // These bytes split into the six-bit values 62, 63 and 60, which brings in the two symbols
    // that the words above never produce.
    EXPECT_EQ(Base64::encode({0xfb, 0xff}), "+/8=");
    // Each byte sequence has one accepted spelling. In "Zh==" the h is 33, binary 100001, and its
    // low four bits belong to no byte, so they must be zero, as they are in "Zg==".
    for (const char* bad :
         {"Zg=", "Zg", "Z===", "Zg=a", "Zh==", "Zm9=", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zm-_"})
        EXPECT_FALSE(Base64::decode(bad)) << bad;
}

TEST_F(StoredSettingsTest, BooleansAreTheIntegersOneAndZeroAndOnlyOneReadsTrue) {
    StoredSettings::setBool(store, "on", true);
    StoredSettings::setBool(store, "off", false);
    EXPECT_EQ(store.findInt("on"), 1);
    EXPECT_EQ(store.findInt("off"), 0);
    // The default passed below is true, so a false for 2 or -1 can only come from the stored
    // integer.
    const std::pair<std::int32_t, bool> stored[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [value, expected] : stored) {
        store.setInt("k", value);
        EXPECT_EQ(StoredSettings::getBool(store, "k", true), expected) << value;
    }
    EXPECT_TRUE(StoredSettings::getBool(store, "absent", true));
    EXPECT_FALSE(StoredSettings::getBool(store, "absent"));
    store.setString("text", "1");
    EXPECT_TRUE(StoredSettings::getBool(store, "text", true));  // another type: the default
}

TEST_F(StoredSettingsTest, PairsAreBase64OfATypeByteAndTwoLittleEndianFloats) {
    StoredSettings::setVector2(store, "Holder", {2.0f, 1.0f});
    EXPECT_EQ(store.findString("Holder"), "AAAAAEAAAIA/");  // 00 | 00 00 00 40 | 00 00 80 3F
    EXPECT_EQ(StoredSettings::encodeVector2({0, 0}), "AAAAAAAAAAAA");
    EXPECT_EQ(StoredSettings::encodeVector2({-1.5f, std::bit_cast<float>(1u)}), "AAAAwL8BAAAA");
    EXPECT_EQ(StoredSettings::getVector2(store, "Holder", log), Vec2(2.0f, 1.0f));
    EXPECT_EQ(StoredSettings::getVector2(store, "absent", log, {7, 8}), Vec2(7, 8));
    const Vec2 odd{-0.0f, std::bit_cast<float>(0x7fc01234u)};  // a NaN payload keeps its bits
    StoredSettings::setVector2(store, "odd", odd);
    const Vec2 back = StoredSettings::getVector2(store, "odd", log);
    // Bits are compared because == takes -0.0 for 0.0 and finds a NaN unequal to itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.x), 0x80000000u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.y), 0x7fc01234u);
    EXPECT_TRUE(capture->lines().empty());
}

TEST_F(StoredSettingsTest, UnreadablePairsLogAnErrorAndReadAsZero) {
    const std::pair<const char*, Vec2> cases[] = {
        {"AAAAQEAAAIBAAACgQA==", {3, 4}},  // three floats: the first two
        {"AQAAAEAAAIA/", {}},              // type byte 1
        {"AAAAAEA=", {}},                  // one float
        {"AA==", {}},                      // no floats
        {"AAAAAEAAAIA=", {}},              // 8 bytes: length minus one is not a multiple of 4
        {"", {}},                          // no bytes at all
        {"not base64!", {}},
    };
    for (auto [text, expected] : cases) {
        capture->clear();
        store.setString("p", text);
        // The default {9, 9} differs from zero, which shows that unreadable text does not fall
        // back to it.
        EXPECT_EQ(StoredSettings::getVector2(store, "p", log, {9, 9}), expected) << text;
        EXPECT_EQ(capture->lines().size(), expected == Vec2{} ? 1u : 0u) << text;
    }
    // An integer under the key also reads as zero, unlike getBool, which answers another type with
    // its default.
    store.setInt("p", 5);
    capture->clear();
    EXPECT_EQ(StoredSettings::getVector2(store, "p", log, {9, 9}), Vec2{});
    EXPECT_TRUE(capture->contains("p"));
}

}  // namespace
