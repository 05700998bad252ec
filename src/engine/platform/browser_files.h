#pragma once
// Files the player hands to the game or takes from it in the web build, where the game's folders live
// inside the page: a download of a file the game wrote (the browser keeps it where its downloads go)
// and the browser's file picker, whose choice is copied into the game's file system. Natively there is
// neither (the game writes and reads its own folders there): available() is false and both calls
// refuse. Tests put their own stand-in in place of the browser's.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// A file the player picked, copied into the game's file system, or why it was not taken.
struct PickedFile {
    std::string path;     ///< the copy; empty when refused
    std::string name;     ///< the name the player's file has
    std::string refusal;  ///< why it was not copied (too large, unreadable); empty when taken
};

class BrowserFiles {
  public:
    virtual ~BrowserFiles() = default;
    /// Downloads and the picker exist here.
    virtual bool available() const = 0;
    /// Offers the file at `path` as a download named `name`. False when it could not be offered.
    virtual bool offer_download(const std::string& path, const std::string& name) = 0;
    /// Opens the picker for files ending in `extension`. The choice arrives later through
    /// take_picked(): copied to `into`, or refused unread when larger than `max_bytes`. False when no
    /// picker could open (the browser opens one only right after a tap, click or key).
    virtual bool open_picker(const std::string& extension, const std::string& into, uintmax_t max_bytes) = 0;
    /// The file picked since the last call, if any.
    virtual std::optional<PickedFile> take_picked() = 0;
};

/// The browser's downloads and picker in the web build; natively a stand-in with none.
BrowserFiles& browser_files();
/// Puts `files` in place of the browser's (tests); nullptr puts the browser's back.
void set_browser_files(BrowserFiles* files);

}  // namespace engine
