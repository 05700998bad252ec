#pragma once
// ClipPreparation: makes synthesized clips ahead of need, so no frame waits for a synthesizer.
//
// Recipes are queued by key. With threads, one worker takes them in order (a recipe someone is
// waiting for goes first): it reads the sound from the disk cache, or runs the recipe and writes the
// result there. Built with REDLINE_NO_THREADS (the single-threaded web build) there is no worker: step(),
// called once a frame by the loading scene, makes one queued clip per call instead.
//
// The game thread turns finished samples into AudioClips (clips are numbered as they are made, on that
// thread only). Cache trouble (a damaged file, a folder that cannot be written) is logged once per kind
// and otherwise ignored: the sound is synthesized as if there were no cache.
//
// Lifetime: destroying a preparation does not wait for the worker; it finishes the recipe in hand on its
// own copy of the queue and stops, so a quit never waits for music.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sample_buffer.h"

namespace engine {

struct ClipRecipe {
    std::string key;   ///< names everything that makes the sound (parameters, synthesis version)
    std::string name;  ///< the clip's name
    std::function<SampleBuffer()> make;  ///< pure, safe to run on a worker thread
};

class ClipPreparation {
  public:
    enum class Mode {
        Worker,       ///< a worker thread makes the clips
        Incremental,  ///< step() makes one clip per call on the game thread
    };
    /// Worker, or Incremental when built with REDLINE_NO_THREADS.
    static Mode default_mode();

    /// `cache_folder` empty: no disk cache.
    explicit ClipPreparation(std::string cache_folder = {}, Mode mode = default_mode());
    ~ClipPreparation();
    ClipPreparation(const ClipPreparation&) = delete;
    ClipPreparation& operator=(const ClipPreparation&) = delete;

    /// Queues a recipe; a key already queued or made is left as it is.
    void add(ClipRecipe recipe);
    /// Game thread, once a frame: Incremental makes the next queued clip. Both log cache trouble.
    void step();

    /// The clip if it is made, else nullptr (never waits; never synthesizes).
    std::shared_ptr<const AudioClip> ready(const std::string& key);
    /// The clip of `recipe.key`: made already, or waited for (the worker takes it next), or, for a key
    /// never queued (or in Incremental mode), made now on the calling thread.
    std::shared_ptr<const AudioClip> get(const ClipRecipe& recipe);
    /// Waits until every queued clip is made (Incremental: makes them now).
    void finish();

    bool is_queued(const std::string& key) const;
    /// Every queued recipe is made.
    bool done() const;
    /// Recipes run on the game thread (by get(), finish() or step()) since the process started.
    static uint64_t game_thread_syntheses();

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace engine
