#include "game/shell/localization/localization_manager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/ui/text.h"
#include "game/content/data_paths.h"
#include "game/shell/localization/device_language.h"
#include "game/shell/localization/translation_table.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTranslationFile = "ru.txt";

fs::path data_folder_file(const std::string& name) {
    return fs::path(engine::Application::persistent_data_path()) / name;
}

bool is_file(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec) && !fs::is_directory(path, ec);
}

std::optional<std::string> read_whole_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

void install_translation_file() {
    const fs::path shipped = data_path(kTranslationFile);
    if (!is_file(shipped)) return;
    const fs::path installed = data_folder_file(kTranslationFile);
    if (is_file(installed)) return;  // the player's own table stays
    std::error_code ec;
    fs::copy_file(shipped, installed, fs::copy_options::skip_existing, ec);
    if (ec) engine::log_line("localization: cannot install ", installed.string(), " (", ec.message(), ")");
}

void localization_manager::awake() {
    install_translation_file();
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
    const std::string content = template_file_text(template_keys(texts, culture()));

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) engine::log_line("localization: template ", path.string(), " cannot be written");
}

void localization_manager::Load_Localization() {
    if (languages.empty() || lang == languages[0]) return;

    const fs::path path = data_folder_file(kTranslationFile);
    if (is_file(path)) {
        if (std::optional<std::string> bytes = read_whole_file(path))
            lang_data = decode_text_file(*bytes);
        else
            engine::log_line("localization: ", path.string(), " cannot be read; the preset table stays");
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
        const std::optional<size_t> entry = matcher.final_entry(text->text);
        if (!entry) continue;
        text->text = matcher.rewritten(*entry);
        if (font) {
            text->font_path = *font;
            text->italic = true;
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
    return culture_of_language(engine::Application::system_language());
}

}  // namespace game
