#include "engine/platform/browser_files.h"

#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// A download: the file's bytes as a blob behind a link the page clicks for the player.
// The picker: a file input opened for the player; the chosen file is read by the browser and written
// into the game's file system, then handed to the game through redline_browser_file_picked. Browsers
// open a picker only while the page has the player's activation (a tap, click or key just now; a game
// controller's button is none), which navigator.userActivation tells where it exists.
// clang-format off
EM_JS(int, redline_browser_download, (const char* path, const char* name), {
    try {
        const bytes = FS.readFile(UTF8ToString(path));
        const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        const link = document.createElement("a");
        link.href = url;
        link.download = UTF8ToString(name);
        link.style.display = "none";
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, redline_browser_pick, (const char* extension, const char* into, double max_bytes), {
    if (navigator.userActivation && !navigator.userActivation.isActive) return 0;
    const target = UTF8ToString(into);
    const input = document.createElement("input");
    input.type = "file";
    input.accept = UTF8ToString(extension);
    input.style.display = "none";
    const done = function (path, name, refusal) {
        input.remove();
        Module.ccall("redline_browser_file_picked", null, ["string", "string", "string"], [path, name, refusal]);
    };
    input.addEventListener("change", function () {
        const file = input.files && input.files[0];
        if (!file) {
            input.remove();
            return;
        }
        if (file.size > max_bytes) {
            done("", file.name, "the file is " + file.size + " bytes, far more than any save");
            return;
        }
        file.arrayBuffer().then(function (buffer) {
            try {
                FS.writeFile(target, new Uint8Array(buffer));
                done(target, file.name, "");
            } catch (e) {
                done("", file.name, "the file could not be copied into the game");
            }
        }, function () { done("", file.name, "the browser could not read the file"); });
    });
    input.addEventListener("cancel", function () { input.remove(); });
    document.body.appendChild(input);
    input.click();
    return 1;
});
// clang-format on
#endif

namespace engine {
namespace {

// Where the page's callback leaves a picked file until the game takes it.
std::optional<PickedFile>& page_picked() {
    static std::optional<PickedFile> picked;
    return picked;
}

class PageFiles final : public BrowserFiles {
  public:
    bool available() const override {
#if defined(__EMSCRIPTEN__)
        return true;
#else
        return false;
#endif
    }

    bool offer_download(const std::string& path, const std::string& name) override {
#if defined(__EMSCRIPTEN__)
        return redline_browser_download(path.c_str(), name.c_str()) != 0;
#else
        (void)path, (void)name;
        return false;
#endif
    }

    bool open_picker(const std::string& extension, const std::string& into, uintmax_t max_bytes) override {
#if defined(__EMSCRIPTEN__)
        return redline_browser_pick(extension.c_str(), into.c_str(), static_cast<double>(max_bytes)) != 0;
#else
        (void)extension, (void)into, (void)max_bytes;
        return false;
#endif
    }

    std::optional<PickedFile> take_picked() override {
        return std::exchange(page_picked(), std::nullopt);
    }
};

PageFiles& page_files() {
    static PageFiles page;
    return page;
}

BrowserFiles*& current_files() {
    static BrowserFiles* files = &page_files();
    return files;
}

}  // namespace

BrowserFiles& browser_files() {
    return *current_files();
}

void set_browser_files(BrowserFiles* files) {
    current_files() = files ? files : &page_files();
}

#if defined(__EMSCRIPTEN__)
/// The page's picker has a file: copied to `path`, or refused unread with `refusal`.
extern "C" EMSCRIPTEN_KEEPALIVE void redline_browser_file_picked(const char* path, const char* name,
                                                                 const char* refusal) {
    page_picked() = PickedFile{path ? path : "", name ? name : "", refusal ? refusal : ""};
}
#endif

}  // namespace engine
