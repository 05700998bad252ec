#include "engine/audio/clip_preparation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/audio/sound_cache.h"
#include "engine/core/log.h"

#ifndef REDLINE_NO_THREADS
#include <system_error>
#include <thread>
#endif

namespace engine {
namespace {

std::atomic<uint64_t> g_game_thread_syntheses{0};

// The same rounding AudioClip::from_samples applies, so a clip from the cache equals a fresh one.
Pcm16 to_pcm16(const SampleBuffer& buffer) {
    Pcm16 pcm;
    pcm.sample_rate = buffer.sample_rate;
    pcm.samples.resize(buffer.samples.size());
    std::transform(buffer.samples.begin(), buffer.samples.end(), pcm.samples.begin(), [](float s) {
        const float clipped = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
        return static_cast<int16_t>(std::lround(clipped * 32767.f));
    });
    return pcm;
}

// What went wrong with the cache while making one sound (reported by the game thread).
struct Trouble {
    std::string damaged;     ///< a damaged file that was remade ("PATH was damaged (why)")
    std::string unwritable;  ///< why a made sound could not be kept
};

}  // namespace

struct ClipPreparation::Shared {
    enum class State { Queued, Running, Made, Failed };
    struct Job {
        ClipRecipe recipe;
        State state = State::Queued;
        bool urgent = false;
        Pcm16 pcm;
        std::shared_ptr<const AudioClip> clip;  // made on the game thread
    };

    Shared(std::string folder, Mode m) : cache(std::move(folder)), mode(m) {}

    const SoundCache cache;  // immutable: read and written by any thread
    std::mutex mutex;
    std::condition_variable changed;
    Mode mode;
    std::unordered_map<std::string, std::shared_ptr<Job>> jobs;
    std::deque<std::shared_ptr<Job>> queue;
    bool worker_running = false;
    bool stopping = false;
    Trouble trouble;  // the first of each kind, until the game thread logs it
    bool damaged_logged = false, unwritable_logged = false;

    /// The sound from the cache, or made by its recipe (and then kept in the cache).
    Pcm16 produce(const ClipRecipe& recipe, Trouble& t, bool on_game_thread) const {
        Pcm16 pcm;
        std::string problem;
        const SoundCache::Read read = cache.read(recipe.key, pcm, &problem);
        if (read == SoundCache::Read::Found) return pcm;
        if (read == SoundCache::Read::Damaged)
            t.damaged =
                cache.path_of(recipe.key) + " was damaged" + (problem.empty() ? "" : " (" + problem + ")");
        if (on_game_thread) ++g_game_thread_syntheses;
        pcm = to_pcm16(recipe.make());
        std::string why;
        if (!cache.folder().empty() && !cache.write(recipe.key, pcm, &why)) t.unwritable = why;
        return pcm;
    }

    void note(const Trouble& t) {  // under the lock
        if (!t.damaged.empty() && trouble.damaged.empty()) trouble.damaged = t.damaged;
        if (!t.unwritable.empty() && trouble.unwritable.empty()) trouble.unwritable = t.unwritable;
    }

    /// Runs a job on the game thread; called with the lock held, which it releases meanwhile.
    void make_here(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Job>& job) {
        job->state = State::Running;
        lock.unlock();
        Trouble t;
        Pcm16 pcm = produce(job->recipe, t, true);
        lock.lock();
        job->pcm = std::move(pcm);
        job->state = State::Made;
        note(t);
        changed.notify_all();
    }

    /// The job's clip, made from its samples on first use (game thread, lock held).
    static std::shared_ptr<const AudioClip> clip_of(Job& job) {
        if (!job.clip && job.state == State::Made) {
            job.clip =
                AudioClip::from_pcm16(job.recipe.name, std::move(job.pcm.samples), job.pcm.sample_rate);
            job.pcm = {};
        }
        return job.clip;
    }

    /// Log lines for trouble not yet reported, once per kind (lock held; the caller writes them).
    std::vector<std::string> take_log_lines() {
        std::vector<std::string> lines;
        if (!trouble.damaged.empty() && !damaged_logged) {
            damaged_logged = true;
            lines.push_back("sound cache: " + trouble.damaged + "; the sound is made again");
        }
        if (!trouble.unwritable.empty() && !unwritable_logged) {
            unwritable_logged = true;
            lines.push_back("sound cache: " + trouble.unwritable + "; sounds are synthesized on each start");
        }
        return lines;
    }

    void remove_from_queue(const std::shared_ptr<Job>& job) {
        queue.erase(std::remove(queue.begin(), queue.end(), job), queue.end());
    }

#ifndef REDLINE_NO_THREADS
    // The copy of `self` is the worker's own share: it keeps the queue alive after the owner is gone.
    static void work(std::shared_ptr<Shared> self) {  // NOLINT(performance-unnecessary-value-param)
        std::unique_lock lock(self->mutex);
        for (;;) {
            if (self->stopping || self->queue.empty()) {
                self->worker_running = false;
                self->changed.notify_all();
                return;
            }
            auto next = std::find_if(self->queue.begin(), self->queue.end(),
                                     [](const std::shared_ptr<Job>& j) { return j->urgent; });
            if (next == self->queue.end()) next = self->queue.begin();
            std::shared_ptr<Job> job = *next;
            self->queue.erase(next);
            job->state = State::Running;
            lock.unlock();
            Trouble t;
            Pcm16 pcm;
            bool made = true;
            try {
                pcm = self->produce(job->recipe, t, false);
            } catch (...) {  // out of memory, say: the game thread makes it when it is needed
                made = false;
            }
            lock.lock();
            job->pcm = std::move(pcm);
            job->state = made ? State::Made : State::Failed;
            self->note(t);
            self->changed.notify_all();
        }
    }
#endif

