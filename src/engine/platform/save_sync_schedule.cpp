/*
 * Tracks whether the save has changes not yet copied: the caller reports writes, polls
 * should_start(), and brackets each sync with started() and finished(), which keeps the save dirty
 * after a failure or a write made meanwhile.
 */
#include "engine/platform/save_sync_schedule.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SaveSyncSchedule::note_write() {
    dirty_ = true;
    if (in_flight_) written_during_sync_ = true;
}

void SaveSyncSchedule::note_page_leaving() {
    urgent_ = true;
}

bool SaveSyncSchedule::should_start(double now) const {
    if (in_flight_ || !dirty_) return false;
    if (urgent_) return true;
    if (failures_ > 0 && now < retry_at_) return false;
    return !ever_started_ || now - last_start_ >= settings_.min_interval;
}

void SaveSyncSchedule::started(double now) {
    in_flight_ = true;
    ever_started_ = true;
    written_during_sync_ = false;
    urgent_ = false;
    last_start_ = now;
}

void SaveSyncSchedule::finished(bool ok, double now) {
    in_flight_ = false;
    if (ok) {
        failures_ = 0;
        dirty_ = written_during_sync_;
    } else {
        ++failures_;
        dirty_ = true;
        // With the default settings successive failures wait 1, 2, 4, 8 and then 16 seconds, where
        // the cap holds.
        const double delay =
            std::min(settings_.max_retry_delay, settings_.retry_delay * std::pow(2.0, failures_ - 1));
        retry_at_ = now + delay;
    }
    written_during_sync_ = false;
}

}  // namespace engine
