// The fault table: every way the save can be broken that the game is known to survive, one row each,
// with what must survive it. The rows of docs/hardening.md's table point here (or to the fault test
// that covers them in more depth: PowerLoss for kill -9 during purchases, DataFolderFaults for the data
// folder breaking under a running garage).
#include <gtest/gtest.h>
#include <signal.h>
#include <sodium.h>
#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <random>

#include "app/store_key.h"
#include "game/garage/progress_reset.h"
#include "game/race/ghost_file.h"
#include "game/shell/store/save_export.h"

#include "game/shell/store/fault_test_support.h"
#include "game/shell/store/full_disk_vfs.h"
#include "game/shell/store/store_database.h"
#include "game/shell/store/store_test_support.h"
#include "support/run_redline.h"

namespace {
namespace fs = std::filesystem;
using namespace store_test;

constexpr int kCash = 4321;         // the progress of the last clean exit (also in the backup)
constexpr int kCrashedCash = 5555;  // committed after it, then the game was killed
const std::string kDecal(40, 'd');

game::ProgressStore& store() {
    return game::ProgressStore::instance();
}

// A few hundred keys, so the file spans many pages and a damaged copy loses real rows.
void write_good_progress() {
    store().SetInt("Cash", kCash);
    for (int i = 0; i < 300; ++i) store().SetString("Kestrel GTDecal" + std::to_string(i), kDecal);
}

bool holds_good_progress() {
    return store().GetInt("Cash") == kCash && store().GetString("Kestrel GTDecal299") == kDecal;
}

std::string random_bytes(size_t size) {
    std::mt19937 rng(20261224);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// ---- at start: the save file and its backup ----

enum class Survives {
    Backup,    // the last clean exit's progress, from the backup
    SaveFile,  // the save file's progress, as found
    Nothing,   // a new game (there was nothing good to start from)
};

struct StartFault {
    const char* what;
    std::function<void(const TempDir&)> break_it;  // on a folder after a clean exit (backup beside it)
    bool keep_backup;                              // false: the backup is deleted first
    Survives survives;
    const char* logged;       // a log line that says what happened, or null when nothing is wrong
    bool kept_aside;          // the broken save file is kept as progress.db.broken-1
    bool not_a_file = false;  // what is kept aside is no regular file: it is kept as it is, never read
};

void replace_save(const TempDir& d, const std::function<std::string(const std::string&)>& with) {
    write_bytes(d.file("progress.db"), with(read_bytes(d.file("progress.db"))));
}

void truncated(const TempDir& d) {
    replace_save(d, [](const std::string& b) { return b.substr(0, b.size() / 2); });
}
void zeroed(const TempDir& d) {
    replace_save(d, [](const std::string& b) { return std::string(b.size(), '\0'); });
}
void randomised(const TempDir& d) {
    replace_save(d, [](const std::string& b) { return random_bytes(b.size()); });
}
void missing(const TempDir& d) {
    fs::remove(d.file("progress.db"));
}
void emptied(const TempDir& d) {
    write_bytes(d.file("progress.db"), "");
}
// Something that is no file in the save file's place.
void a_folder(const TempDir& d) {
    missing(d);
    fs::create_directory(d.file("progress.db"));
    write_bytes(d.file("progress.db") + "/inside", "kept with its folder");
}
void a_dangling_link(const TempDir& d) {
    missing(d);
    fs::create_symlink(d.file("nowhere/progress.db"), d.file("progress.db"));
}
void a_link_to_a_device(const TempDir& d) {
    missing(d);
    fs::create_symlink("/dev/zero", d.file("progress.db"));
}
void a_fifo(const TempDir& d) {
    missing(d);
    ASSERT_EQ(::mkfifo(d.file("progress.db").c_str(), 0600), 0);
}

std::vector<StartFault> start_faults() {
    std::vector<StartFault> rows;
    const struct {
        const char* what;
        std::function<void(const TempDir&)> break_it;
        bool damage;  // counts as a damaged file (rather than a lost one)
    } breaks[] = {{"truncated", truncated, true},
                  {"zeroed", zeroed, true},
                  {"random bytes", randomised, true},
                  {"missing", missing, false},
                  {"empty", emptied, false}};
    for (const auto& b : breaks) {
        rows.push_back({b.what, b.break_it, true, Survives::Backup,
                        b.damage ? "restored progress from the backup" : "restoring the backup", b.damage});
        rows.push_back({b.what, b.break_it, false, Survives::Nothing,
                        b.damage ? "starting with empty progress" : nullptr, b.damage});
    }
    // No file at all in its place: damage, moved aside as it is (a FIFO is never opened, so the start
    // cannot block on it).
    const struct {
        const char* what;
        void (*break_it)(const TempDir&);
        const char* logged;
    } not_files[] = {{"a folder", a_folder, "is a folder, not a file"},
                     {"a dangling link", a_dangling_link, "is a link to nothing, not a file"},
                     {"a link to a device", a_link_to_a_device, "is a link to a device, not a file"},
                     {"a FIFO", a_fifo, "is a FIFO, not a file"}};
    for (const auto& n : not_files) {
        rows.push_back({n.what, n.break_it, true, Survives::Backup, n.logged, true, true});
        rows.push_back(
            {n.what, n.break_it, false, Survives::Nothing, "starting with empty progress", true, true});
    }
    rows.push_back({"both files bad",
                    [](const TempDir& d) {
                        randomised(d);
                        write_bytes(d.file("progress.db.bak"), random_bytes(5000));
                    },
                    true, Survives::Nothing, "the backup is damaged too", true});
    // After a crash the save file is ahead of the backup; swapped, the older one is found first. Both
    // are sound files: the game starts from the one in the save file's place, nothing is damaged.
    rows.push_back({"files swapped",
                    [](const TempDir& d) {
                        fs::rename(d.file("progress.db"), d.file("swap"));
                        fs::rename(d.file("progress.db.bak"), d.file("progress.db"));
                        fs::rename(d.file("swap"), d.file("progress.db.bak"));
                    },
                    true, Survives::SaveFile, nullptr, false});
    return rows;
}

TEST(FaultTable, ASaveFileDamagedOrLostAtStartLosesNothingTheBackupHolds) {
    engine::Log::set_echo(false);
    for (const StartFault& row : start_faults()) {
        SCOPED_TRACE(std::string(row.what) + (row.keep_backup ? ", good backup" : ", no backup"));
        TempDir dir;
        ASSERT_TRUE(store().open(dir.str(), kKeyMaterial));
        write_good_progress();
        store().close();
        if (!row.keep_backup) fs::remove(dir.file("progress.db.bak"));
        // The swap row needs a save file ahead of its backup: a later commit, then the kill.
        if (row.survives == Survives::SaveFile) {
            const std::string last_backup = read_bytes(dir.file("progress.db.bak"));
            ASSERT_TRUE(store().open(dir.str(), kKeyMaterial));
            store().SetInt("Cash", kCrashedCash);
            store().Save();
            store().close();
            write_bytes(dir.file("progress.db.bak"), last_backup);
        }
        row.break_it(dir);
        const auto broken_type = fs::symlink_status(dir.file("progress.db")).type();
        const std::string broken =
            row.not_a_file || !fs::exists(dir.file("progress.db")) ? "" : read_bytes(dir.file("progress.db"));

        LogWatch log;
        ASSERT_TRUE(store().open(dir.str(), kKeyMaterial)) << log.all();
        switch (row.survives) {
            case Survives::Backup:
                EXPECT_TRUE(holds_good_progress()) << log.all();
                break;
            case Survives::SaveFile:
                EXPECT_EQ(store().GetInt("Cash"), kCash) << "the older file, found in the save file's place";
                EXPECT_EQ(store().GetString("Kestrel GTDecal299"), kDecal);
                break;
            case Survives::Nothing:
                EXPECT_FALSE(store().HasKey("Cash")) << log.all();
                break;
        }
        if (row.logged) {
            EXPECT_TRUE(log.saw(row.logged)) << log.all();
        }
        if (row.kept_aside && row.not_a_file) {
            EXPECT_EQ(fs::symlink_status(dir.file("progress.db.broken-1")).type(), broken_type) << log.all();
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("progress.db"))));
        } else if (row.kept_aside) {
            EXPECT_EQ(read_bytes(dir.file("progress.db.broken-1")), broken);
        } else {
            EXPECT_FALSE(log.saw("is damaged")) << log.all();
        }

