// The browser build's save copying: how writes coalesce into syncs, retries, and which tab may write.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/save_sync_schedule.h"
#include "engine/platform/save_writer_rule.h"

namespace {

using engine::SaveSyncSchedule;
using engine::SaveWriterRule;

// Runs 60 frames a second for `seconds`, writing on every frame, with syncs that take `sync_seconds`;
// returns how many syncs started.
int syncs_while_writing_every_frame(double seconds, double sync_seconds) {
    SaveSyncSchedule schedule;
    int syncs = 0;
    // Not read before the first sync starts, because in_flight() is tested first.
    double sync_ends = -1;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        const double now = frame / 60.0;
        // A finished sync is reported before this frame's write is noted. The write therefore
        // counts as a new one, and the next sync may start in the same frame.
        if (schedule.in_flight() && now >= sync_ends) schedule.finished(true, now);
        schedule.note_write();
        if (schedule.should_start(now)) {
            schedule.started(now);
            sync_ends = now + sync_seconds;
            ++syncs;
        }
    }
    return syncs;
}

TEST(SaveSyncSchedule, WritesEveryFrameCoalesceToAFewSyncsASecond) {
    struct Case {
        double sync_seconds;
        int at_least, at_most;
    };
    // Over 10 s, a short sync is limited by the interval of about 0.3 s, giving 10 / 0.3 = 33
    // starts. A sync of 0.5 s is its own limit, giving about 20, and one of 2 s gives 5. The
    // middle row also shows that the interval runs from the start of a sync: counted from its end,
    // 10 / 0.8 would give only about 12.
    for (const Case c : {Case{0.01, 30, 34}, Case{0.5, 18, 21}, Case{2.0, 5, 6}}) {
        const int syncs = syncs_while_writing_every_frame(10, c.sync_seconds);
        EXPECT_GE(syncs, c.at_least) << "sync of " << c.sync_seconds << " s";
        EXPECT_LE(syncs, c.at_most) << "sync of " << c.sync_seconds << " s";
    }
}

TEST(SaveSyncSchedule, FirstWriteSyncsAtOnceAndNothingWithoutWrites) {
    SaveSyncSchedule schedule;
    EXPECT_FALSE(schedule.should_start(0));
    schedule.note_write();
    // The very first sync has no earlier one to keep its distance from, so time 0 is allowed.
    EXPECT_TRUE(schedule.should_start(0));
    schedule.started(0);
    schedule.finished(true, 0.05);
    EXPECT_FALSE(schedule.dirty());
    // Five seconds is far beyond the interval, so only the lack of new writes holds the sync back.
    EXPECT_FALSE(schedule.should_start(5));
}

TEST(SaveSyncSchedule, WriteDuringASyncIsCopiedByTheNextOne) {
    SaveSyncSchedule schedule;
    schedule.note_write();
    schedule.started(0);
    schedule.note_write();  // lands after the copy began
    EXPECT_FALSE(schedule.should_start(0.1)) << "one sync at a time";
    schedule.finished(true, 0.1);
    EXPECT_TRUE(schedule.dirty());
    EXPECT_FALSE(schedule.should_start(0.2)) << "not before the interval";
    EXPECT_TRUE(schedule.should_start(0.3));
}

TEST(SaveSyncSchedule, LeavingThePageSyncsAtOnceInsideTheInterval) {
    SaveSyncSchedule schedule;
    schedule.note_write();
    schedule.started(0);
    schedule.finished(true, 0.01);
    schedule.note_write();
    // Asserted first, because the check after note_page_leaving() means something only if the
    // interval would have refused this sync.
    ASSERT_FALSE(schedule.should_start(0.05));
    schedule.note_page_leaving();
    EXPECT_TRUE(schedule.should_start(0.05));
}

