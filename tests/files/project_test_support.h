// Helpers of the project file tests: golden files, scratch folders, file bytes, and a window
// fixture that opens and saves through the Project menu as a user does.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "support/main_window_fixture.h"

namespace quarnel::testing {

inline std::string projectGolden(const std::string& name) {
    return std::string(QUARNEL_TEST_DATA) + "/projects/" + name;
}

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Whether `text` holds `part`; the failure message shows both.
inline ::testing::AssertionResult contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text << "\" does not hold \"" << part << "\"";
}

// Lines joined with CR LF, each ended by one, as the program writes them.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// A fresh folder of its own, removed with everything in it (read-only parts included).
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarnel-project-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch folder";
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ec)) {
            if (entry.is_directory(ec)) ::chmod(entry.path().c_str(), 0755);
        }
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // A copy of a golden file in this folder, so that saving over it leaves the golden alone.
    std::string copyOf(const std::string& goldenName) const {
        const std::string target = file(goldenName);
        writeBytes(target, readBytes(projectGolden(goldenName)));
        return target;
    }
    // The names of the files in the folder.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string path_;
};

// A window that opens and saves project files through its Project menu.
class ProjectWindowTest : public MainWindowTest {
protected:
    void Click(plat::MenuItem* item) {
        sys.dispatch([&] { item->userClick(); });
    }
    // Chooses `path` in the file dialog; a message box titled `thenMessage` is to follow it.
    void Open(const std::string& path, const char* thenMessage = nullptr, const std::string& prompt = {}) {
        dialogs().expectFile(path);
        if (thenMessage) dialogs().expectMessage(thenMessage, prompt);
        Click(f->mnuOpenProject);
    }
    void Save(const std::string& path, const char* thenMessage = nullptr) {
        dialogs().expectFile(path);
        if (thenMessage) dialogs().expectMessage(thenMessage);
        Click(f->mnuSaveProject);
    }
    // The box the program showed last.
    const plat::ShownBox& lastBox() { return dialogs().shown().back(); }

    ScratchFolder scratch;
};

}  // namespace quarnel::testing
