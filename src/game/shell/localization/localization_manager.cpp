#include "game/shell/localization/localization_manager.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "engine/core/data_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/ui/text.h"
#include "game/content/data_paths.h"
#include "game/shell/localization/device_language.h"
#include "game/shell/localization/run_time_text.h"
#include "game/shell/localization/translation_table.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTranslationFile = "ru.txt";
// Beside the copy: the checksum of the shipped table last installed, which tells an untouched older
// copy (refreshed) from the player's own edit (kept).
constexpr const char* kInstalledRecordFile = "ru.txt.installed";

fs::path data_folder_file(const std::string& name) {
    return fs::path(engine::Application::persistent_data_path()) / name;
}

// Far above any real table (the shipped one is a few kilobytes); a larger file is not read.
constexpr uint64_t kMaxTableBytes = 16u << 20;

// Something not a file at the name (a folder, a FIFO, a link) is moved aside, so the next write takes
// the name; the log names it.
void set_aside_if_not_a_file(const engine::FileRead& read, const fs::path& path) {
    if (read.status != engine::FileRead::Status::NotRegular) return;
    const std::string aside = engine::set_aside(path.string());
    engine::log_line("localization: ", path.string(), " is not a regular file (", read.problem, ")",
                     aside.empty() ? "; it cannot be moved aside" : "; moved aside as " + aside);
}

std::string record_line(const std::string& table) {
    uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a 64
    for (const char c : table) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    char line[64];
    std::snprintf(line, sizeof line, "shipped ru.txt fnv1a64=%016llx\n",
                  static_cast<unsigned long long>(hash));
    return line;
}

void write_record(const fs::path& record, const std::string& line) {
    const engine::FileWrite written =
        engine::write_regular_file(record.string(), line, engine::InTheWay::SetAside);
    if (!written.ok)
        engine::log_line("localization: cannot write ", record.string(), " (", written.error, ")");
}

}  // namespace

void install_translation_file() {
    const fs::path shipped_path = data_path(kTranslationFile);
    const engine::FileRead shipped =
        engine::read_regular_file(shipped_path.string(), kMaxTableBytes, engine::Links::Follow);
    if (shipped.status == engine::FileRead::Status::Missing) return;
    if (!shipped.ok()) {
        engine::log_line("localization: the shipped table ", shipped_path.string(), " cannot be read (",
                         shipped.problem, ")");
        return;
    }
    const fs::path installed = data_folder_file(kTranslationFile);
    const fs::path record = data_folder_file(kInstalledRecordFile);
    const std::string shipped_line = record_line(shipped.bytes);
    const engine::FileRead current = engine::read_regular_file(installed.string(), kMaxTableBytes);
    const engine::FileRead recorded = engine::read_regular_file(record.string(), 256);
    const bool has_record = recorded.ok();

    if (current.ok()) {
        if (current.bytes == shipped.bytes) {
            if (!has_record || recorded.bytes != shipped_line) write_record(record, shipped_line);
            return;
        }
        // Edited since it was installed: the player's own table stays.
        if (has_record && recorded.bytes != record_line(current.bytes) && !current.bytes.empty()) {
            engine::log_line("localization: ", installed.string(),
                             " differs from the shipped table and from the copy installed; kept as the "
                             "player's own");
            return;
        }
    }
    // A missing, cut, empty or unreadable copy, an older shipped table, or something not a file: the
    // shipped table takes its place. A copy made before the game recorded what it installed could be a
    // translator's edit, so it is kept aside rather than lost.
    std::string why = "it was missing";
    if (current.ok()) {
        why = current.bytes.empty() ? "it was empty" : "it was an older or cut copy of the shipped table";
        if (!has_record && !current.bytes.empty()) {
            const std::string aside = engine::set_aside(installed.string(), "old");
            if (!aside.empty()) why += "; kept as " + aside;
        }
    } else if (current.status != engine::FileRead::Status::Missing) {
        why = current.problem;
        set_aside_if_not_a_file(current, installed);
    }
    const engine::FileWrite written =
        engine::write_regular_file(installed.string(), shipped.bytes, engine::InTheWay::SetAside);
    if (!written.ok) {
        engine::log_line("localization: cannot install ", installed.string(), " (", written.error,
                         "); the texts stay in English where the table is not read");
        return;
    }
    write_record(record, shipped_line);
    if (current.status != engine::FileRead::Status::Missing)
        engine::log_line("localization: ", installed.string(), " refreshed from the shipped table (", why,
                         ")");
}