TEST(SaveSyncSchedule, FailedSyncIsRetriedWithGrowingDelays) {
    SaveSyncSchedule schedule;
    schedule.note_write();
    double now = 0;
    // The delay doubles from 1 s and stays at 16 s. The attempts fall at 0, 1, 3, 7, 15 and 31 s,
    // and the one that succeeds at 47 s.
    const double expected_delays[] = {1, 2, 4, 8, 16, 16};
    for (double delay : expected_delays) {
        ASSERT_TRUE(schedule.should_start(now));
        schedule.started(now);
        schedule.finished(false, now);
        EXPECT_TRUE(schedule.dirty()) << "the failed copy is still owed";
        // Tests 0.01 s before the delay is over; the assertion at the top of the next round tests
        // the moment it ends. Together they pin each delay from both sides.
        EXPECT_FALSE(schedule.should_start(now + delay - 0.01));
        now += delay;
    }
    // The count keeps rising after the delay has reached its cap, and only a success sets it back
    // to 0.
    EXPECT_EQ(schedule.failures_in_a_row(), 6);
    schedule.started(now);
    schedule.finished(true, now);
    EXPECT_EQ(schedule.failures_in_a_row(), 0);
    EXPECT_FALSE(schedule.dirty());
}

TEST(SaveWriterRule, SecondTabNeverWritesAndSaysSoOnce) {
    SaveWriterRule rule;
    rule.set_lock(SaveWriterRule::Lock::HeldElsewhere);
    EXPECT_FALSE(rule.may_write());
    EXPECT_EQ(rule.take_notice(), SaveWriterRule::Notice::OpenElsewhere);
    EXPECT_EQ(rule.take_notice(), std::nullopt);
}

TEST(SaveWriterRule, ATabThatGetsTheSaveLaterWritesAndSaysSoOnce) {
    using L = SaveWriterRule::Lock;
    SaveWriterRule rule;
    rule.set_lock(L::HeldElsewhere);
    EXPECT_EQ(rule.take_notice(), SaveWriterRule::Notice::OpenElsewhere);
    rule.set_lock(L::Held);
    EXPECT_TRUE(rule.may_write());
    EXPECT_EQ(rule.take_notice(), SaveWriterRule::Notice::SavingHere);
    EXPECT_EQ(rule.take_notice(), std::nullopt);

    SaveWriterRule first;  // the first tab holds it from the start: nothing to say
    first.set_lock(L::Held);
    EXPECT_EQ(first.take_notice(), std::nullopt);

    SaveWriterRule refused;  // storage refused: taking the lock changes nothing the player could keep
    refused.set_lock(L::HeldElsewhere);
    refused.set_storage(SaveWriterRule::Storage::Refused);
    refused.take_notice();
    refused.set_lock(L::Held);
    EXPECT_FALSE(refused.may_write());
    EXPECT_EQ(refused.take_notice(), SaveWriterRule::Notice::CannotSave);
    EXPECT_EQ(refused.take_notice(), std::nullopt);
}

TEST(SaveWriterRule, StorageStatesDecideWritingAndNotices) {
    using S = SaveWriterRule::Storage;
    using N = std::optional<SaveWriterRule::Notice>;
    constexpr N kNone = std::nullopt;
    struct Case {
        const char* what;
        std::vector<S> events;
        bool may_write;
        std::vector<N> notices;  // taken after each event
    };
    const N cannot_save = SaveWriterRule::Notice::CannotSave, full = SaveWriterRule::Notice::StorageFull;
    const Case cases[] = {
        {"available", {S::Available}, true, {kNone}},
        {"refused at start", {S::Refused}, false, {cannot_save}},
        {"refused stays refused", {S::Refused, S::Available}, false, {cannot_save, kNone}},
        {"full, said once, keeps trying", {S::Full, S::Full}, true, {full, kNone}},
        {"full again after space came back", {S::Full, S::Available, S::Full}, true, {full, kNone, kNone}},
    };
    for (const Case& c : cases) {
        SaveWriterRule rule;
        for (size_t i = 0; i < c.events.size(); ++i) {
            rule.set_storage(c.events[i]);
            EXPECT_EQ(rule.take_notice(), c.notices[i]) << c.what << ", event " << i;
        }
        EXPECT_EQ(rule.may_write(), c.may_write) << c.what;
    }
}

}  // namespace
