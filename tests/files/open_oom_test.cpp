// Project > Open and Data > Import of a generated project while memory runs out: each allocation
// of the command, at points spread over all of it, fails in turn, and for a failed load also each
// allocation of putting the project back. Every point ends with the project that was open intact
// (or, where the failure was absorbed or came after the new project was in place, with that one
// whole and named), with a box that says so, and without the fatal report.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "entry/entry_fixture.h"
#include "files/data_exchange.h"
#include "support/alloc_hook.h"
#include "support/oom_session.h"

namespace quarnel::testing {
namespace {

const std::string kFilledProject = std::string(QUARNEL_TEST_DATA) + "/projects/filled_project.qrl";

std::string scratchFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("quarnel-oom-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// A project of every kind of list and rating, saved to `file`.
void writeGeneratedProject(const std::string& file) {
    Session s;
    frmQuarnel& f = *s.f;
    AddSpecies(f, 30);
    nameRows(f.flxCandidateSpecies, "Generated species with a long name ");
    AddHabitats(f, 6);
    nameRows(f.flxHabitatTypes, "Habitat ");
    AddZones(f, 4);
    nameRows(f.flxJurisUnits, "Zone ");
    AddActivities(f, 5);
    nameRows(f.flxLandUses, "Human activity ");
    for (int t = 1; t <= 5; ++t) {
        f.flxLandUses.setText(t, 2, std::to_string(t % 3));
        f.flxLandUses.setText(t, 3, "0.5");
    }
    for (int h = 1; h <= 6; ++h) f.flxHabitatTypes.setText(h, 2, std::to_string(10 * h));
    int v = 0;
    for (int s1 = 1; s1 <= 30; ++s1) {
        for (int h = 1; h <= 6; ++h)
            f.HabitatHeterogeneityDetailedSummary.setText((s1 - 1) * 6 + h, 2, std::to_string(v++ % 4));
        for (int z = 1; z <= 4; ++z)
            f.ManagZonesHeterogeneityDetailedSummary.setText((s1 - 1) * 4 + z, 2, std::to_string(v++ % 4));
        for (int t = 1; t <= 5; ++t) {
            for (int c = 4; c <= 6; ++c)
                f.VulnerabilityBySpeciesSummary.setText((s1 - 1) * 5 + t, c, std::to_string(v++ % 3));
        }
        f.AreaSummary.setText(s1, 1, "Y");
        f.AreaSummary.setText(s1, 2, "N");
        f.AreaSummary.setText(s1, 4, "0.25");
        f.VulnerabilitySummary.setText(s1, 1, "0.5");
        for (plat::Grid* table : {&f.FunctionalitySummary, &f.SocioEconSummary})
            for (int c = 1; c < table->cols(); ++c) table->setText(s1, c, std::to_string(v++ % 3));
        for (int c = 1; c < f.DataQualitySummary.cols(); ++c) f.DataQualitySummary.setText(s1, c, "2");
    }
    SaveProject(f, file);
}

// The program with a project opened from a file and edited since: the project to keep.
void openEditedProject(Session& s) {
    s.open(kFilledProject);
    s.f->flxCandidateSpecies.setText(1, 1, "Edited wolf");
    s.f->HabitatHeterogeneitySummary.setText(2, 1, "1");
    s.sys.dialogs.boxes.clear();
}

class OpenOutOfMemory : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        generated_ = scratchFile("generated.qrl");
        writeGeneratedProject(generated_);
    }
    static void TearDownTestSuite() { std::filesystem::remove(generated_); }

    // The project to keep, and the one the file gives when nothing fails.
    void SetUp() override {
        Session kept;
        openEditedProject(kept);
        kept_ = viewOf(kept);
        ASSERT_TRUE(kept_.changed);
        Session opened;
        openEditedProject(opened);
        alloc::start();
        opened.open(generated_);
        alloc::stop();
        allocations_ = alloc::counted();
        opened_ = viewOf(opened);
        ASSERT_EQ(opened.g.gNumSpecies, 30);
        ASSERT_EQ(opened_.title, "Quarnel - " + generated_);
    }

    enum class Outcome { Kept, Opened };

    // Opens the generated project over the edited one with the allocations `at` failing; checks
    // that the program is whole and returns which project it shows.
    Outcome openFailing(std::initializer_list<long long> at, std::string* message = nullptr) {
        Session s;
        openEditedProject(s);
        alloc::start(at);
        s.open(generated_);
        alloc::stop();
        const std::string where = "allocation " + std::to_string(*at.begin()) +
                                  (at.size() > 1 ? " and " + std::to_string(*(at.begin() + 1)) : "");
        EXPECT_FALSE(s.sys.terminated()) << where << ": " << s.sys.fatalDescription();
        EXPECT_EQ(alloc::failed(), static_cast<int>(at.size())) << where;
        const ProjectView now = viewOf(s);
        if (message && !s.sys.dialogs.boxes.empty()) *message = s.sys.dialogs.boxes.back().text;
        if (now == kept_) {
            EXPECT_TRUE(s.sys.dialogs.toldOutOfMemory()) << where << ": the failure went unsaid";
            return Outcome::Kept;
        }
        EXPECT_EQ(now, opened_) << where << ": neither the project kept nor the one opened";
        // The project is open, and whole, however far the window got with laying itself out.
        s.f->ResizeForm();
        EXPECT_EQ(viewOf(s), opened_) << where;
        return Outcome::Opened;
    }

