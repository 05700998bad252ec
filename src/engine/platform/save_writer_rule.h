#pragma once
// Who may write the save to the browser's persistent storage, and what the player is told once when
// progress cannot be kept. One tab of the game writes; a second tab of the same site plays from memory and
// says the game is open elsewhere, so two tabs never overwrite each other's save. Storage that the browser
// refuses (private browsing) or that is full leaves the game playing from memory, said once. A tab that
// gets the save once the other one has closed (and has reloaded the progress that one left) writes from
// then on, and says so once.
#include <optional>
#include <string>

namespace engine {

class SaveWriterRule {
  public:
    enum class Lock { Held, HeldElsewhere };
    enum class Storage { Available, Refused, Full };

    inline static const std::string kOpenElsewhere =
        "Redline is open in another tab or window: progress made here is not saved. Close this one to keep "
        "playing there.";
    inline static const std::string kCannotSave =
        "This browser does not let the game keep its data: progress cannot be saved and is lost when the "
        "page closes.";
    inline static const std::string kSavingHere = "SAVING HERE NOW";
    inline static const std::string kStorageFull =
        "The browser's storage for this site is full: progress cannot be saved until space is freed.";

    void set_lock(Lock lock);
    /// Storage refused at start, or a sync that failed for lack of space (Full) or came back (Available).
    void set_storage(Storage storage);

    /// Whether this tab copies its save to persistent storage.
    bool may_write() const { return lock_ == Lock::Held && storage_ != Storage::Refused; }
    /// The message to show and log now, once per condition; nothing when there is none new.
    std::optional<std::string> take_notice();

  private:
    Lock lock_ = Lock::Held;
    Storage storage_ = Storage::Available;
    bool told_elsewhere_ = false;
    bool told_refused_ = false;
    bool told_full_ = false;
    bool taken_over_ = false;  // held elsewhere first, then here: to be said once
};

}  // namespace engine
