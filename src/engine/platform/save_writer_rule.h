#pragma once
// Who may write the save to the browser's persistent storage, and what the player is to be told once
// when progress cannot be kept (which notice: its words are the game's, in its own language). One tab of the
// game writes; a second tab of the same site plays from memory and says the game is open elsewhere, so two
// tabs never overwrite each other's save. Storage that the browser refuses (private browsing) or that is full
// leaves the game playing from memory, said once. A tab that gets the save once the other one has closed (and
// has reloaded the progress that one left) writes from then on, and says so once.
#include <optional>

namespace engine {

class SaveWriterRule {
  public:
    enum class Lock { Held, HeldElsewhere };
    enum class Storage { Available, Refused, Full };

    enum class Notice {
        OpenElsewhere,  ///< another tab writes the save: progress made here is not kept
        CannotSave,     ///< the browser refuses storage: nothing is kept once the page closes
        SavingHere,     ///< the other tab closed: this one writes from now on
        StorageFull,    ///< storage is full: nothing is kept until space is freed
    };

    void set_lock(Lock lock);
    /// Storage refused at start, or a sync that failed for lack of space (Full) or came back (Available).
    void set_storage(Storage storage);

    /// Whether this tab copies its save to persistent storage.
    bool may_write() const { return lock_ == Lock::Held && storage_ != Storage::Refused; }
    /// The notice to show and log now, once per condition; nothing when there is none new.
    std::optional<Notice> take_notice();

  private:
    Lock lock_ = Lock::Held;
    Storage storage_ = Storage::Available;
    bool told_elsewhere_ = false;
    bool told_refused_ = false;
    bool told_full_ = false;
    bool taken_over_ = false;  // held elsewhere first, then here: to be said once
};

}  // namespace engine
