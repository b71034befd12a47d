// A loaded main window with a scratch folder, list builders and the boxes of the Data menu, for the
// tests of the import, the export, the results report and the Graph menu.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/data_exchange.h"
#include "platform/error.h"
#include "platform/headless.h"
#include "support/main_window_fixture.h"

namespace quarnel::testing {

inline const std::string kCRLF = "\r\n";

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes of a golden file under tests/data/exchange.
inline std::string goldenText(const std::string& name) {
    return readBytes(std::string(QUARNEL_TEST_DATA) + "/exchange/" + name);
}

// Compares bytes with a golden file; with QUARNEL_UPDATE_GOLDEN set, writes the golden file instead
// (review the difference before keeping it).
inline void expectGolden(const std::string& name, const std::string& actual) {
    const std::string golden = std::string(QUARNEL_TEST_DATA) + "/exchange/" + name;
    if (std::getenv("QUARNEL_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(actual, readBytes(golden)) << "golden file " << golden;
}

class ExchangeTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "quarnel-exchange-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        MainWindowTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::string writeFile(const std::string& name, const std::string& bytes) const {
        const std::string p = path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    // Grows a list through its count box and Update button, as a user does, and names the new rows
    // in column `col` (the list's name column unless said otherwise).
    void addRows(plat::TextBox& count, plat::CommandButton& update, plat::Grid& list,
                 const std::vector<std::string>& names, int col = 1) {
        const int first = list.rows();
        count.userSetText(std::to_string(names.size()));
        update.userClick();
        ASSERT_EQ(list.rows(), first + static_cast<int>(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i)
            list.setText(first + static_cast<int>(i), col, names[i]);
    }
    void AddSpecies(const std::vector<std::string>& names) {
        addRows(f->txtTotalSpecies, f->cmdUpdateSpecies, f->flxCandidateSpecies, names);
    }
    void addHabitatTypes(const std::vector<std::string>& names) {
        addRows(f->txtTotalHabitatTypes, f->cmdUpdateHabitatTypes, f->flxHabitatTypes, names);
    }
    void addJurisUnits(const std::vector<std::string>& names) {
        addRows(f->txtTotalJurisUnits, f->cmdUpdateJurisUnits, f->flxJurisUnits, names);
    }
    void addLandUses(const std::vector<std::string>& names) {
        addRows(f->txtTotalLandUses, f->cmdUpdateLandUses, f->flxLandUses, names);
    }

    // The page state that the Data and Graph commands read.
    void showPage(int mainTab, int landCharOption = 0) {
        f->mCurrentMainTab = mainTab;
        f->mCurrentLandCharOption = landCharOption;
    }
    // The page that shows the entry list of an import number.
    void showListOf(std::int32_t list) {
        switch (list) {
            case kImportSpecies:
                showPage(1);
                break;
            case kImportBins:
                f->mHomeRangeType = 2;
                showPage(2, 3);
                break;
            default:
                showPage(2, list == kImportHabitatTypes ? 0
                            : list == kImportJurisUnits ? 1
                            : list == kImportLandUses   ? 2
                                                        : 4);
                break;
        }
    }

    // Runs a menu item the way the event loop does, so that a fatal report is recorded.
    void Click(plat::MenuItem* item) {
        sys.dispatch([&] { item->userClick(); });
    }

    // The Data menu's Import of a file, answering the header question.
    void Import(const std::string& file, bool header) {
        dialogs().expectFile(file);
        dialogs().expectQuestion("Header Data",
                                 "Does the first row in the data file contain header information?", header);
        expectImportSummary();
        Click(f->mnuImportData);
    }

    // The summary box at the end of an import; its text is compared only when given.
    void expectImportSummary(std::string prompt = {}) {
        plat::ExpectedBox box;
        box.title = "Import summary";
        box.prompt = std::move(prompt);
        box.checkIcon = false;
        dialogs().expect(std::move(box));
    }

    // The text of the last box shown.
    std::string lastPrompt() const {
        return sys.dialogs.shown().empty() ? std::string() : sys.dialogs.shown().back().prompt;
    }

    std::filesystem::path dir_;
};

}  // namespace quarnel::testing
