// Soak: each game is played round after round from the hub (its crash-safety script, then back to
// the hub through the pause screen) while the program's live engine objects (the driver's
// `objects`) and its resident memory (VmRSS) are sampled at the hub after every round. Once the
// warm-up rounds have filled the caches, both must stay flat.
//
// TW_SOAK_ROUNDS sets the rounds per game for a long run (docs/reliability.md).

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/storage/TempFolder.h"
#include "tests/reliability/DriverSession.h"
#include "tests/reliability/GameScripts.h"
#include "tests/reliability/Trials.h"

namespace reliability {
namespace {

// AddressSanitizer keeps freed memory in quarantine, so resident memory grows under it whatever the
// program does; there only the objects are held flat.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentMeaningful = false;
#else
constexpr bool kResidentMeaningful = true;
#endif
#else
constexpr bool kResidentMeaningful = true;
#endif

constexpr int kWarmUpRounds = 2;
constexpr int kDefaultRounds = 5;
// Resident memory may move by allocator noise, never by a round's worth of objects.
constexpr long kResidentSlackKb = 4096;

struct Sample {
    long objects = -1;
    long residentKb = -1;
};

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        long kb = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kb) == 1) {
            return kb;
        }
    }
    return -1;
}

Sample sample(DriverSession& session)
{
    Sample taken;
    rapidjson::Document answer;
    answer.Parse(session.run("objects").value_or("").c_str());
    if (answer.IsObject() && answer.HasMember("objects") && answer["objects"].IsUint64()) {
        taken.objects = static_cast<long>(answer["objects"].GetUint64());
    }
    taken.residentKb = residentKb(session.pid());
    return taken;
}

class Soak : public ::testing::TestWithParam<GameScript> {};

TEST_P(Soak, LiveObjectsAndResidentMemoryStayFlat)
{
    const GameScript& script = GetParam();
    const int rounds = std::max(kWarmUpRounds + 2, environmentNumber("TW_SOAK_ROUNDS", kDefaultRounds));
    tw::testing::TempFolder scratch;
    DriverSession session(scratch / "data", 11, scratch / "stderr.txt");
    ASSERT_TRUE(session.started());
    std::vector<Sample> samples;
    int refused = 0;
    for (int round = 0; round < rounds; ++round) {
        // The first round opens the game after the launch; later ones from the hub they came back to.
        for (std::size_t i = round == 0 ? 0 : 1; i < script.commands.size(); ++i) {
            const auto answer = session.run(script.commands[i]);
            ASSERT_TRUE(answer.has_value()) << "round " << round << ": no answer to " << script.commands[i];
            // A move may be refused once the game is over (its pieces or tiles are gone); the run goes on.
            refused += answer->starts_with(R"({"ok":true)") ? 0 : 1;
        }
        for (const std::string& command : script.leave) {
            ASSERT_TRUE(session.run(command).has_value()) << command;
        }
        // The engine keeps up to 10,000 log lines and 4,096 sound calls for the driver, the stand-in
        // activity its calls; reading them every round keeps those buffers out of the figures.
        for (const char* drain : {"log", "sounds", "calls"}) {
            ASSERT_TRUE(session.run(drain).has_value()) << drain;
        }
        const auto hub = session.run("find #101");
        ASSERT_TRUE(hub && hub->starts_with(R"({"ok":true)")) << "round " << round << " did not end at the hub";
        samples.push_back(sample(session));
    }
    EXPECT_EQ(session.run("quit").value_or(""), R"({"ok":true})");
    EXPECT_EQ(session.finish(), 0);

    const Sample& warm = samples[kWarmUpRounds - 1];
    long mostObjects = warm.objects;
    long mostResident = warm.residentKb;
    for (std::size_t round = kWarmUpRounds; round < samples.size(); ++round) {
        mostObjects = std::max(mostObjects, samples[round].objects);
        mostResident = std::max(mostResident, samples[round].residentKb);
        EXPECT_EQ(samples[round].objects, warm.objects) << "round " << round;
    }
    if (kResidentMeaningful) {
        EXPECT_LE(mostResident, warm.residentKb + kResidentSlackKb);
    }
    std::printf("soak: %s: %d rounds (%d refused moves); live objects at the hub %ld after round 1, %ld after "
                "warm-up, %ld at most, %ld at the end; resident %ld kB after round 1, %ld kB after warm-up, "
                "%ld kB at most, %ld kB at the end\n",
                script.game.c_str(), rounds, refused, samples.front().objects, warm.objects, mostObjects,
                samples.back().objects, samples.front().residentKb, warm.residentKb, mostResident,
                samples.back().residentKb);
}

INSTANTIATE_TEST_SUITE_P(Games, Soak, ::testing::ValuesIn(gameScripts()),
                         [](const ::testing::TestParamInfo<GameScript>& game) { return game.param.game; });

}  // namespace
}  // namespace reliability
