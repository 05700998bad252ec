// The progress store's values as sealed records, for save exports: every value sealed as the file
// holds it, and a wholesale replacement from such records that takes effect only when all of them open.
#include <sodium.h>

#include <new>

#include "engine/core/log.h"
#include "game/shell/store/progress_store.h"

namespace game {

std::vector<ProgressStore::SealedValue> ProgressStore::sealed_values() const {
    std::vector<SealedValue> out;
    out.reserve(values_.size());
    for (const auto& [hash, entry] : values_) {
        const auto type = static_cast<uint8_t>(entry.type);
        std::string plain = plain_payload(hash, entry);
        out.push_back({hash, type, crypto_.seal(hash, type, plain)});
        sodium_memzero(plain.data(), plain.size());
    }
    return out;
}

std::array<uint8_t, 32> ProgressStore::file_tag(std::string_view bytes) const {
    return crypto_.file_tag(bytes);
}

std::string ProgressStore::replace_with_sealed(const std::vector<SealedValue>& records,
                                               bool check_ranges) try {
    std::unordered_map<KeyHash, Entry, KeyHashHasher> next;
    next.reserve(records.size());
    for (const SealedValue& r : records) {
        std::optional<Entry> entry = open_sealed(r.key, r.type, r.sealed);
        if (!entry)
            return "its values do not open with this game's key (a file of another Redline build, or edited)";
        if (const StoredKey* row = check_ranges ? range_of(r.key) : nullptr) {
            const RangeVerdict verdict = check_range(row->range, stored_value(r.key, *entry));
            if (!verdict.inside) return "the value of \"" + row->name + "\" " + verdict.why;
        }
        if (!next.emplace(r.key, std::move(*entry)).second)
            return "it holds the value of one key twice (#" + key_hash_prefix(r.key) + ")";
    }
    values_ = std::move(next);
    changed_.clear();
    for (const auto& [hash, entry] : values_) changed_.insert(hash);
    wipe_pending_ = true;  // keys the records lack go from the file too
    engine::log_line("progress store: replaced by ", values_.size(), " imported values");
    return {};
} catch (const std::bad_alloc&) {
    return "there is not enough memory to read it";  // nothing was replaced: the new map comes first
}

}  // namespace game