void localization_manager::awake() {
    install_translation_file();
    // Defaults come first: DetectSystemLang changes nothing when no language matches, and
    // Create_Template needs lang for its file name.
    lang_index = 0;
    lang = "English";
    DetectSystemLang();
    Create_Template();
}

void localization_manager::DetectSystemLang() {
    const std::string& device = engine::Application::system_language();
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == device) {
            lang_index = static_cast<int>(i);
            lang = languages[i];
        }
}

void localization_manager::Create_Template() {
    const fs::path path = data_folder_file(lang + ".txt");
    std::vector<std::string> texts;
    for (const engine::Text* text : engine::find_objects_of_type_all<engine::Text>())
        texts.push_back(text->text);
    for (std::string_view made : run_time_templates()) texts.emplace_back(made);
    const std::string content = template_file_text(template_keys(texts, culture()));

    const engine::FileWrite written =
        engine::write_regular_file(path.string(), content, engine::InTheWay::SetAside);
    if (!written.ok)
        engine::log_line("localization: template ", path.string(), " cannot be written (", written.error,
                         ")");
    else if (!written.set_aside.empty())
        engine::log_line("localization: ", path.string(), " was ", engine::describe(written.replaced_kind),
                         "; moved aside as ", written.set_aside);
}

void localization_manager::Load_Localization() {
    if (languages.empty() || lang == languages[0]) return;

    const fs::path path = data_folder_file(kTranslationFile);
    const engine::FileRead file = engine::read_regular_file(path.string(), kMaxTableBytes);
    // Said once a run (every scene loads the table): a table that cannot be read, or holds nothing,
    // leaves the texts in English, and the player should find out why.
    static std::set<std::string> told;
    const auto tell = [](const std::string& line) {
        if (told.insert(line).second) engine::log_line(line);
    };
    if (file.ok()) {
        lang_data = decode_text_file(file.bytes);
        if (lang_data.empty())
            tell("localization: " + path.string() + " is empty; the texts stay in English");
    } else if (file.status != engine::FileRead::Status::Missing) {
        tell("localization: " + path.string() + " cannot be read (" + file.problem +
             "); the preset table stays");
    }
    if (lang_data.empty()) return;

    lang_data = normalise_separators(lang_data);
    WordTable table = split_word_table(lang_data);
    word_keys = std::move(table.word_keys);
    translated_words = std::move(table.translated_words);
    Traslate();
}

void localization_manager::Traslate() {
    if (word_keys.empty()) return;
    const std::string* font = nullptr;
    if (lang_index >= 0 && static_cast<size_t>(lang_index) < fonts.size() && !fonts[lang_index].empty())
        font = &fonts[lang_index];

    TableMatcher matcher(word_keys, translated_words, culture());
    for (engine::Text* text : engine::find_objects_of_type_all<engine::Text>()) {
        std::optional<size_t> entry = matcher.final_entry(text->text);
        if (entry) {
            text->text = matcher.rewritten(*entry);
        } else if (const FilledText* filled = filled_before_translation(text->text)) {
            // Filled with numbers by a layout built before the table was here.
            entry = matcher.final_entry(filled->english);
            if (!entry) continue;
            text->text = fill_numbers(matcher.rewritten(*entry), filled->numbers);
        } else {
            continue;
        }
        if (font) {
            text->font_path = *font;
        }
    }
}

std::string localization_manager::translated(const std::string& text) const {
    if (word_keys.empty()) return text;
    TableMatcher matcher(word_keys, translated_words, culture());
    const std::optional<size_t> entry = matcher.final_entry(text);
    return entry ? matcher.rewritten(*entry) : text;
}

bool localization_manager::HasDigits(const std::string& str) const {
    return has_ascii_digit(str);
}

std::string localization_manager::culture() const {
    // Follows the device language, not lang: on a German device lang stays English with the
    // default list, but the case rules are those of de. Template and lookup both pass this id, so
    // they work by the same case rules.
    return culture_of_language(engine::Application::system_language());
}

}  // namespace game
