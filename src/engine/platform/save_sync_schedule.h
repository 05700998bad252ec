#pragma once
// When to copy the save folder to the browser's persistent storage. The folder lives in memory; a copy
// (a "sync") is slow and asynchronous, so writes are coalesced: a sync starts soon after a write but at
// most every `min_interval` seconds, one at a time; a write during a sync makes another one follow. Hiding
// or closing the page asks for one at once. A failed sync is retried after a delay that doubles up to
// `max_retry_delay`.
namespace engine {

class SaveSyncSchedule {
  public:
    struct Settings {
        double min_interval = 0.3;  ///< seconds between the starts of two syncs
        double retry_delay = 1.0;   ///< seconds before the first retry of a failed sync
        double max_retry_delay = 16.0;
    };

    SaveSyncSchedule() = default;
    explicit SaveSyncSchedule(Settings settings) : settings_(settings) {}

    /// The save folder changed. Times below are seconds on any steady clock.
    void note_write();
    /// The page is being hidden or closed: sync now, whatever the interval.
    void note_page_leaving();
    /// Whether a sync should start at `now`.
    bool should_start(double now) const;
    void started(double now);
    /// The sync that started last has ended.
    void finished(bool ok, double now);

    bool dirty() const { return dirty_; }
    bool in_flight() const { return in_flight_; }
    int failures_in_a_row() const { return failures_; }

  private:
    Settings settings_;
    bool dirty_ = false;
    bool urgent_ = false;
    bool in_flight_ = false;
    bool written_during_sync_ = false;
    bool ever_started_ = false;
    double last_start_ = 0;
    double retry_at_ = 0;
    int failures_ = 0;
};

}  // namespace engine
