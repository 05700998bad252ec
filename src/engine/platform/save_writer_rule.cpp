#include "engine/platform/save_writer_rule.h"

namespace engine {

void SaveWriterRule::set_storage(Storage storage) {
    // Refused is for the page's life: a sync that succeeds later cannot happen without storage.
    if (storage_ == Storage::Refused) return;
    storage_ = storage;
}

void SaveWriterRule::set_lock(Lock lock) {
    if (lock_ == Lock::HeldElsewhere && lock == Lock::Held) taken_over_ = true;
    lock_ = lock;
}

std::optional<SaveWriterRule::Notice> SaveWriterRule::take_notice() {
    if (lock_ == Lock::HeldElsewhere) {
        if (told_elsewhere_) return std::nullopt;
        told_elsewhere_ = true;
        return Notice::OpenElsewhere;
    }
    if (taken_over_) {
        taken_over_ = false;
        if (storage_ != Storage::Refused) return Notice::SavingHere;
    }
    if (storage_ == Storage::Refused && !told_refused_) {
        told_refused_ = true;
        return Notice::CannotSave;
    }
    if (storage_ == Storage::Full && !told_full_) {
        told_full_ = true;
        return Notice::StorageFull;
    }
    return std::nullopt;
}

}  // namespace engine
