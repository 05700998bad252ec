#pragma once
// Ghost recordings: one file per car and race scene in the data folder's "ghosts" sub-folder, holding
// the body and wheel poses of every fixed step of the best run. Little-endian binary:
//   "RLGHOST" 0, u32 format version, u32 payload length, payload, u64 FNV-1a checksum of the payload
//   payload: u16 + car name, u16 + scene name, f32 race time (the HUD's), f32 finish time between
//            steps, u32 step count, then per step 9 f32: body x, y, angle, front wheel x, y, angle,
//            rear wheel x, y, angle (world units and degrees)
// 36 bytes a step: a 15 s run is about 27 KB. A file that is short, of another version, of another car
// or scene, of absurd length or with a wrong checksum is not trusted: it reads as no ghost.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct GhostPose {
    float x = 0, y = 0, angle = 0;
};

struct GhostFrame {
    GhostPose body, front, rear;
};

struct GhostRecording {
    /// 2 since the strip became a true quarter mile in the speedometer's scale (629.7 units); a
    /// version 1 file holds a run over the older, longer strip (742.5 units) and is refused.
    static constexpr uint32_t kVersion = 2;
    /// Ten minutes of steps; longer is no run of this game.
    static constexpr uint32_t kMaxFrames = 30000;

    std::string car, scene;
    float race_time = 0;    ///< the HUD's time of the run
    float finish_time = 0;  ///< when the car passed the finish mark, between steps
    std::vector<GhostFrame> frames;
};

/// The file of a car and scene: "ghosts/<car>_<scene>.ghost" under `data_folder`, with every character
/// that is not a letter, digit, '-' or '_' turned into '_' (names come from data, never a path).
std::filesystem::path ghost_path(const std::filesystem::path& data_folder, const std::string& car,
                                 const std::string& scene);

std::vector<unsigned char> encode_ghost(const GhostRecording& recording);

/// Why a file is refused, or the recording.
struct GhostRead {
    std::optional<GhostRecording> recording;
    std::string refusal;  ///< empty when there is no file at all
};
GhostRead decode_ghost(const std::vector<unsigned char>& bytes, const std::string& car,
                       const std::string& scene);

/// Reads the ghost of a car and scene; a refused file is logged once per path for the process.
std::optional<GhostRecording> load_ghost(const std::filesystem::path& data_folder, const std::string& car,
                                         const std::string& scene);

/// Writes through a temporary file and a rename, so a crash leaves the old file or the new one.
/// False (logged) when the folder cannot be written.
bool save_ghost(const std::filesystem::path& data_folder, const GhostRecording& recording);

/// Moves every ghost under `data_folder` out of the game's sight in one rename ("ghosts" becomes
/// "ghosts.reset"), so a reset cut short at any moment leaves the old ghosts all there or all gone.
/// False (logged) when they could be neither moved nor removed.
bool set_ghosts_aside(const std::filesystem::path& data_folder);
/// Deletes every ghost under `data_folder`, those set aside included (a reset's new game has no runs).
/// False (logged) when some could not be removed.
bool delete_ghosts(const std::filesystem::path& data_folder);

}  // namespace game
