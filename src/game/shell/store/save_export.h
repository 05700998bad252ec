#pragma once
// Save exports: one file holding every progress value sealed as the progress file holds it (the key's
// hash, the type and the authenticated box), behind a header with the format version, with a checksum
// and a keyed tag over everything. A file is read only when it is whole and this game's key sealed it:
// an unknown header, another format, a wrong checksum or tag (any edit, reordering or splice of
// records), a cut, an absurd size, a value outside its range or that does not open with this game's key
// refuses it with a reason, and the progress stays as it was. Preferences (plain settings) are not part
// of an export.
#include <cstdint>
#include <string>

namespace game {

/// The file layout's version; a file of another one is refused (format 1 carried no keyed tag).
inline constexpr uint32_t kSaveExportFormat = 2;
/// No real progress comes near this; a larger file is refused before it is read.
inline constexpr uintmax_t kMaxSaveExportBytes = 16u << 20;
/// Where the game writes exports, inside the data folder.
inline constexpr const char* kExportsFolder = "exports";
/// The ending of an export's file name.
inline constexpr const char* kSaveExportExtension = ".rlsave";

struct SaveTransfer {
    bool ok = false;
    size_t values = 0;  ///< values written or read
    std::string path;   ///< the file written or read
    std::string error;  ///< why it failed, for the player ("the file is damaged: ...")
};

/// Writes every progress value to `path` (through a temporary file and a rename, so a failed write
/// leaves no half file under that name). Pending changes are included. Only a regular file or a new
/// name is written: a link is followed to a regular file (which is replaced; the link stays), and a
/// device, a FIFO, a folder or a link to anything else is refused with the reason.
SaveTransfer export_save(const std::string& path);
/// Writes a new export into DATA_DIR/exports/, named after the device clock
/// ("redline-save-20260601-120000.rlsave").
SaveTransfer export_save_to_folder(const std::string& data_dir);
/// Replaces the whole progress with the file's values and saves it, or refuses the file and changes
/// nothing. An import that cannot be saved at once (the folder unwritable or full) is taken back and
/// refused: held only in memory, a kill would lose it.
SaveTransfer import_save(const std::string& path);
/// The newest export in DATA_DIR/exports/ (last written), or "" when there is none.
std::string newest_export(const std::string& data_dir);

}  // namespace game