        // The game goes on saving, and its clean exit leaves a backup with everything in it.
        store().SetInt("Gem", 9);
        store().close();
        EXPECT_GT(read_bytes(dir.file("progress.db.bak")).size(), 0u);
        ASSERT_TRUE(store().open(dir.str(), kKeyMaterial));
        EXPECT_EQ(store().GetInt("Gem"), 9);
        if (row.survives == Survives::Backup) {
            EXPECT_TRUE(holds_good_progress());
        }
        store().close();
    }
}

// ---- at start: a damaged write-ahead log ----

// A session killed with its log still there: the clean exit's progress in the database, then a commit
// in the middle of the session and one at its end (settings among them) in the log. With `checkpoint`
// the end was also copied into the database (a Save) before the kill.
struct KilledSession {
    std::string log;             // progress.db-wal as the kill left it
    size_t middle_log_size = 0;  // the log's size after the middle commit
};

constexpr int kMiddleCash = kCash + 1, kEndCash = kCash + 2;

KilledSession kill_a_session(const TempDir& dir, bool checkpoint) {
    KilledSession session;
    EXPECT_TRUE(store().open(dir.str(), kKeyMaterial));
    store().SetInt("Cash", kMiddleCash);
    store().commit();
    session.middle_log_size = fs::file_size(dir.file("progress.db-wal"));
    store().SetInt("Cash", kEndCash);
    store().SetInt("Volume", 2);  // a setting saved at the end of the session
    for (int i = 0; i < 40; ++i) store().SetString("Kestrel GTDecal" + std::to_string(i), "late");
    store().commit();
    if (checkpoint) store().Save();
    // The files as a kill -9 leaves them: the database, its log and the log's shared-memory index (and
    // the backup of the clean exit before).
    const char* files[] = {"progress.db", "progress.db-wal", "progress.db-shm", "progress.db.bak"};
    TempDir killed;
    for (const char* name : files) fs::copy_file(dir.file(name), killed.file(name));
    store().close();
    for (const char* name : files)
        fs::copy_file(killed.file(name), dir.file(name), fs::copy_options::overwrite_existing);
    session.log = read_bytes(dir.file("progress.db-wal"));
    return session;
}