    /// Starts the worker if there is work and none runs (lock held).
    void wake_worker(const std::shared_ptr<Shared>& self) {
#ifndef REDLINE_NO_THREADS
        if (mode != Mode::Worker || worker_running || queue.empty() || stopping) return;
        try {
            std::thread(work, self).detach();
            worker_running = true;
        } catch (const std::system_error&) {
            mode = Mode::Incremental;  // no threads to be had: the game thread makes them
        }
#else
        (void)self;
#endif
    }
};

ClipPreparation::Mode ClipPreparation::default_mode() {
#ifdef REDLINE_NO_THREADS
    return Mode::Incremental;
#else
    return Mode::Worker;
#endif
}

ClipPreparation::ClipPreparation(std::string cache_folder, Mode mode)
    : shared_(std::make_shared<Shared>(std::move(cache_folder), mode)) {
#ifdef REDLINE_NO_THREADS
    shared_->mode = Mode::Incremental;
#endif
}

ClipPreparation::~ClipPreparation() {
    // Clips belong to the game thread: they are taken out here and released on this thread, so a worker
    // that outlives this object (and may drop the shared state last) never releases one.
    std::vector<std::shared_ptr<const AudioClip>> clips;
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;  // the worker ends after the recipe in hand; nobody waits for it
    shared_->queue.clear();
    for (auto& entry : shared_->jobs)
        if (entry.second->clip) clips.push_back(std::move(entry.second->clip));
}

void ClipPreparation::add(ClipRecipe recipe) {
    std::lock_guard lock(shared_->mutex);
    if (shared_->jobs.count(recipe.key)) return;
    auto job = std::make_shared<Shared::Job>();
    const std::string key = recipe.key;
    job->recipe = std::move(recipe);
    shared_->jobs.emplace(key, job);
    shared_->queue.push_back(job);
    shared_->wake_worker(shared_);
}

void ClipPreparation::step() {
    std::vector<std::string> lines;
    {
        std::unique_lock lock(shared_->mutex);
        if (shared_->mode == Mode::Incremental && !shared_->queue.empty()) {
            std::shared_ptr<Shared::Job> job = shared_->queue.front();
            shared_->queue.pop_front();
            shared_->make_here(lock, job);
            Shared::clip_of(*job);
        }
        lines = shared_->take_log_lines();
    }
    for (const std::string& line : lines) Log::write(line);
}

std::shared_ptr<const AudioClip> ClipPreparation::ready(const std::string& key) {
    std::shared_ptr<const AudioClip> clip;
    std::vector<std::string> lines;
    {
        std::lock_guard lock(shared_->mutex);
        if (auto it = shared_->jobs.find(key); it != shared_->jobs.end()) clip = Shared::clip_of(*it->second);
        lines = shared_->take_log_lines();
    }
    for (const std::string& line : lines) Log::write(line);
    return clip;
}

std::shared_ptr<const AudioClip> ClipPreparation::get(const ClipRecipe& recipe) {
    std::shared_ptr<const AudioClip> clip;
    std::vector<std::string> lines;
    {
        std::unique_lock lock(shared_->mutex);
        Shared& s = *shared_;
        auto it = s.jobs.find(recipe.key);
        std::shared_ptr<Shared::Job> job;
        if (it == s.jobs.end()) {
            job = std::make_shared<Shared::Job>();
            job->recipe = recipe;
            s.jobs.emplace(recipe.key, job);
            s.make_here(lock, job);
        } else {
            job = it->second;
            if (job->state == Shared::State::Queued && (s.mode != Mode::Worker || !s.worker_running)) {
                s.remove_from_queue(job);
                s.make_here(lock, job);
            } else if (job->state == Shared::State::Queued || job->state == Shared::State::Running) {
                job->urgent = true;
                s.changed.wait(lock, [&] {
                    return job->state == Shared::State::Made || job->state == Shared::State::Failed ||
                           (job->state == Shared::State::Queued && !s.worker_running);
                });
                if (job->state == Shared::State::Queued) {
                    s.remove_from_queue(job);
                    s.make_here(lock, job);
                }
            }
            if (job->state == Shared::State::Failed) s.make_here(lock, job);
        }
        clip = Shared::clip_of(*job);
        lines = s.take_log_lines();
    }
    for (const std::string& line : lines) Log::write(line);
    return clip;
}

void ClipPreparation::finish() {
    std::vector<std::shared_ptr<Shared::Job>> all;
    {
        std::lock_guard lock(shared_->mutex);
        for (auto& [key, job] : shared_->jobs) all.push_back(job);
    }
    for (auto& job : all) get(job->recipe);
}

bool ClipPreparation::is_queued(const std::string& key) const {
    std::lock_guard lock(shared_->mutex);
    return shared_->jobs.count(key) > 0;
}

bool ClipPreparation::done() const {
    std::lock_guard lock(shared_->mutex);
    return std::all_of(shared_->jobs.begin(), shared_->jobs.end(), [](const auto& entry) {
        return entry.second->state == Shared::State::Made || entry.second->state == Shared::State::Failed;
    });
}

uint64_t ClipPreparation::game_thread_syntheses() {
    return g_game_thread_syntheses.load();
}

}  // namespace engine
