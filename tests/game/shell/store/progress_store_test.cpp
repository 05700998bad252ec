// Behaviour of the progress store as the game sees it: defaults, types, deletes and when writes last.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/bit_cast.h"
#include "game/shell/store/store_test_support.h"

namespace {
using namespace store_test;

TEST_F(ProgressStoreTest, AbsentKeysReadTheCallersDefaultOrTheTypesZero) {
    EXPECT_EQ(store.GetInt("Gem"), 0);
    EXPECT_EQ(store.GetInt("Night Cityprogress", 1), 1);
    EXPECT_EQ(store.GetFloat("Kestrel GTGear1Ratio"), 0.f);
    EXPECT_EQ(store.GetFloat("Kestrel GTGear1Ratio", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("StagePending"), "");
    EXPECT_EQ(store.GetString("MapName", "Night City"), "Night City");
    EXPECT_FALSE(store.GetBool("isGoingEngine"));
    EXPECT_TRUE(store.GetBool("isGoingEngine", true));
    EXPECT_FALSE(store.HasKey("isGameLaunched"));
    // An opponent's keys are never written, so they read defaults while the player's car has values.
    store.SetInt("Kestrel GTTurboStage", 3);
    EXPECT_EQ(store.GetInt("Kestrel GT_botTurboStage"), 0);
}

TEST_F(ProgressStoreTest, FloatStoredIntoAnIntKeyDropsTheFractionTowardZero) {
    // Truncation is toward zero, so -2.7 gives -2 and not -3. A float outside the int range has no
    // defined conversion in C++, so 3e9 must be clamped to INT_MAX and NaN turned into 0.
    const struct {
        float stored;
        int read;
    } cases[] = {
        {13.9f, 13},     {-2.7f, -2},     {0.99f, 0},       {-0.5f, 0},
        {1500.0f, 1500}, {3e9f, INT_MAX}, {-3e9f, INT_MIN}, {std::nanf(""), 0},
    };
    for (const auto& c : cases) {
        store.SetIntFromFloat("Prize", c.stored);
        EXPECT_EQ(store.GetInt("Prize"), c.read) << c.stored;
    }
    reopen();
    EXPECT_EQ(store.GetInt("Prize"), 0);  // the last case stored NaN as 0
    // A stored 0 reads the same as an absent key, so HasKey is what shows that the write lasted.
    EXPECT_TRUE(store.HasKey("Prize"));
}

TEST_F(ProgressStoreTest, EveryTypeRoundTripsAcrossCloseAndReopen) {
    const std::vector<int> ints = {0, 1, -1, 1000, INT_MAX, INT_MIN};
    // The list takes in the smallest normal float, the smallest subnormal one (1e-45), the largest
    // and infinity, all of which a detour through decimal text could spoil.
    const std::vector<float> floats = {0.f,
                                       -0.f,
                                       0.4f,
                                       -2.7f,
                                       1.17549435e-38f,
                                       1e-45f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity()};
    // The string with a zero in the middle must keep all 3 bytes, and the one of 20000 characters
    // is longer than SQLite's default page of 4096 bytes.
    const std::vector<std::string> strings = {"",       "Night City",           "04/05/2024 13:07:59",
                                              "дорога", std::string("a\0b", 3), std::string(20000, 'x')};
    const std::vector<bool> bools = {true, false};
    auto key = [](const char* kind, size_t i) { return std::string(kind) + std::to_string(i); };
    for (size_t i = 0; i < ints.size(); ++i) store.SetInt(key("int", i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store.SetFloat(key("float", i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) store.SetString(key("string", i), strings[i]);
    for (size_t i = 0; i < bools.size(); ++i) store.SetBool(key("bool", i), bools[i]);

    reopen();
    // The defaults differ from the value stored under each key (42, "?", the opposite bool), so a
    // lost key cannot pass as a stored one.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt(key("int", i), 42), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)  // bit for bit, so -0 stays -0
        EXPECT_EQ(engine::bit_cast<uint32_t>(store.GetFloat(key("float", i), 42.f)),
                  engine::bit_cast<uint32_t>(floats[i]));
    for (size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(store.GetString(key("string", i), "?"), strings[i]);
    for (size_t i = 0; i < bools.size(); ++i) EXPECT_EQ(store.GetBool(key("bool", i), !bools[i]), bools[i]);
}

TEST_F(ProgressStoreTest, AKeyHoldsOneTypeAndAnotherGetterReadsItsDefault) {
    store.SetInt("Cash", 1000);
    // A getter of another type does not convert: it acts as if the key were absent, and the stored
    // 1000 stays as it was.
    EXPECT_EQ(store.GetFloat("Cash", 9.f), 9.f);
    EXPECT_EQ(store.GetString("Cash", "none"), "none");
    EXPECT_TRUE(store.GetBool("Cash", true));
    EXPECT_EQ(store.GetInt("Cash"), 1000);

    store.SetString("Cash", "1000");  // a later write of another type replaces value and type
    reopen();
    EXPECT_EQ(store.GetInt("Cash", 7), 7);
    EXPECT_EQ(store.GetString("Cash"), "1000");
}

TEST_F(ProgressStoreTest, DeleteKeyMakesTheKeyAbsentForGood) {
    store.SetBool("isGoingEngine", true);
    store.SetInt("Cash", 50);
    // Committed first, so the deletion has to remove a row already in the file and not just a
    // pending write.
    store.commit();
    store.DeleteKey("isGoingEngine");
    store.DeleteKey("neverWritten");
    EXPECT_FALSE(store.HasKey("isGoingEngine"));
    EXPECT_FALSE(store.GetBool("isGoingEngine"));
    reopen();
    EXPECT_FALSE(store.HasKey("isGoingEngine"));
    EXPECT_EQ(store.GetInt("Cash"), 50);
}

TEST_F(ProgressStoreTest, DeleteAllClearsEveryKeyAndKeepsOnlyLaterWrites) {
    store.SetInt("Cash", 1000);
    store.SetString("StagePending", "Kestrel GTTurboStage");
    store.SetFloat("Kestrel GTBodyColorR", 1.f);
    store.commit();
    store.SetInt("Gem", 3);  // pending when DeleteAll comes: gone too
    // The clear has to reach the three committed keys and the pending Gem, yet come before the
    // Level write that follows. Applied in the wrong order, it would wipe Level too.
    store.DeleteAll();
    for (const char* key : {"Cash", "StagePending", "Kestrel GTBodyColorR", "Gem"})
        EXPECT_FALSE(store.HasKey(key)) << key;

    store.SetInt("Level", 1);  // the first-launch sequence runs again in the same frame
    reopen();
    EXPECT_EQ(store.GetInt("Level"), 1);
    for (const char* key : {"Cash", "StagePending", "Kestrel GTBodyColorR", "Gem"})
        EXPECT_FALSE(store.HasKey(key)) << key;
}

TEST_F(ProgressStoreTest, WritesShowAtOnceAndLastFromEachDurablePoint) {
    const struct {
        const char* name;
        std::function<void(game::ProgressStore&)> make_durable;
        bool main_file_alone;  // the change is in progress.db itself, not only in its log
    } cases[] = {
        {"frame-end commit", [](game::ProgressStore& s) { s.commit(); }, false},
        {"Save", [](game::ProgressStore& s) { s.Save(); }, true},
        {"close without commit", [](game::ProgressStore& s) { s.close(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir game_dir, after_crash;
        ASSERT_TRUE(store.open(game_dir.str(), kKeyMaterial));
        store.SetInt("Cash", 1234);
        store.SetString("MapName", "Miami");
        EXPECT_EQ(store.GetInt("Cash"), 1234);
        EXPECT_EQ(store.GetString("MapName"), "Miami");

        c.make_durable(store);
        // The copy stands for the disk after a crash, and the store is opened on it instead of on
        // game_dir. The flag is true just for the commit case, whose change may still sit in the
        // write-ahead log; for Save and close, progress.db has to be enough.
        snapshot_files(game_dir, after_crash, !c.main_file_alone);
        ASSERT_TRUE(store.open(after_crash.str(), kKeyMaterial));
        EXPECT_EQ(store.GetInt("Cash"), 1234);
        EXPECT_EQ(store.GetString("MapName"), "Miami");
        store.close();
    }
}

TEST_F(ProgressStoreTest, AKillBetweenCommitsLosesOnlyTheLastFrame) {
    store.SetInt("Cash", 900);
    store.commit();
    store.SetInt("Cash", 950);
    store.SetInt("Gem", 2);
    store.commit();
    store.SetInt("Cash", 1);  // this frame never ends
    store.DeleteKey("Gem");

    TempDir after_crash;
    // Taken while the last two changes are pending, with no commit or close after them. Cash must
    // therefore read 950 from the second commit, not 900 or 1, and Gem is still 2.
    snapshot_files(dir, after_crash);
    ASSERT_TRUE(store.open(after_crash.str(), kKeyMaterial));
    EXPECT_EQ(store.GetInt("Cash"), 950);
    EXPECT_EQ(store.GetInt("Gem"), 2);
    store.close();
}

TEST_F(ProgressStoreTest, ACommitWithNothingChangedWritesNothing) {
    store.SetInt("Cash", 10);
    store.commit();
    // SQLite appends changed pages to the write-ahead log, so its size tells whether a commit
    // wrote something.
    const auto log_size = fs::file_size(dir.file("progress.db-wal"));
    for (int frame = 0; frame < 5; ++frame) store.commit();
    EXPECT_EQ(fs::file_size(dir.file("progress.db-wal")), log_size);
    store.SetInt("Cash", 11);
    store.commit();
    EXPECT_GT(fs::file_size(dir.file("progress.db-wal")), log_size);
}

TEST_F(ProgressStoreTest, AValueSetToWhatTheKeyHoldsWritesNothingAndAnyRealChangeIsWritten) {
    // Two cases would look unchanged to a careless comparison: -0.f == 0.f is true though the bits
    // differ, and int 1 and true hold the same number under different types. Both must be written.
    const struct {
        const char* what;
        std::function<void(game::ProgressStore&)> set;
        bool writes;
    } cases[] = {
        {"the same int", [](game::ProgressStore& s) { s.SetInt("Cash", 10); }, false},
        {"the same float", [](game::ProgressStore& s) { s.SetFloat("Volume", 0.5f); }, false},
        {"the same bool", [](game::ProgressStore& s) { s.SetBool("Sound", true); }, false},
        {"the same string", [](game::ProgressStore& s) { s.SetString("MapName", "Miami"); }, false},
        {"another int", [](game::ProgressStore& s) { s.SetInt("Cash", 11); }, true},
        {"minus zero over zero", [](game::ProgressStore& s) { s.SetFloat("Zero", -0.f); }, true},
        {"the int's bits as another type", [](game::ProgressStore& s) { s.SetBool("One", true); }, true},
        {"another string", [](game::ProgressStore& s) { s.SetString("MapName", "Vice City"); }, true},
        {"a value back after its deletion",
         [](game::ProgressStore& s) {
             // If the second call compared 10 with the committed 10 and did nothing, the pending
             // deletion would win and the key would be lost.
             s.DeleteKey("Cash");
             s.SetInt("Cash", 10);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round starts from the same committed values, since the cases change them. The
        // commit also empties the pending writes, so the size taken next can grow only through
        // c.set.
        store.DeleteAll();
        store.SetInt("Cash", 10);
        store.SetFloat("Volume", 0.5f);
        store.SetBool("Sound", true);
        store.SetString("MapName", "Miami");
        store.SetFloat("Zero", 0.f);
        store.SetInt("One", 1);
        store.commit();
        const auto log_size = fs::file_size(dir.file("progress.db-wal"));
        c.set(store);
        store.commit();
        EXPECT_EQ(fs::file_size(dir.file("progress.db-wal")) > log_size, c.writes);
    }
    // The last round ended with Cash deleted and set back to 10, so this also shows on disk that
    // the later write won.
    reopen();
    EXPECT_EQ(store.GetInt("Cash"), 10) << "the value set last is the one stored";
    EXPECT_EQ(store.GetString("MapName"), "Miami");
    EXPECT_TRUE(store.GetBool("Sound"));
}

TEST(ProgressStoreMemoryOnly, WorksWithoutAFile) {
    auto& store = game::ProgressStore::instance();
    // The store is one shared instance, so values from earlier tests may remain. Closing it first
    // means that DeleteAll clears memory and not a file that another test left open.
    store.close();
    store.DeleteAll();
    EXPECT_FALSE(store.is_open());
    store.SetInt("Cash", 1000);
    store.SetString("LastIP", "192.0.2.1");
    // With no file behind the store, commit and Save must leave the values in memory untouched.
    store.commit();
    store.Save();
    EXPECT_EQ(store.GetInt("Cash"), 1000);
    EXPECT_EQ(store.GetString("LastIP"), "192.0.2.1");
    store.DeleteKey("Cash");
    EXPECT_FALSE(store.HasKey("Cash"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("LastIP"));
}

}  // namespace
