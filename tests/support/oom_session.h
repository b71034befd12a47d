// A started program for the tests of running out of memory: its boxes are answered at once (No
// to every question, the test's file in every file dialog) and recorded without a count of the
// allocations this takes, so that every allocation counted is the program's.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "files/project_writer.h"
#include "form/project_state.h"
#include "platform/services.h"
#include "support/alloc_hook.h"

namespace quarnel::testing {

class RecordingDialogs : public plat::Dialogs {
public:
    struct Box {
        std::string title, text;
    };
    plat::MsgResult msgBox(const std::string& prompt, plat::MsgButtons buttons, plat::MsgIcon,
                           const std::string& title) override {
        alloc::Pause pause;
        if (buttons == plat::MsgButtons::YesNo) return plat::MsgResult::No;
        boxes.push_back({title, prompt});
        return plat::MsgResult::Ok;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string& defaultText) override {
        alloc::Pause pause;
        return defaultText;
    }
    std::optional<std::string> chooseFile(const plat::FileRequest&) override {
        alloc::Pause pause;
        return file;
    }
    // Whether a box said that memory ran short.
    bool toldOutOfMemory() const {
        for (const Box& box : boxes) {
            if (box.text.find("not enough memory") != std::string::npos) return true;
        }
        return false;
    }

    std::string file;
    std::vector<Box> boxes;
};

class RecordingSystem : public plat::System {
public:
    RecordingSystem() : System(dialogs, clipboard) {}
    void showFatal(std::int32_t, const std::string&) override {}
    RecordingDialogs dialogs;
    plat::MemoryClipboard clipboard;
};

struct Session {
    Session() : f(std::make_unique<frmQuarnel>(sys, g)) { f->window.show(); }
    // A menu item clicked, through the one entry of every event, so that a fatal report is recorded.
    void click(plat::MenuItem* item) {
        sys.dispatch([&] { item->userClick(); });
    }
    void click(plat::CommandButton& button) {
        sys.dispatch([&] { button.userClick(); });
    }
    void open(const std::string& file) {
        sys.dialogs.file = file;
        click(f->mnuOpenProject);
    }

    RecordingSystem sys;
    ProjectState g;
    std::unique_ptr<frmQuarnel> f;
};

// What a user sees of the project: the project file it would save, the title, the file name and
// whether it has unsaved changes.
struct ProjectView {
    std::string text, title, file;
    bool changed = false;
    bool operator==(const ProjectView&) const = default;
};

inline ProjectView viewOf(const Session& s) {
    return {buildProjectText(*s.f), s.f->window.caption(), s.g.gProjectFile, s.f->mProjectChanged};
}

inline void PrintTo(const ProjectView& v, std::ostream* os) {
    *os << "title \"" << v.title << "\", file \"" << v.file << "\", changed " << v.changed << ", "
        << v.text.size() << " bytes of project";
}

// Points spread over 1..count, at most `points` of them, both ends included.
inline std::vector<long long> spread(long long from, long long to, int points) {
    std::vector<long long> at;
    if (to < from) return at;
    const long long span = to - from;
    if (span + 1 <= points) {
        for (long long n = from; n <= to; ++n) at.push_back(n);
        return at;
    }
    for (int i = 0; i < points; ++i) at.push_back(from + span * i / (points - 1));
    return at;
}

}  // namespace quarnel::testing
