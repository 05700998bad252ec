// Reminders on Android are recorded in notifications.json in the data folder: what is scheduled, what is
// cancelled, and how a damaged record or an unwritable folder is survived.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/services/recorded_notifications.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using game::RecordedNotifications;
using game::ScheduledNotification;
using nlohmann::json;

using testing_support::TempDir;

// Reads the bytes as they are. A file that cannot be opened gives an empty string, which
// json::parse rejects with an exception, so a missing record shows up as a failed test.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The log writes a position into next, which these tests have no use for. The start value comes
// from Log::sequence(), taken just before the action under test.
std::vector<std::string> log_since(uint64_t start) {
    uint64_t next = 0;
    return engine::Log::since(start, &next);
}

// Looks for a fragment inside a line, so the tests fix a telling part of the message and leave the
// rest of its wording free.
bool logged(uint64_t start, const std::string& fragment) {
    for (const auto& line : log_since(start))
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

// Keeps the order of the list, so comparing the result with a vector checks the order of the
// reminders as well as which ones are there.
std::vector<int> ids_of(const std::vector<ScheduledNotification>& list) {
    std::vector<int> ids;
    for (const auto& n : list) ids.push_back(n.id);
    return ids;
}

// The clock is shared by the whole process, so it is fixed before a test and released after it.
// GoogleTest builds a new fixture for every test, which gives each its own folder with no record
// in it.
class RecordedNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Clock::set(kNow); }
    void TearDown() override { engine::Clock::reset(); }

    fs::path record() const { return dir.path() / "notifications.json"; }
    // Parses the file anew on every call, so it shows what is on disk at that moment and not what
    // the service holds in memory.
    json stored() const { return json::parse(read_file(record())); }

    static constexpr int64_t kHour = 3600;
    // Noon on 10 March 2025, in seconds. Adding 24 * kHour gives noon on 11 March, which the first
    // test expects to find in the record as text.
    const int64_t kNow = engine::naive_from_civil(2025, 3, 10, 12, 0, 0);
    TempDir dir;
};

TEST_F(RecordedNotificationsTest, RecordsEachReminderWithItsFieldsAndForgetsItWhenCancelled) {
    RecordedNotifications notifications(dir.path().string());
    const int day_1 = notifications.schedule("New competitors are waiting for you!",
                                             "Time's running out! You have new competitors in town!",
                                             kNow + 24 * kHour, game::kReminderChannel);
    const int reward = notifications.schedule("Take your Reward!", "Tap to see daily bonus!",
                                              kNow + 24 * kHour + 5, game::kReminderChannel);
    EXPECT_GT(day_1, 0);
    EXPECT_NE(day_1, reward);

    // The copy is needed: stored() returns a temporary, and a reference into it would dangle after
    // this statement.
    const json first = stored()["notifications"][0];
    EXPECT_EQ(first["id"], day_1);
    EXPECT_EQ(first["title"], "New competitors are waiting for you!");
    EXPECT_EQ(first["text"], "Time's running out! You have new competitors in town!");
    // Dates are written day first: 10 March 12:00:00 plus 24 hours is 11/03/2025 12:00:00, and the
    // second reminder, five seconds later, ends in 12:00:05.
    EXPECT_EQ(first["fire_time"], "11/03/2025 12:00:00");
    EXPECT_EQ(first["channel"], "1");
    EXPECT_EQ(stored()["notifications"][1]["fire_time"], "11/03/2025 12:00:05");

    notifications.cancel(day_1);
    notifications.cancel(day_1);   // twice does no harm
    notifications.cancel(987654);  // nor does an id never handed out
    // Must stop the test on failure, because indexing a missing element of a non-const json array
    // adds a null there instead of reporting an error.
    ASSERT_EQ(stored()["notifications"].size(), 1u);
    EXPECT_EQ(stored()["notifications"][0]["title"], "Take your Reward!");
    EXPECT_EQ(ids_of(notifications.pending()), std::vector<int>{reward});
    // No temporary file may be left beside the record once the writes are done.
    EXPECT_FALSE(fs::exists(dir.path() / "notifications.json.tmp"));
}

TEST_F(RecordedNotificationsTest, ARestartReadsTheRecordAndNeverReusesAnId) {
    // Declared outside the block so that the ids outlive the first service, whose destruction at
    // the closing brace stands for the game being shut down.
    int kept = 0, cancelled = 0;
    {
        RecordedNotifications before(dir.path().string());
        kept = before.schedule("Your Part was installed!", "Tap to try", kNow + 2 * kHour, "1");
        cancelled = before.schedule("Join our new race!", "We have new challenges, so show up your skills.",
                                    kNow + 48 * kHour, "1");
        // Cancels the newest id on purpose. If the two ids were 1 and 2, the highest one still
        // listed would be 1, and counting on from it would hand out 2 again. The record therefore
        // has to remember more than its remaining entries.
        before.cancel(cancelled);
    }
    RecordedNotifications after(dir.path().string());
    const auto pending = after.pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, kept);
    EXPECT_EQ(pending[0].title, "Your Part was installed!");
    EXPECT_EQ(pending[0].text, "Tap to try");
    // The time has been to text and back by now, so equality shows that nothing down to the second
    // was lost.
    EXPECT_EQ(pending[0].fire_time, kNow + 2 * kHour);
    EXPECT_EQ(pending[0].channel, "1");

    // The game may still hold the cancelled id; a new reminder must not answer to it.
    EXPECT_GT(after.schedule("Who's the boss here?", "Tap and show yourself again.", kNow + kHour, "1"),
              cancelled);
}