    static std::string generated_;
    ProjectView kept_, opened_;
    long long allocations_ = 0;
};

std::string OpenOutOfMemory::generated_;

TEST_F(OpenOutOfMemory, EveryPointOfAnOpenKeepsTheOpenProject) {
    int kept = 0, readFailures = 0;
    std::vector<long long> loadFailures;  // points whose load failed, so the project was put back
    for (long long n : spread(1, allocations_, 300)) {
        std::string message;
        if (openFailing({n}, &message) == Outcome::Kept) {
            ++kept;
            if (message.find("shown again") != std::string::npos) loadFailures.push_back(n);
            if (message.find("not enough memory to open this project.\r\n\r\nThe current project has not "
                             "been changed.") != std::string::npos)
                ++readFailures;
        }
        if (HasFailure()) return;
    }
    EXPECT_GE(kept, 200) << "of 300 points spread over " << allocations_ << " allocations";
    // Both the reading of the file and the loading of the project are among the points.
    EXPECT_GE(readFailures, 50);
    ASSERT_GE(loadFailures.size(), 50u);

    // A second failure while the project is put back, at points spread over that.
    int restoreKept = 0;
    for (long long first :
         {loadFailures.front(), loadFailures[loadFailures.size() / 2], loadFailures.back()}) {
        Session s;
        openEditedProject(s);
        alloc::start({first});
        s.open(generated_);
        alloc::stop();
        const long long total = alloc::counted();
        for (long long second : spread(first + 1, total, 40)) {
            if (openFailing({first, second}) == Outcome::Kept) ++restoreKept;
            if (HasFailure()) return;
        }
    }
    EXPECT_GE(restoreKept, 100);
}

// ---- Import -------------------------------------------------------------------------------------

struct ImportCase {
    std::int32_t list;
    int mainTab, landCharOption;
    std::string line;  // " n" stands for the line's number
};

void PrintTo(const ImportCase& c, std::ostream* os) {
    *os << "list " << c.list;
}

class ImportOutOfMemory : public ::testing::TestWithParam<ImportCase> {
protected:
    void SetUp() override {
        file_ = scratchFile("import.txt");
        std::string text;
        for (int i = 1; i <= 40; ++i) {
            std::string line = GetParam().line;
            line.replace(line.find(" n"), 2, " " + std::to_string(i));
            text += line + "\r\n";
        }
        std::ofstream(file_, std::ios::binary) << text;
        Session kept;
        prepare(kept);
        kept_ = viewOf(kept);
        Session imported;
        prepare(imported);
        alloc::start();
        imported.click(imported.f->mnuImportData);
        alloc::stop();
        allocations_ = alloc::counted();
        imported_ = viewOf(imported);
        ASSERT_NE(imported_, kept_);
    }
    void TearDown() override { std::filesystem::remove(file_); }

    void prepare(Session& s) {
        openEditedProject(s);
        s.f->mCurrentMainTab = GetParam().mainTab;
        s.f->mCurrentLandCharOption = GetParam().landCharOption;
        s.sys.dialogs.file = file_;
    }

    std::string file_;
    ProjectView kept_, imported_;
    long long allocations_ = 0;
};

TEST_P(ImportOutOfMemory, EveryPointOfAnImportKeepsTheProject) {
    int kept = 0;
    const std::vector<long long> points = spread(1, allocations_, 250);
    for (long long n : points) {
        Session s;
        prepare(s);
        alloc::start({n});
        s.click(s.f->mnuImportData);
        alloc::stop();
        EXPECT_FALSE(s.sys.terminated()) << "allocation " << n << ": " << s.sys.fatalDescription();
        EXPECT_EQ(alloc::failed(), 1) << n;
        const ProjectView now = viewOf(s);
        if (now == kept_) {
            ++kept;
            EXPECT_TRUE(s.sys.dialogs.toldOutOfMemory()) << "allocation " << n << ": the failure went unsaid";
        } else {
            // A failure absorbed on the way (a width left to be measured later): the whole import.
            EXPECT_EQ(now, imported_) << "allocation " << n;
        }
        if (HasFailure()) return;
    }
    EXPECT_GE(kept, static_cast<int>(points.size()) * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Lists, ImportOutOfMemory,
                         ::testing::Values(ImportCase{kImportSpecies, 1, 0, "Imported species n\tGenus n"},
                                           ImportCase{kImportHabitatTypes, 2, 0, "Imported habitat n\t12\t2"},
                                           ImportCase{kImportLandUses, 2, 2, "Imported activity n\t2\t0.5"}));

}  // namespace
}  // namespace quarnel::testing
