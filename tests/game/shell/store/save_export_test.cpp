// Save transfer in the game's own process: files whole and sealed with this game's key that still are
// no honest export (bytes after the last record, a record twice, a count past the records) are refused,
// and an import that cannot be saved at once is taken back rather than reported as done.
#include "game/shell/store/save_export.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <string>

#include "game/shell/store/full_disk_vfs.h"
#include "game/shell/store/store_database.h"
#include "game/shell/store/store_test_support.h"

namespace {
using namespace store_test;

class SaveImport : public ProgressStoreTest {
  protected:
    static void SetUpTestSuite() { FullDiskVfs::instance(); }  // the file layer before the store opens

    // An export of three values, with its tag and checksum taken off: header and records.
    std::string records_of_an_export() {
        store.SetInt("Cash", 4321);
        store.SetInt("Tempest RS", 1);
        store.SetString("MapName", "Miami");
        const std::string file = dir.file("whole.rlsave");
        EXPECT_TRUE(game::export_save(file).ok);
        const std::string bytes = read_bytes(file);
        return bytes.substr(0, bytes.size() - 64);
    }
    // Sealed as the game seals a file: the keyed tag, then the checksum.
    static std::string sealed(std::string body) {
        const auto tag = game::ProgressStore::instance().file_tag(body);
        body.append(reinterpret_cast<const char*>(tag.data()), tag.size());
        unsigned char sum[32];
        crypto_generichash(sum, sizeof sum, reinterpret_cast<const unsigned char*>(body.data()), body.size(),
                           nullptr, 0);
        return body + std::string(reinterpret_cast<const char*>(sum), sizeof sum);
    }
    static void set_count(std::string& body, uint32_t n) {
        for (int i = 0; i < 4; ++i) body[12 + i] = static_cast<char>(n >> (8 * i));
    }
};

TEST_F(SaveImport, AFileSealedWithThisGamesKeyButNoHonestExportIsRefused) {
    const std::string body = records_of_an_export();
    const size_t first_record = 16, first_length = 21 + static_cast<uint8_t>(body[16 + 17]) +
                                                   (static_cast<uint8_t>(body[16 + 18]) << 8);
    const std::string first = body.substr(first_record, first_length);
    const struct {
        const char* what;
        std::string file;
        const char* reason;
    } cases[] = {
        {"bytes after the last record", sealed(body + "extra"), "bytes follow its last record"},
        {"a record twice",
         [&] {
             std::string b = body + first;
             set_count(b, 4);
             return sealed(b);
         }(),
         "it holds the value of one key twice"},
        {"a count past the records",
         [&] {
             std::string b = body;
             set_count(b, 4);
             return sealed(b);
         }(),
         "its records run past its end"},
        {"a count short of the records",
         [&] {
             std::string b = body;
             set_count(b, 2);
             return sealed(b);
         }(),
         "bytes follow its last record"},
    };
    store.SetInt("Cash", 1);
    store.DeleteKey("MapName");
    store.Save();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("crafted.rlsave");
        write_bytes(path, c.file);
        const game::SaveTransfer t = game::import_save(path);
        EXPECT_FALSE(t.ok);
        EXPECT_NE(t.error.find(c.reason), std::string::npos) << t.error;
        EXPECT_EQ(store.GetInt("Cash"), 1) << "the progress stays";
        EXPECT_EQ(store.GetString("MapName"), "");
    }
    // The same records sealed as they were import.
    write_bytes(dir.file("resealed.rlsave"), sealed(body));
    EXPECT_TRUE(game::import_save(dir.file("resealed.rlsave")).ok);
    EXPECT_EQ(store.GetInt("Cash"), 4321);
}

TEST_F(SaveImport, AnImportThatCannotBeSavedIsTakenBackAndSaysSo) {
    const std::string file = dir.file("export.rlsave");
    store.SetInt("Cash", 4321);
    store.SetInt("Tempest RS", 1);
    ASSERT_TRUE(game::export_save(file).ok);
    store.DeleteKey("Tempest RS");
    store.SetInt("Cash", 1);
    store.SetInt("Later", 5);
    store.Save();

    {
        ScopedFullDisk full;
        const game::SaveTransfer t = game::import_save(file);
        EXPECT_FALSE(t.ok) << "held only in memory, a kill would lose it";
        EXPECT_NE(t.error.find("it could not be saved"), std::string::npos) << t.error;
        EXPECT_EQ(store.GetInt("Cash"), 1) << "the game goes on with the progress the file holds";
        EXPECT_EQ(store.GetInt("Later"), 5);
        EXPECT_FALSE(store.HasKey("Tempest RS"));
    }
    for (int frame = 0; frame < 2 * game::StoreDatabase::kRetryInterval; ++frame) store.commit();
    reopen();
    EXPECT_EQ(store.GetInt("Cash"), 1);
    EXPECT_EQ(store.GetInt("Later"), 5);
    EXPECT_FALSE(store.HasKey("Tempest RS"));

    // With room on the disk the same file imports, and is saved.
    EXPECT_TRUE(game::import_save(file).ok);
    EXPECT_FALSE(store.unsaved());
    reopen();
    EXPECT_EQ(store.GetInt("Cash"), 4321);
    EXPECT_FALSE(store.HasKey("Later"));
}

}  // namespace