TEST(FaultTable, ADamagedLogIsKeptAsideAndTheDatabaseStartsWithoutIt) {
    engine::Log::set_echo(false);
    const struct {
        const char* what;
        bool checkpoint;  // the end of the session was in the database already
        std::function<std::string(const KilledSession&, const TempDir&)> damage;
    } rows[] = {
        {"cut after a checkpoint, at the end of the middle commit", true,
         [](const KilledSession& s, const TempDir&) { return s.log.substr(0, s.middle_log_size); }},
        {"cut inside a frame", false,
         [](const KilledSession& s, const TempDir&) { return s.log.substr(0, s.log.size() - 100); }},
        {"cut inside its header", false,
         [](const KilledSession& s, const TempDir&) { return s.log.substr(0, 20); }},
        {"a byte flipped in its first frame", false,
         [](const KilledSession& s, const TempDir&) {
             std::string log = s.log;
             log[32 + 24 + 200] ^= 0x10;
             return log;
         }},
        {"zeroed", false,
         [](const KilledSession& s, const TempDir&) { return std::string(s.log.size(), '\0'); }},
        {"another database's log", false,
         [](const KilledSession&, const TempDir&) {
             TempDir other;
             EXPECT_TRUE(store().open(other.str(), kKeyMaterial));
             write_good_progress();
             store().close();
             return kill_a_session(other, false).log;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        ASSERT_TRUE(store().open(dir.str(), kKeyMaterial));
        write_good_progress();
        store().close();
        const KilledSession session = kill_a_session(dir, row.checkpoint);
        const std::string damaged = row.damage(session, dir);
        write_bytes(dir.file("progress.db-wal"), damaged);

        LogWatch log;
        ASSERT_TRUE(store().open(dir.str(), kKeyMaterial)) << log.all();
        EXPECT_TRUE(log.saw("-wal cannot be replayed")) << log.all();
        EXPECT_TRUE(read_bytes(dir.file("progress.db-wal.broken-1")) == damaged) << "kept byte for byte";
        // The database's own state, whole: the session's end where it had been copied in, else the last
        // clean exit. Never the middle's cash beside the end's settings.
        if (row.checkpoint) {
            EXPECT_EQ(store().GetInt("Cash"), kEndCash) << log.all();
            EXPECT_EQ(store().GetInt("Volume"), 2);
            EXPECT_EQ(store().GetString("Kestrel GTDecal39"), "late");
        } else {
            EXPECT_EQ(store().GetInt("Cash"), kCash) << log.all();
            EXPECT_FALSE(store().HasKey("Volume"));
            EXPECT_EQ(store().GetString("Kestrel GTDecal39"), kDecal);
        }
        EXPECT_EQ(store().GetString("Kestrel GTDecal299"), kDecal);
        EXPECT_FALSE(log.saw("is damaged")) << log.all();

        store().SetInt("Gem", 9);  // and the game saves on
        store().close();
        ASSERT_TRUE(store().open(dir.str(), kKeyMaterial));
        EXPECT_EQ(store().GetInt("Gem"), 9);
        store().close();
    }
}

// The log of a killed session that is whole is replayed as before: nothing kept aside, nothing lost.
// So is one that ends in part of a frame: a kill or a power cut in the middle of writing a commit
// that never finished (its committed frames before it are all there).
TEST(FaultTable, AWholeLogOfAKilledSessionIsReplayed) {
    engine::Log::set_echo(false);
    for (const bool checkpoint : {false, true})
        for (const bool torn_tail : {false, true}) {
            SCOPED_TRACE(std::string(checkpoint ? "after a checkpoint" : "no checkpoint") +
                         (torn_tail ? ", part of a frame at the end" : ""));
            TempDir dir;
            ASSERT_TRUE(store().open(dir.str(), kKeyMaterial));
            write_good_progress();
            store().close();
            const KilledSession session = kill_a_session(dir, checkpoint);
            // The first 1,000 bytes of a frame of the same log: its header with the log's salts and the
            // start of a page, as far as the write got.
            if (torn_tail)
                write_bytes(dir.file("progress.db-wal"), session.log + session.log.substr(32, 1000));
            LogWatch log;
            ASSERT_TRUE(store().open(dir.str(), kKeyMaterial));
            EXPECT_FALSE(log.saw("cannot be replayed")) << log.all();
            EXPECT_FALSE(fs::exists(dir.file("progress.db-wal.broken-1")));
            EXPECT_EQ(store().GetInt("Cash"), kEndCash);
            EXPECT_EQ(store().GetInt("Volume"), 2);
            store().close();
        }
}

// ---- a folder that appears after the start ----

// A saved game, as another folder holds it after a clean exit (the save file and its backup).
void make_saved_game(const fs::path& folder) {
    TempDir made;
    EXPECT_TRUE(store().open(made.str(), kKeyMaterial));
    write_good_progress();
    store().close();
    fs::create_directories(folder);
    for (const char* name : {"progress.db", "progress.db.bak"})
        fs::copy_file(made.path() / name, folder / name);
}

// The game starts on a folder that is not there yet (a symlink to a folder made later) or is an empty
// mount point, plays a new game, and then the real folder appears with a save in it. The save is kept,
// file and backup, and the new game is dropped, as the log says.
TEST(FaultTable, AFolderWithASaveThatAppearsAfterTheStartIsKeptNotWrittenOver) {
    engine::Log::set_echo(false);
    const struct {
        const char* what;
        std::function<fs::path(const TempDir&)> before;  // the data folder as the game starts on it
        std::function<void(const TempDir&)> appear;
        bool retry_at_scene_load;
    } rows[] = {
        {"a symlink to a folder made later",
         [](const TempDir& root) {
             fs::create_symlink(root.path() / "real", root.path() / "data");
             return root.path() / "data";
         },
         [](const TempDir& root) { fs::rename(root.path() / "saved", root.path() / "real"); }, false},
        {"a symlink to a folder made later, found at a scene load",
         [](const TempDir& root) {
             fs::create_symlink(root.path() / "real", root.path() / "data");
             return root.path() / "data";
         },
         [](const TempDir& root) { fs::rename(root.path() / "saved", root.path() / "real"); }, true},
        {"a late mount over an empty folder",
         [](const TempDir& root) {
             fs::create_directory(root.path() / "data");
             return root.path() / "data";
         },
         [](const TempDir& root) {
             fs::rename(root.path() / "data", root.path() / "under the mount");
             fs::rename(root.path() / "saved", root.path() / "data");
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir root;
        make_saved_game(root.path() / "saved");
        fs::remove(root.path() / "saved" / "progress.lock");
        const fs::path data = row.before(root);
        LogWatch log;
        store().open(data.string(), kKeyMaterial);
        EXPECT_FALSE(store().HasKey("Cash"));
        store().SetInt("NewGame", 1);  // the new game the garage starts
        store().SetInt("Cash", 1000);
        store().SetInt("Kestrel Wagon", 1);
        for (int frame = 0; frame < 5; ++frame) store().commit();

        row.appear(root);
        const std::string saved = read_bytes(data / "progress.db");
        const std::string backup = read_bytes(data / "progress.db.bak");
        if (row.retry_at_scene_load) {
            store().commit();
            store().retry_saving();
        } else {
            for (int frame = 0; frame < 2 * game::StoreDatabase::kRetryInterval; ++frame) store().commit();
        }
        EXPECT_TRUE(log.saw("now holds saved progress that was not there at the start; it is kept"))
            << log.all();
        EXPECT_TRUE(log.saw("its 3 progress values are dropped")) << log.all();
        EXPECT_TRUE(holds_good_progress()) << log.all();
        EXPECT_FALSE(store().HasKey("Kestrel Wagon")) << "nothing of the new game is mixed in";
        EXPECT_FALSE(store().unsaved());
        EXPECT_TRUE(read_bytes(data / "progress.db.bak") == backup) << "the backup untouched";
        EXPECT_FALSE(fs::exists(data / "progress.db.broken-1")) << "the save is not moved aside either";

        store().SetInt("Gem", 4);  // playing on saves into the found save
        store().close();
        EXPECT_TRUE(read_bytes(data / "progress.db") != saved) << "written into";
        ASSERT_TRUE(store().open(data.string(), kKeyMaterial)) << log.all();
        EXPECT_TRUE(holds_good_progress());
        EXPECT_EQ(store().GetInt("Gem"), 4);
        store().close();
        fs::remove(data / "progress.db");  // the backup written at the close holds it all too
        ASSERT_TRUE(store().open(data.string(), kKeyMaterial));
        EXPECT_TRUE(holds_good_progress());
        EXPECT_EQ(store().GetInt("Gem"), 4);
        store().close();
    }
}

// ---- while running: the folder, the disk and the log ----

struct RunFault {
    const char* what;
    // Breaks things before the store opens (at start) or after (mid-run); returns what mends them.
    std::function<std::function<void()>(const TempDir&)> at_start;
    std::function<std::function<void()>(const TempDir&)> mid_run;
    bool retry_at_scene_load;  // mended, then saved by a scene load rather than by the commit interval
    const char* logged;
};

std::function<void()> read_only_folder(const TempDir& d) {
    fs::permissions(d.path(), fs::perms::owner_read | fs::perms::owner_exec);
    return [p = d.path()] { fs::permissions(p, fs::perms::owner_all); };
}

std::function<void()> full_disk(const TempDir&) {
    auto disk = std::make_shared<ScopedFullDisk>();
    return [disk] { disk->free(); };
}

std::vector<RunFault> run_faults() {
    return {
        {"folder read-only at start, then freed", read_only_folder, nullptr, false,
         "progress is kept in memory only"},
        {"folder read-only at start, freed, saved at a scene load", read_only_folder, nullptr, true,
         "progress is kept in memory only"},
        {"disk full at start, then freed", full_disk, nullptr, false, "progress is kept in memory only"},
        {"disk full at start, freed, saved at a scene load", full_disk, nullptr, true,
         "progress is kept in memory only"},
        {"disk full mid-run, then freed", nullptr, full_disk, false, "cannot save to"},
        {"log file deleted mid-run", nullptr,
         [](const TempDir& d) {
             fs::remove(d.file("progress.db-wal"));
             return std::function<void()>([] {});
         },
         false, "-wal is no longer in its folder"},
        {"save file deleted mid-run", nullptr,
         [](const TempDir& d) {
             fs::remove(d.file("progress.db"));
             return std::function<void()>([] {});
         },
         false, "is no longer in its folder"},
    };
}

// Each row: a clean exit with the good progress, then a run that meets the fault, goes on playing, has
// the fault mended, and is killed without a clean exit. The next start must find the progress from
// before the fault and every change made during it.
TEST(FaultTable, TheFolderTheDiskOrTheLogFailingWhileRunningLosesNothingOnceMended) {
    engine::Log::set_echo(false);
    for (const RunFault& row : run_faults()) {
        SCOPED_TRACE(row.what);
        ScopedFilePermissions permissions;
        if (!permissions.active()) GTEST_SKIP() << "file permissions cannot bind this process";
        TempDir dir;
        ASSERT_TRUE(store().open(dir.str(), kKeyMaterial));
        write_good_progress();
        store().close();

        LogWatch log;
        std::function<void()> mend;
        if (row.at_start) mend = row.at_start(dir);
        const bool opened = store().open(dir.str(), kKeyMaterial);
        EXPECT_EQ(opened, !row.at_start);
        EXPECT_TRUE(holds_good_progress()) << "read even where it cannot be written";
        store().SetInt("Cash", kCash + 1);  // changes before the fault mid-run
        store().commit();
        if (row.mid_run) mend = row.mid_run(dir);
        store().SetInt("Gem", 3);
        store().DeleteKey("Kestrel GTDecal0");
        for (int frame = 0; frame < 5; ++frame) store().commit();
        EXPECT_EQ(log.count(row.logged), 1u) << log.all();
        EXPECT_EQ(store().GetInt("Gem"), 3) << "the game plays on from memory";

        mend();
        if (row.retry_at_scene_load) {
            store().commit();
            store().retry_saving();
        } else {
            for (int frame = 0; frame < 2 * game::StoreDatabase::kRetryInterval; ++frame) store().commit();
        }
        EXPECT_FALSE(store().unsaved()) << log.all();
        TempDir after_kill;  // the files as a kill -9 now would leave them
        snapshot_files(dir, after_kill);
        store().close();

        ASSERT_TRUE(store().open(after_kill.str(), kKeyMaterial)) << log.all();
        EXPECT_EQ(store().GetInt("Cash"), kCash + 1) << log.all();
        EXPECT_EQ(store().GetInt("Gem"), 3);
        EXPECT_FALSE(store().HasKey("Kestrel GTDecal0")) << "a deletion during the fault holds too";
        EXPECT_EQ(store().GetString("Kestrel GTDecal299"), kDecal);
        EXPECT_FALSE(log.saw("damaged")) << log.all();
        store().close();
    }
}

// A fault that lasts to the end: the exit says the run's progress could not be saved, and the next start
// still finds the progress from before.
TEST(FaultTable, AFaultLastingToTheEndIsReportedAndTheOldProgressStays) {
    engine::Log::set_echo(false);
    for (const auto& row : run_faults()) {
        if (!row.at_start && std::string(row.what).find("disk full") == std::string::npos) continue;
        if (row.retry_at_scene_load) continue;
        SCOPED_TRACE(row.what);
        ScopedFilePermissions permissions;
        if (!permissions.active()) GTEST_SKIP() << "file permissions cannot bind this process";
        TempDir dir;
        ASSERT_TRUE(store().open(dir.str(), kKeyMaterial));
        write_good_progress();
        store().close();
        const std::string backup = read_bytes(dir.file("progress.db.bak"));

        LogWatch log;
        std::function<void()> mend = row.at_start ? row.at_start(dir) : nullptr;
        store().open(dir.str(), kKeyMaterial);
        if (row.mid_run) mend = row.mid_run(dir);
        store().SetInt("Cash", 1);
        for (int frame = 0; frame < 3; ++frame) store().commit();
        EXPECT_TRUE(store().unsaved());
        EXPECT_FALSE(store().close());
        EXPECT_TRUE(log.saw("this run's progress could not be saved")) << log.all();
        mend();
        EXPECT_EQ(read_bytes(dir.file("progress.db.bak")), backup);
        ASSERT_TRUE(store().open(dir.str(), kKeyMaterial));
        EXPECT_TRUE(holds_good_progress()) << log.all();
        store().close();
    }
}

// The whole game, headless, on a folder that can never be made: it plays, and its exit says plainly that
// the session's progress could not be saved, in words and in its status (5), so no script takes it for
// a saved run.
TEST(FaultTable, AGameThatCouldNeverSaveSaysSoAtItsExit) {
    TempDir root;
    write_bytes(root.file("file"), "a file where the data folder should be");
    std::ofstream(root.file("play.script")) << "set Cash int 777\nrun 1\nget Cash\n";
    const auto run = fault_test::run_game(
        {"--headless", "--data-dir", root.file("file") + "/redline", "--script", root.file("play.script")});
    EXPECT_EQ(run.exit_code, 5) << run.out;
    EXPECT_NE(run.out.find("Cash=777"), std::string::npos) << "the game plays on from memory\n" << run.out;
    EXPECT_NE(run.out.find("This session's progress could not be saved."), std::string::npos) << run.out;
}

// ---- two copies of the game on one data folder ----

// The first copy plays on and saves; a second one started on its folder says plainly that the game is
// already open there and, headless, stops with status 4 before touching anything (an export or import
// too). The first's progress is whole afterwards, the second's change nowhere.
TEST(FaultTable, ASecondCopyOnTheSameFolderRefusesToWriteAndTheFirstKeepsItsProgress) {
    TempDir root;
    const fs::path data = root.path() / "data";
    // The first copy's changes are saved by the time its screenshot is there (a marker the test can see).
    std::ofstream(root.file("first.script"))
        << "set NewGame int 1\nset Cash int 777\nset Marker int 1\nrun 0.2\n"
        << "screenshot " << root.file("playing.png") << "\nrun 1000000\n";
    std::ofstream(root.file("second.script")) << "set Cash int 1\nset Second int 1\nrun 5\nget Cash\n";
    std::ofstream(root.file("read.script")) << "get Cash\nget Marker\nget Second\n";
    fault_test::ChildResult second, second_import;
    const auto first = fault_test::run_game(
        {"--headless", "--data-dir", data.string(), "--script", root.file("first.script")},
        std::chrono::milliseconds(1), SIGTERM, [&] {
            if (!fs::exists(root.file("playing.png"))) return false;
            second = fault_test::run_game(
                {"--headless", "--data-dir", data.string(), "--script", root.file("second.script")});
            second_import = fault_test::run_game({"--data-dir", data.string(), "--import-save", "/dev/null"});
            return true;
        });
    EXPECT_EQ(second.exit_code, 4) << second.out;
    EXPECT_NE(second.out.find("the game is already open on the data folder " + data.string()),
              std::string::npos)
        << second.out;
    EXPECT_EQ(second.out.find("Cash="), std::string::npos) << "the second copy's script never ran\n"
                                                           << second.out;
    EXPECT_EQ(second_import.exit_code, 4) << second_import.out;
    EXPECT_TRUE(fault_test::file_contains(data / "redline.log", "this copy runs without writing"));

    EXPECT_EQ(first.exit_code, 128 + SIGTERM) << first.out;
    EXPECT_NE(first.out.find("progress saved"), std::string::npos) << first.out;
    EXPECT_EQ(first.out.find("cannot save"), std::string::npos) << first.out;
    const auto read = fault_test::run_game(
        {"--headless", "--data-dir", data.string(), "--script", root.file("read.script")});
    EXPECT_EQ(read.exit_code, 0) << read.out;
    EXPECT_EQ(fault_test::read_gets(read.out, {"Cash", "Marker", "Second"}),
              (std::map<std::string, std::string>{{"Cash", "777"}, {"Marker", "1"}}))
        << read.out;
}

// ---- signals: the game stops as at its own quit ----

// One run per signal and mode, each its own test so they run side by side.
void signal_commits_the_store_and_writes_the_backup(int signal_number, const char* name, bool window) {
    TempDir root;
    std::ofstream(root.file("long.script")) << "set Marker int 77\nrun 1000000\n";
    const fs::path data = root.path() / "data";
    std::vector<std::string> args = {"--data-dir", data.string()};
    if (!window) args = {"--headless", "--data-dir", data.string(), "--script", root.file("long.script")};
    // The signal comes once the game plays: the garage has placed its car (headless, the script's first
    // frame has been saved).
    const auto ready = [log = data / "redline.log", window] {
        return fault_test::file_contains(log, window ? "HP " : "progress store: opened");
    };
    const auto run = fault_test::run_game(args, std::chrono::milliseconds(300), signal_number, ready);
    ASSERT_FALSE(run.hung) << "the game still ran 15 s after " << name << "\n" << run.out;
    EXPECT_EQ(run.exit_code, 128 + signal_number) << run.out;
    EXPECT_NE(run.out.find(std::string("stopped by ") + name + "; progress saved"), std::string::npos)
        << run.out;
    // The backup is only written by a clean exit: it is the proof the shutdown ran.
    ASSERT_TRUE(fs::exists(data / "progress.db.bak")) << run.out;
    TempDir check;
    fs::copy_file(data / "progress.db.bak", check.path() / "progress.db");
    std::ofstream(root.file("read.script")) << "get Marker\nget NewGame\n";
    const auto read =
        fault_test::run_game({"--headless", "--data-dir", check.str(), "--script", root.file("read.script")});
    EXPECT_NE(read.out.find(window ? "NewGame=1" : "Marker=77"), std::string::npos) << read.out;
}

TEST(FaultTable, SignalsSigtermHeadlessCommitTheStoreAndWriteTheBackup) {
    signal_commits_the_store_and_writes_the_backup(SIGTERM, "SIGTERM", false);
}
TEST(FaultTable, SignalsSigintHeadlessCommitTheStoreAndWriteTheBackup) {
    signal_commits_the_store_and_writes_the_backup(SIGINT, "SIGINT", false);
}
TEST(FaultTable, SignalsSighupHeadlessCommitTheStoreAndWriteTheBackup) {
    signal_commits_the_store_and_writes_the_backup(SIGHUP, "SIGHUP", false);
}
TEST(FaultTable, SignalsSigtermInAWindowCommitTheStoreAndWriteTheBackup) {
    signal_commits_the_store_and_writes_the_backup(SIGTERM, "SIGTERM", true);
}
TEST(FaultTable, SignalsSigintInAWindowCommitTheStoreAndWriteTheBackup) {
    signal_commits_the_store_and_writes_the_backup(SIGINT, "SIGINT", true);
}
TEST(FaultTable, SignalsSighupInAWindowCommitTheStoreAndWriteTheBackup) {
    signal_commits_the_store_and_writes_the_backup(SIGHUP, "SIGHUP", true);
}

// ---- values that cannot lie ----

// A save edited with the build's own key (the key ships with the game): what the game reads back.
void edit_save(const TempDir& data, const std::function<void()>& edit) {
    ASSERT_TRUE(store().open(data.str(), app::store_key_material()));
    edit();
    store().close();
}

// The game as a child, stopped after two minutes at most (a bound against a hang, not a goal).
testing_support::RedlineRun run_bounded(const std::string& args) {
    return testing_support::run_redline(args, "timeout 120", true);
}

std::string run_script(const TempDir& data, const std::string& script, const std::string& extra = "") {
    std::ofstream(data.file("play.script")) << script;
    const auto run = run_bounded("--headless --language English --data-dir " + data.str() + " " + extra +
                                 " --script " + data.file("play.script"));
    EXPECT_EQ(run.status, 0) << run.out;
    return run.out;
}

// Every value outside its range is read as the nearest one inside and named in the log; the garage then
// prices and sells from the mended values (a car index of -100,000 used to price rims at -9,999,400$,
// and buying them added that much cash).
TEST(FaultTable, StoredValuesOutsideTheirRangesAreReadAsTheNearestInside) {
    engine::Log::set_echo(false);
    TempDir data;
    edit_save(data, [] {
        store().SetInt("NewGame", 1);
        store().SetInt("NewLevel", 1);
        store().SetInt("Car", -100000);
        store().SetInt("Cash", -5);
        store().SetInt("Gem", 2147483647);
        store().SetInt("Level", 99);
        store().SetInt("Kestrel WagonTurboStage", 99);
        store().SetInt("Night Cityprogress", -2147483647 - 1);
        store().SetFloat("Kestrel WagonGear1Ratio", std::nanf(""));
        store().SetString("StagePending", "Cash");
    });
    const std::string out =
        run_script(data,
                   "run 1.5\ntap Back\ntap GoRims\nrun 0.6\ntext rims_price\ntap NextRims\n"
                   "tap BuyRims\nrun 0.6\nget Cash\nget Car\nget Gem\nget Level\n"
                   "get Kestrel WagonTurboStage\nget Night Cityprogress\nget Kestrel WagonRims1\n"
                   "get StagePending\nget Kestrel WagonGear1Ratio\n",
                   "--scene garage");
    for (const char* line :
         {"rims_price: 600$", "Cash=0", "Car=0", "Gem=1000000", "Level=50", "Kestrel WagonTurboStage=5",
          "Night Cityprogress=0", "Kestrel WagonRims1 absent", "StagePending absent"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    // A ratio that is no number reads as not set: the car's start-up stores its template's ratio.
    const auto ratio = fault_test::read_gets(out, {"Kestrel WagonGear1Ratio"});
    ASSERT_TRUE(ratio.count("Kestrel WagonGear1Ratio")) << out;
    const float r = std::stof(ratio.at("Kestrel WagonGear1Ratio"));
    EXPECT_TRUE(r >= game::tuning_bounds::kMinGearRatio && r <= game::tuning_bounds::kMaxGearRatio) << r;
    const std::string log = read_bytes(data.file("redline.log"));
    for (const char* line :
         {"\"Car\" is -100000, outside 0 to 7; it reads as 0",
          "\"Cash\" is -5, outside 0 to 1000000000; it reads as 0",
          "\"Kestrel WagonGear1Ratio\" is nan, outside 0 (not set) or 0.4 to 4; it reads as 0",
          "\"StagePending\" is \"Cash\", none of the names the game knows there; it reads as absent"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

// An import with one value outside its range is refused whole, naming the key; nothing changes.
TEST(FaultTable, AnImportHoldingAValueOutsideItsRangeIsRefusedNamingTheKey) {
    engine::Log::set_echo(false);
    TempDir data, elsewhere;
    edit_save(data, [] { store().SetInt("Cash", 777); });
    const std::string file = elsewhere.file("edited.rlsave");
    const struct {
        const char* key;
        std::function<void()> edit;
    } edits[] = {
        {"\"Cash\" is -5", [] { store().SetInt("Cash", -5); }},
        {"\"Car\" is -100000", [] { store().SetInt("Car", -100000); }},
        {"\"Kestrel WagonGear2Ratio\" is inf", [] { store().SetFloat("Kestrel WagonGear2Ratio", INFINITY); }},
        {"\"MapName\" is \"Atlantis\"", [] { store().SetString("MapName", "Atlantis"); }},
        {"\"Last_Daily_Reward_Time\" is \"31/04/2026 10:00:00\"",
         [] { store().SetString("Last_Daily_Reward_Time", "31/04/2026 10:00:00"); }},
        {"\"Level\" is a float", [] { store().SetFloat("Level", 3.f); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.key);
        edit_save(elsewhere, [&] {
            store().SetInt("Cash", 100);
            e.edit();
            ASSERT_TRUE(game::export_save(file).ok);
        });
        const auto run = run_bounded("--data-dir " + data.str() + " --import-save " + file);
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find(e.key), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("the progress is unchanged"), std::string::npos) << run.out;
        EXPECT_NE(run_script(data, "get Cash\n", {}).find("Cash=777"), std::string::npos);
    }
}

// An export's records, as its layout lays them out, and what follows them before the checksum (the
// keyed tag, where the format has one).
struct ExportParts {
    std::string header;                // magic, format, count
    std::vector<std::string> records;  // key hash, type, length, sealed box
    std::string key_of(size_t i) const { return records[i].substr(0, 16); }
    std::string tag;
};

ExportParts split_export(const std::string& bytes) {
    ExportParts parts;
    parts.header = bytes.substr(0, 16);
    const auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        return v;
    };
    size_t at = 16;
    for (uint32_t i = 0, n = u32(12); i < n; ++i) {
        const size_t length = 21 + u32(at + 17);
        parts.records.push_back(bytes.substr(at, length));
        at += length;
    }
    parts.tag = bytes.substr(at, bytes.size() - 32 - at);
    return parts;
}

// What anyone can do without the key: lay records out again and make the checksum match them.
std::string join_export(const ExportParts& parts) {
    std::string out = parts.header;
    const auto n = static_cast<uint32_t>(parts.records.size());
    for (int i = 0; i < 4; ++i) out[12 + i] = static_cast<char>(n >> (8 * i));
    for (const auto& r : parts.records) out += r;
    out += parts.tag;
    unsigned char sum[32];
    crypto_generichash(sum, sizeof sum, reinterpret_cast<const unsigned char*>(out.data()), out.size(),
                       nullptr, 0);
    return out + std::string(reinterpret_cast<const char*>(sum), sizeof sum);
}

// Records of two exports combined (the cars of the newer beside the cash of the older), reordered or
// dropped, with the checksum made to match: every such file is refused and the progress stays.
TEST(FaultTable, AnExportsRecordsCannotBeSplicedReorderedOrDropped) {
    engine::Log::set_echo(false);
    TempDir data, elsewhere;
    edit_save(data, [] { store().SetInt("Cash", 777); });
    const std::string newer = elsewhere.file("newer.rlsave"), older = elsewhere.file("older.rlsave");
    edit_save(elsewhere, [&] {
        store().SetInt("Cash", 99999);
        ASSERT_TRUE(game::export_save(older).ok);
        store().SetInt("Cash", 100);
        store().SetInt("Tempest RS", 1);
        store().SetInt("Brawler V8", 1);
        ASSERT_TRUE(game::export_save(newer).ok);
    });
    const ExportParts cars = split_export(read_bytes(newer)), cash = split_export(read_bytes(older));
    ASSERT_EQ(cars.records.size(), 3u);
    ASSERT_EQ(cash.records.size(), 1u);
    const struct {
        const char* what;
        std::function<void(ExportParts&)> change;
    } changes[] = {
        {"the older cash spliced in",
         [&](ExportParts& p) {
             for (auto& r : p.records)
                 if (r.substr(0, 16) == cash.key_of(0)) r = cash.records[0];
         }},
        {"two records swapped", [](ExportParts& p) { std::swap(p.records[0], p.records[1]); }},
        {"a record dropped", [](ExportParts& p) { p.records.pop_back(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        ExportParts parts = cars;
        c.change(parts);
        const std::string file = elsewhere.file("changed.rlsave");
        write_bytes(file, join_export(parts));
        const auto run = run_bounded("--data-dir " + data.str() + " --import-save " + file);
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_NE(run.out.find("it is not sealed with this game's key"), std::string::npos) << run.out;
        EXPECT_NE(run_script(data, "get Cash\n").find("Cash=777"), std::string::npos);
    }
    // The file as written imports.
    ASSERT_EQ(run_bounded("--data-dir " + data.str() + " --import-save " + newer).status, 0);
    EXPECT_NE(run_script(data, "get Cash\nget Tempest RS\n").find("Cash=100\nTempest RS=1"),
              std::string::npos);
}

// A clock past the year 9999 wrote five-digit years no reader could parse: the next start took the
// claim as a long absence and offered day 1 again, at every start. The clock now reads as the last
// moment a stamp holds, so the claim, the reminders and their fire times all read back.
TEST(FaultTable, AClockPastTheLastYearAStampHoldsWritesStampsThatReadBack) {
    TempDir data;
    const std::string clock = "--platform 11 --clock \"31/12/9999 23:00:00\"";
    const std::string claimed = run_script(data,
                                           "clock +120\nuntil-scene garage\nrun 0.5\ntap Claim 0\nrun 0.5\n"
                                           "get Last_Daily_Reward_Time\nget DayClaimed0\nnotifications\n",
                                           clock);
    EXPECT_NE(claimed.find("Last_Daily_Reward_Time=31/12/9999 23:59:59"), std::string::npos) << claimed;
    EXPECT_NE(claimed.find("DayClaimed0=1"), std::string::npos) << claimed;
    EXPECT_NE(claimed.find("Take your Reward!"), std::string::npos) << "a reminder is scheduled\n" << claimed;
    EXPECT_EQ(claimed.find("/10000"), std::string::npos) << claimed;
    EXPECT_EQ(read_bytes(data.file("notifications.json")).find("/10000"), std::string::npos);

    const std::string next =
        run_script(data, "clock +180\nuntil-scene garage\nrun 0.5\nget DayClaimed0\n", clock);
    EXPECT_NE(next.find("DayClaimed0=1"), std::string::npos) << "day 1 stays claimed\n" << next;
    EXPECT_EQ(read_bytes(data.file("redline.log")).find("taken as a long absence"), std::string::npos);
}

// RESET PROGRESS killed at any write it makes: the next start finds the old progress (its ghosts may be
// gone; the next runs record them again) or the new game with no ghost, never the new game racing an
// old ghost (it used to wipe the store first and delete the ghosts after).
TEST(FaultTable, AResetKilledAtAnyWriteLeavesTheOldProgressOrTheNewGameNeverAMix) {
    engine::Log::set_echo(false);
    FullDiskVfs::instance();  // its watching file layer is the default before the store opens
    TempDir dir;
    ASSERT_TRUE(store().open(dir.str(), kKeyMaterial));
    store().SetInt("Cash", kCash);
    store().SetFloat("Kestrel Wagon1_NightCityBestET", 12.5f);
    store().Save();
    game::GhostRecording run;
    run.car = "Kestrel Wagon";
    run.scene = "1_NightCity";
    run.race_time = run.finish_time = 12.5f;
    run.frames.resize(10);
    ASSERT_TRUE(game::save_ghost(dir.path(), run));

    std::vector<std::unique_ptr<TempDir>> kills;  // the folder as a kill at each moment leaves it
    const auto kill_now = [&] {
        kills.push_back(std::make_unique<TempDir>());
        snapshot_files(dir, *kills.back());
        std::error_code ec;
        fs::copy(dir.path() / "ghosts", kills.back()->path() / "ghosts", fs::copy_options::recursive, ec);
    };
    kill_now();
    {
        ScopedWriteWatch at_each_write(kill_now);
        game::reset_progress(dir.path());
    }
    kill_now();
    store().close();

    size_t old_progress = 0, new_game = 0;
    for (size_t i = 0; i < kills.size(); ++i) {
        SCOPED_TRACE("killed at moment " + std::to_string(i) + " of " + std::to_string(kills.size()));
        const TempDir& after = *kills[i];
        ASSERT_TRUE(store().open(after.str(), kKeyMaterial));
        const bool ghost = game::load_ghost(after.path(), run.car, run.scene).has_value();
        if (store().HasKey("Cash")) {
            ++old_progress;
            EXPECT_EQ(store().GetInt("Cash"), kCash);
            EXPECT_EQ(store().GetFloat("Kestrel Wagon1_NightCityBestET"), 12.5f);
        } else {
            ++new_game;
            EXPECT_FALSE(store().HasKey("Kestrel Wagon1_NightCityBestET"));
            EXPECT_FALSE(ghost) << "a new game beside the old progress's ghost";
        }
        store().close();
    }
    EXPECT_GT(old_progress, 0u);
    EXPECT_GT(new_game, 1u) << "kills fell after the store's wipe too";
}

}  // namespace