TEST_F(RecordedNotificationsTest, RemindersWhoseTimeHasComeAreNoLongerPending) {
    RecordedNotifications notifications(dir.path().string());
    notifications.schedule("soon", "in a minute", kNow + 60, "1");
    const int later = notifications.schedule("later", "in an hour", kNow + kHour, "1");

    // Goes 60 seconds past the first reminder and stays 3480 seconds short of the second, so just
    // one of them is due.
    engine::Clock::advance(120);
    EXPECT_EQ(ids_of(notifications.pending()), std::vector<int>{later});

    // A second service on the same folder must come to the same answer, and the file itself must
    // no longer list the reminder that is due.
    RecordedNotifications restarted(dir.path().string());
    EXPECT_EQ(ids_of(restarted.pending()), std::vector<int>{later});
    ASSERT_EQ(stored()["notifications"].size(), 1u);
    EXPECT_EQ(stored()["notifications"][0]["title"], "later");
}

TEST_F(RecordedNotificationsTest, ADamagedRecordIsRebuiltKeepingWhatStillReads) {
    // Due on 12 March at 09:30, which is 45.5 hours after kNow. An entry whose time had passed
    // would be missing from pending() for that reason alone and would prove nothing about the
    // repair.
    const std::string good =
        R"({"id": 4, "title": "kept", "text": "still readable", "fire_time": "12/03/2025 09:30:00", "channel": "1"})";
    struct Case {
        const char* what;
        std::string contents;
        std::vector<std::string> kept_titles;
    };
    // The first four records have nothing to save. The last two mix a good entry with bad ones,
    // which must be dropped singly. 31/02/2025 has the right form but is no real day, so splitting
    // the text into numbers is not enough to accept it.
    const std::vector<Case> cases = {
        {"not json", "{{ this is not json", {}},
        {"empty file", "", {}},
        {"wrong shape", "[1, 2, 3]", {}},
        {"list of the wrong type", R"({"notifications": 5})", {}},
        {"one bad date among good entries",
         R"({"next_id": 5, "notifications": [)" + good +
             R"(, {"id": 5, "title": "bad", "text": "x", "fire_time": "31/02/2025 10:00:00", "channel": "1"}]})",
         {"kept"}},
        {"entries missing fields",
         R"({"notifications": [{"id": 1}, {"title": "no id"}, )" + good + "]}",
         {"kept"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The unnamed stream closes at the end of this statement, so the contents are on disk
        // before the service below reads them. Truncating also clears the record left by the
        // previous case.
        std::ofstream(record(), std::ios::trunc) << c.contents;
        // Taken anew for every case, so a message from an earlier one cannot satisfy the check.
        const uint64_t start = engine::Log::sequence();

        RecordedNotifications notifications(dir.path().string());
        std::vector<std::string> titles;
        for (const auto& n : notifications.pending()) titles.push_back(n.title);
        EXPECT_EQ(titles, c.kept_titles);
        EXPECT_TRUE(logged(start, "notifications.json"));

        // The file reads cleanly again, and new reminders join what was kept.
        EXPECT_EQ(stored()["notifications"].size(), c.kept_titles.size());
        const int id = notifications.schedule("new", "after the repair", kNow + kHour, "1");
        EXPECT_GT(id, 0);
        // The kept entry has id 4, so a new one must be higher. The last case has no next_id,
        // which means the number has to be worked out from the entries that were kept.
        if (!c.kept_titles.empty()) {
            EXPECT_GT(id, 4);
        }
        EXPECT_EQ(stored()["notifications"].size(), c.kept_titles.size() + 1);
    }
}

TEST_F(RecordedNotificationsTest, AMissingFolderIsCreatedAndAMissingRecordStartedAnew) {
    const fs::path folder = dir.path() / "not" / "there" / "yet";
    const uint64_t start = engine::Log::sequence();
    RecordedNotifications notifications(folder.string());
    EXPECT_TRUE(notifications.pending().empty());
    EXPECT_TRUE(logged(start, "starting a new one"));

    const int id = notifications.schedule("Take your Reward!", "Tap to see daily bonus!", kNow + kHour, "1");
    // Reads the nested path directly, since stored() looks in the top folder.
    const json doc = json::parse(read_file(folder / "notifications.json"));
    ASSERT_EQ(doc["notifications"].size(), 1u);
    EXPECT_EQ(doc["notifications"][0]["id"], id);
}

TEST_F(RecordedNotificationsTest, AnUnwritablePlaceIsLoggedAndTheRemindersStayInMemory) {
    // Root ignores permission bits, so the place is made unwritable by a plain file where its folder
    // should be. (A folder at the record's own name is moved aside and replaced: the fault table's
    // hostile files.)
    const fs::path plain_file = dir.path() / "a_file";
    std::ofstream(plain_file) << "x";
    const uint64_t start = engine::Log::sequence();
    RecordedNotifications notifications((plain_file / "data").string());
    const int first = notifications.schedule("one", "text", kNow + kHour, "1");
    const int second = notifications.schedule("two", "text", kNow + 2 * kHour, "1");
    EXPECT_EQ(ids_of(notifications.pending()), (std::vector<int>{first, second}));
    notifications.cancel(first);
    EXPECT_EQ(ids_of(notifications.pending()), std::vector<int>{second});
    EXPECT_TRUE(logged(start, "reminders kept in memory"));
}

}  // namespace
