// Generated projects: many random projects, built through the program's own controls, run through
// every page and the selection, then saved and reopened; then a copy of the file with values the
// program would not write (no numbers, numbers outside their scale, blanks, lost lines) is opened
// and run the same way. Whatever the data, the program must never end with its fatal report, a
// reopened project must save to the bytes it was read from, and every selection run must give a
// suite whose members each add something and that covers every habitat type and zone a species
// left in the run reaches at its required level.
//
// Every project has its own seed (kBaseSeed + its number), so a failing one can be rerun alone:
// QUARNEL_GENERATED_PROJECTS sets how many are built (500 unless said otherwise) and
// QUARNEL_GENERATED_FIRST the number of the first; QUARNEL_SHOW_PROMPTS counts the boxes shown by
// their texts as well as their titles.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/main_window.h"
#include "form/project_state.h"
#include "platform/headless.h"
#include "platform/numbers.h"
#include "platform/services.h"

namespace quarnel::testing {
namespace {

constexpr unsigned kBaseSeed = 20261218;

// How this test names a box: its kind ("message", "input", "save file" or "open file"), its title
// (for a file dialog the filter) and its text (for a file dialog the suggested name).
std::string boxKind(const plat::ShownBox& box) {
    switch (box.kind) {
        case plat::ExpectedBox::Kind::Message:
            return "message";
        case plat::ExpectedBox::Kind::Input:
            return "input";
        case plat::ExpectedBox::Kind::File:
            break;
    }
    return box.file.save ? "save file" : "open file";
}

const std::string& boxTitle(const plat::ShownBox& box) {
    return box.kind == plat::ExpectedBox::Kind::File ? box.file.filter : box.title;
}

const std::string& boxText(const plat::ShownBox& box) {
    return box.kind == plat::ExpectedBox::Kind::File ? box.file.fileName : box.prompt;
}

// A fresh program: its window system, its state and its main window, loaded.
struct Program {
    plat::AnsweringDialogs dialogs;
    plat::MemoryClipboard clipboard;
    plat::System sys{dialogs, clipboard};
    ProjectState g;
    std::unique_ptr<frmQuarnel> f;

    Program() {
        // Every box is answered the way a person who agrees to everything would: OK, Yes, the
        // first option of the margin-of-error choice by turns with the others, "1" for a number,
        // and the paths the test sets for the file dialog. Every box is kept.
        dialogs.yes = true;
        dialogs.turnsTitle = "Species with aggregate score within the set margin of error";
        dialogs.turns = {"a", "b", "c", "d", "e"};
        dialogs.inputText = "1";
        dialogs.keepBoxes = true;
        sys.dispatch([&] {
            f = std::make_unique<frmQuarnel>(sys, g);
            f->window.show();
        });
    }
};

// The lines in which two files differ, each shown as it was and as it became.
std::string lineDifferences(const std::string& before, const std::string& after) {
    std::istringstream a(before), b(after);
    std::string out, x, y;
    int line = 0;
    while (true) {
        const bool moreA = static_cast<bool>(std::getline(a, x));
        const bool moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB) break;
        ++line;
        if (!moreA) x = "(none)";
        if (!moreB) y = "(none)";
        if (x != y) out += "\n  line " + std::to_string(line) + ": \"" + x + "\"\n      now: \"" + y + "\"";
    }
    return out;
}

// The one known loss of a save and reopen, left out of the comparison: the reader trims the blanks
// around a line's values, so a first value that begins with blanks ("   Wild cat" as the first
// species) comes back without them.
std::string withoutLeadingValueBlanks(std::string text) {
    for (std::size_t at = text.find(" = "); at != std::string::npos; at = text.find(" = ", at + 3)) {
        std::size_t end = at + 3;
        while (end < text.size() && text[end] == ' ') ++end;
        text.erase(at + 3, end - (at + 3));
    }
    return text;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a cell holds, for choosing its values.
// Occupied is the share of the landscape a species occupies: the completeness check takes "0" there
// for a missing value, as it does for a home range.
enum class Kind {
    Level,
    Urgency,
    Share,
    Occupied,
    Area,
    Breakpoint,
    Severity,
    Proportion,
    Function,
    SocioEcon,
    Quality,
    ContinuousHomeRange,
    YesNo
};

struct Range {
    double min, max;
};

Range rangeOf(Kind kind) {
    switch (kind) {
        case Kind::Share:
        case Kind::Occupied:
            return {0, 1};
        case Kind::Area:
        case Kind::Breakpoint:
            return {0, 1e300};
        case Kind::Proportion:
            return {0, 4};
        case Kind::SocioEcon:
            return {0, 2};
        case Kind::Quality:
            return {1, 6};
        case Kind::ContinuousHomeRange:
            return {0, 10000000};
        default:
            return {0, 3};
    }
}

// Random values. A program write gets a value a project file can hold (blank, a number of the
// cell's scale in any form the file allows); a person's edit may get any text at all. Most
// projects are complete (no blank value, no blank name), so that they reach the scoring.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {
        complete = chance(0.7);
        decimalComma = chance(0.2);
    }

    bool complete = false;
    // The project is built under a locale that writes "0,5"; file values are then in its form.
    bool decimalComma = false;

    int upTo(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(upTo(static_cast<int>(items.size()) - 1))];
    }

    // A list length: empty and single lists are common.
    int count(int most) {
        const int r = upTo(9);
        if (r == 0) return 0;
        if (r <= 2) return 1;
        return 1 + upTo(most - 1);
    }

    std::string name(const std::vector<std::string>& plain) {
        static const std::vector<std::string> kOdd = {
            "",
            "   ",
            "  Wild cat  ",
            "Écureuil roux des forêts de conifères et des vallées alpines du Jura français",
            "Große Hufeisennase aus den Höhlen der Schwäbischen Alb, Ostteil (Süd)",
            "Lobo ibérico de la Sierra de la Culebra y de los montes de León, Zamora",
            "Fox, red",
            "Żubr",
            "A",
            "1",
            "Name with\ttab",
            "=SUM(A1)",
            "Lynx",  // the same name twice in a list
        };
        if (!chance(0.2)) return pick(plain);
        const std::string& odd = pick(kOdd);
        return complete && plat::trimBlanks(odd).empty() ? pick(plain) : odd;
    }

    // A value a file can hold for a cell of this kind, in the current locale's form.
    std::string fileValue(Kind kind) {
        std::string value = pointValue(kind);
        if (decimalComma && kind != Kind::YesNo) std::replace(value.begin(), value.end(), '.', ',');
        return value;
    }

    std::string pointValue(Kind kind) {
        switch (kind) {
            case Kind::Area:
                return pick(
                    std::vector<std::string>{"120.5", "0", "1e3", "0.001", "100000000", "7", "33.25"});
            case Kind::Breakpoint:
                return pick(std::vector<std::string>{"0", "1", "10", "25", "100", "5.5", "1000", "2", "0.5"});
            case Kind::ContinuousHomeRange:
                if (complete) return pick(std::vector<std::string>{"12.5", "10000000", "1e-5", "4", "250"});
                return pick(std::vector<std::string>{"12.5", "0", "10000000", "1e-5", "4", "250"});
            case Kind::YesNo:
                if (complete) return pick(std::vector<std::string>{"Y", "N", "y", "n"});
                return pick(std::vector<std::string>{"Y", "N", "Y", "N", "y", "n", "", "maybe"});
            case Kind::Occupied:
                if (complete) return pick(std::vector<std::string>{"0.25", "0.5", "0.75", "1", "1e-3"});
                [[fallthrough]];
            case Kind::Share:
                if (chance(0.8)) return pick(std::vector<std::string>{"0", "0.25", "0.5", "0.75", "1"});
                break;
            default: {
                const Range range = rangeOf(kind);
                if (chance(0.8))
                    return std::to_string(static_cast<int>(range.min) +
                                          upTo(static_cast<int>(range.max - range.min)));
                break;
            }
        }
        if (!complete && chance(0.4)) return "";
        // Numbers of the file form that are not what the program writes itself.
        static const std::vector<std::string> kForms = {
            "1e0", "+1", "-0", "0.0000001", "2.5", "3.0", "007", "0.33333333333", "1E+0", "6"};
        const Range range = rangeOf(kind);
        std::vector<std::string> fitting;
        for (const std::string& form : kForms) {
            const double v = std::stod(form);
            if (v >= range.min && v <= range.max) fitting.push_back(form);
        }
        return pick(fitting);
    }

    // What a person may type or paste into a cell of any kind.
    std::string anyText(Kind kind) {
        static const std::vector<std::string> kTexts = {
            "4",        "-1",  "2,5", "x",      "",      "1e400", "-0.1", "1.5", " 3", "99999999999999999999",
            "0x10",     "NaN", "inf", "1e-400", "1,000", "+",     ".",    "- 2", "3 ", "0.5.1",
            "10000001", "1e7"};
        const std::string& text = pick(kTexts);
        return chance(0.3) || (complete && text.empty()) ? fileValue(kind) : text;
    }

private:
    std::mt19937 rng_;
};

const std::vector<std::string> kSpeciesNames = {"Lynx",        "Red fox",    "Otter",  "Badger", "Wildcat",
                                                "Pine marten", "Brown bear", "Beaver", "Wolf",   "Stoat"};
const std::vector<std::string> kUnitNames = {"Forest", "Lake", "Moor", "North", "South", "River", "Fen"};
const std::vector<std::string> kActivityNames = {"Logging", "Roads", "Fire", "Grazing", "Mining"};
const std::vector<std::string> kFunctionNames = {"Grazing", "Pollination", "Seed dispersal", "Burrowing"};

// One generated project, driven through the program as a person would drive it.
class GeneratedProject {
public:
    GeneratedProject(unsigned seed, const std::filesystem::path& folder)
        : gen_(seed),
          savedPath_((folder / "saved.qrl").string()),
          resavedPath_((folder / "resaved.qrl").string()),
          reportPath_((folder / "results.txt").string()),
          importPath_((folder / "species.txt").string()),
          doubtfulPath_((folder / "doubtful.qrl").string()),
          exportPath_((folder / "table.txt").string()) {}

    // Runs the whole story; returns what went wrong, empty when nothing did.
    std::string Run() {
        if (!Step("load", [] {})) return problem_;
        if (!Step("build the lists", [&] { buildLists(); })) return problem_;
        if (!Step("leave the entry pages", [&] { leaveEntryPages(); })) return problem_;
        if (!Step("edit one species' criteria", [&] { editSelectionCriteria(); })) return problem_;
        if (!Step("write the summary tables", [&] { writeSummaryTables(); })) return problem_;
        if (!Step("run the results pages", [&] { runResultPages(); })) return problem_;
        if (!saveAndReopen()) return problem_;
        if (!Step("run the reopened project", [&] {
                for (int page = 1; page <= 7; ++page) Select(page);
                selectTarvel();
            })) {
            return problem_;
        }
        if (!openDoubtfulCopy()) return problem_;
        return {};
    }

    bool reachedSelection() const { return selections_ > 0; }
    const std::vector<plat::ShownBox>& boxes() const { return p_->dialogs.kept(); }

private:
    frmQuarnel& f() { return *p_->f; }
    void setLocale() {
        if (gen_.decimalComma) locale_.emplace(plat::Locale(',', gen_.chance(0.5) ? "." : " "));
    }
    ProjectState& g() { return p_->g; }

    // One user action at a time, each through the event entry, so that a fatal report is recorded
    // rather than thrown into the test.
    template <class Action>
    void Do(Action&& action) {
        p_->sys.dispatch(action);
    }

    template <class Body>
    bool Step(const char* what, Body&& body) {
        body();
        if (p_->sys.terminated()) {
            problem_ = std::string("the program ended while it was asked to ") + what + ":\n" +
                       p_->sys.fatalDescription() + trail();
            return false;
        }
        if (!wrongResults_.empty()) {
            problem_ = std::string("a selection run gave wrong results while it was asked to ") + what +
                       ":\n" + wrongResults_ + trail();
            return false;
        }
        return true;
    }

    // The boxes shown so far, for a failure's message.
    std::string trail() const {
        std::ostringstream out;
        out << "\nboxes shown:";
        for (const auto& box : boxes()) {
            out << "\n  [" << boxKind(box) << "] " << boxTitle(box) << ": " << boxText(box).substr(0, 160);
        }
        return out.str();
    }

    void Select(int page) {
        Do([&] { f().tabQuarnel.userSelect(page); });
    }

    // A list grown through its count box and Update button.
    void grow(plat::TextBox& countBox, plat::CommandButton& update, int n) {
        if (n <= 0) return;
        Do([&] { countBox.userSetText(std::to_string(n)); });
        Do([&] { update.userClick(); });
    }

    void Remove(plat::TextBox& indexBox, plat::CommandButton& remove, int index) {
        Do([&] { indexBox.userSetText(std::to_string(index)); });
        Do([&] { remove.userClick(); });
    }

    // A program write of one cell, as the reader's and the import's writes are.
    void Write(plat::Grid& grid, int r, int c, const std::string& text) {
        Do([&] {
            if (r < grid.rows() && c < grid.cols()) grid.setText(r, c, text);
        });
    }

    // A person's edit of one cell: a pick from the cell's drop-down when it offers one, else the
    // text typed or pasted. The program may refuse it.
    void Edit(plat::Grid& grid, int r, int c, const std::string& text) {
        Do([&] {
            if (r >= grid.rows() || c >= grid.cols() || !grid.shownOnScreen()) return;
            if (!grid.userBeginEdit(r, c)) return;
            if (grid.comboList.empty()) {
                grid.userSetEditText(text);
            } else {
                std::vector<std::string> items;
                std::istringstream list(grid.comboList);
                for (std::string item; std::getline(list, item, '|');) items.push_back(item);
                grid.userSetEditText(gen_.pick(items));
            }
            if (!grid.userCommitEdit()) grid.userCancelEdit();
        });
    }

    // A value cell: mostly a file's value written by the program, sometimes a person's edit.
    // A complete project's cell gets a value first, which a refused edit then keeps.
    void Enter(plat::Grid& grid, int r, int c, Kind kind, double editShare = 0.25) {
        const bool edit = gen_.chance(editShare);
        if (!edit || gen_.complete) {
            const std::string text = gen_.fileValue(kind);
            Write(grid, r, c, text);
        }
        if (edit) {
            const std::string text = gen_.anyText(kind);
            Edit(grid, r, c, text);
        }
    }

    void enterName(plat::Grid& grid, int r, int c, const std::vector<std::string>& names) {
        const bool edit = gen_.chance(0.25);
        if (!edit || gen_.complete) {
            const std::string name = gen_.name(names);
            Write(grid, r, c, name);
        }
        if (edit) {
            const std::string name = gen_.name(names);
            Edit(grid, r, c, name);
        }
    }

    void showSubPage(int option) {
        Do([&] { f().optLandChar[static_cast<std::size_t>(option)].userClick(); });
    }

    // Moves the entry in row r of a list up or down, as its arrow buttons do.
    void Move(plat::Grid& list, std::array<plat::CommandButton, 2>& arrows, int count) {
        if (count < 2 || !gen_.chance(0.2)) return;
        const int r = 1 + gen_.upTo(count - 1);
        const auto direction = static_cast<std::size_t>(gen_.upTo(1));
        Do([&] { list.userMoveCursor(r, 1); });
        Do([&] { arrows[direction].userClick(); });
    }

    // The lists, each on its own page or sub-page.
    void buildLists() {
        frmQuarnel& w = f();

        grow(w.txtTotalSpecies, w.cmdUpdateSpecies, gen_.count(8));
        for (int s = 1; s <= g().gNumSpecies; ++s) {
            enterName(w.flxCandidateSpecies, s, 1, kSpeciesNames);
            if (gen_.chance(0.7)) enterName(w.flxCandidateSpecies, s, 2, {"Lynx lynx", "Vulpes vulpes"});
        }
        if (gen_.chance(0.15)) importSpecies();
        if (g().gNumSpecies > 1 && gen_.chance(0.2)) {
            Remove(w.txtRemoveSpeciesIndex, w.cmdRemoveSpecies, 1 + gen_.upTo(g().gNumSpecies - 1));
        }
        Move(w.flxCandidateSpecies, w.cmdSpeciesMove, g().gNumSpecies);

        Select(2);
        const std::tuple<plat::TextBox*, plat::CommandButton*, plat::Grid*, int*,
                         std::array<plat::CommandButton, 2>*>
            units[] = {{&w.txtTotalHabitatTypes, &w.cmdUpdateHabitatTypes, &w.flxHabitatTypes,
                        &g().gNumHabitatTypes, &w.cmdHabitatMove},
                       {&w.txtTotalJurisUnits, &w.cmdUpdateJurisUnits, &w.flxJurisUnits, &g().gNumJurisUnits,
                        &w.cmdJurisUnitMove}};
        for (int option = 0; option < 2; ++option) {
            showSubPage(option);
            auto [box, update, list, count, arrows] = units[option];
            grow(*box, *update, gen_.count(5));
            for (int u = 1; u <= *count; ++u) {
                enterName(*list, u, 1, kUnitNames);
                if (gen_.chance(0.6)) Enter(*list, u, 2, Kind::Area);
                Enter(*list, u, 3, Kind::Level);
            }
            Move(*list, *arrows, *count);
        }
        if (g().gNumHabitatTypes > 1 && gen_.chance(0.2)) {
            showSubPage(0);
            Remove(w.txtRemoveHabitatIndex, w.cmdRemoveHabitatType, 1 + gen_.upTo(g().gNumHabitatTypes - 1));
        }

        showSubPage(2);
        grow(w.txtTotalLandUses, w.cmdUpdateLandUses, gen_.count(4));
        for (int t = 1; t <= g().gNumLandUses; ++t) {
            enterName(w.flxLandUses, t, 1, kActivityNames);
            Enter(w.flxLandUses, t, 2, Kind::Urgency);
            Enter(w.flxLandUses, t, 3, Kind::Share);
        }
        // Leaving an activity's row checks its urgency against its probability.
        if (g().gNumLandUses > 0) {
            const int r = 1 + gen_.upTo(g().gNumLandUses - 1);
            Do([&] { w.flxLandUses.userMoveCursor(r, 1); });
        }
        Move(w.flxLandUses, w.cmdLandUseMove, g().gNumLandUses);

        // The home-range type, with breakpoints for user-defined bins.
        showSubPage(3);
        const auto homeRangeType = static_cast<std::size_t>(gen_.upTo(2));
        Do([&] { w.optHomeRangeType[homeRangeType].userClick(); });
        if (homeRangeType == 2) {
            grow(w.txtTotalBins, w.cmdUpdateBins, gen_.count(5));
            for (int b = 1; b <= g().gNumBins; ++b) Enter(w.flxBins, b, 1, Kind::Breakpoint);
        }

        // The six default functions, fewer of them, none, or more.
        showSubPage(4);
        const int removals = gen_.chance(0.3) ? gen_.upTo(6) : 0;
        for (int i = 0; i < removals && g().gNumFunctions > 0; ++i) {
            Remove(w.txtRemoveFunctionIndex, w.cmdRemoveFunction, 1 + gen_.upTo(g().gNumFunctions - 1));
        }
        if (gen_.chance(0.3)) {
            const int first = g().gNumFunctions + 1;
            grow(w.txtTotalFunctions, w.cmdUpdateFunctions, 1 + gen_.upTo(2));
            for (int k = first; k <= g().gNumFunctions; ++k) enterName(w.flxFunctions, k, 1, kFunctionNames);
        }
        Move(w.flxFunctions, w.cmdFunctionMove, g().gNumFunctions);
    }

    // Leaves the two entry pages through every sub-page, so that every gate runs.
    void leaveEntryPages() {
        for (int option : {0, 1, 2, 3, 4, 0}) {
            Do([&] { f().optLandChar[static_cast<std::size_t>(option)].userClick(); });
        }
        Select(3);
    }

    void pickAny(plat::ComboBox& box) {
        const int index = gen_.upTo(box.listCount() - 1);
        Do([&] {
            if (box.listCount() > index && box.enabled() && box.shownOnScreen()) box.userSelect(index);
        });
    }

    void typeInto(plat::TextBox& box, Kind kind) {
        const std::string text = gen_.anyText(kind);
        Do([&] {
            if (box.enabled() && box.shownOnScreen()) box.userSetText(text);
        });
    }

    // The Selection Criteria page's controls for one species, now and then.
    void editSelectionCriteria() {
        frmQuarnel& w = f();
        if (g().gNumSpecies < 1 || !gen_.chance(0.4) || w.mCurrentMainTab != 3) return;
        pickAny(w.cbxSpeciesName);
        for (int tab = 1; tab <= 5; ++tab) {
            Do([&] { w.tabCriteria.userSelect(tab); });
            switch (tab) {
                case 1:
                    for (int h = 1; h <= g().gNumHabitatTypes; ++h) Edit(w.flxHabitatHetero, h, 1, "");
                    for (int z = 1; z <= g().gNumJurisUnits; ++z) Edit(w.flxJurisUnitHetero, z, 1, "");
                    break;
                case 2:
                    for (plat::ComboBox* box :
                         {&w.cbxDispersalYN, &w.cbxConnectivity, &w.cbxDefaultBinsHR, &w.cbxUserDefBinsHR}) {
                        pickAny(*box);
                    }
                    typeInto(w.txtContinuousHR, Kind::ContinuousHomeRange);
                    typeInto(w.txtPropOccupied, Kind::Occupied);
                    break;
                case 3:
                    typeInto(w.txtCCS, Kind::Share);
                    for (int t = 1; t <= g().gNumLandUses; ++t) {
                        for (int c = 1; c <= 3; ++c) Edit(w.flxLandUsesVulnerability, t, c, "");
                    }
                    break;
                case 4:
                    for (int k = 1; k <= g().gNumFunctions; ++k) Edit(w.flxFunctionality, k, 1, "");
                    break;
                default:
                    for (int k = 1; k <= 5; ++k) Edit(w.flxSocioEcon, k, 1, "");
                    break;
            }
            pickAny(w.cbxDataQuality);
        }
    }

    // The per-species values, written into the summary tables on their own sub-pages: by the
    // program, or by a person when editing is allowed.
    void writeSummaryTables() {
        frmQuarnel& w = f();
        Select(4);
        const bool editing = gen_.chance(0.5);
        if (editing) Do([&] { w.chkAllowSummaryEdit.userClick(); });
        const double edits = editing ? 0.3 : 0.0;
        const int nS = g().gNumSpecies, nH = g().gNumHabitatTypes, nZ = g().gNumJurisUnits;
        const int nT = g().gNumLandUses, nF = g().gNumFunctions;

        const auto page = [&](int sub) { Do([&] { w.tabCriteriaSummary.userSelect(sub); }); };
        page(1);
        for (int s = 1; s <= nS; ++s) {
            for (int h = 1; h <= nH; ++h) Enter(w.HabitatHeterogeneitySummary, s, h, Kind::Level, edits);
            for (int z = 1; z <= nZ; ++z) Enter(w.ManagZonesHeterogeneitySummary, s, z, Kind::Level, edits);
        }
        page(3);
        for (int s = 1; s <= nS; ++s) {
            Enter(w.AreaSummary, s, 1, Kind::YesNo, edits);
            Enter(w.AreaSummary, s, 2, Kind::YesNo, edits);
            const bool edit = gen_.chance(edits);
            if (!edit || gen_.complete) {
                const std::string text = HomeRange();
                Write(w.AreaSummary, s, 3, text);
            }
            if (edit) {
                const std::string text = gen_.anyText(Kind::ContinuousHomeRange);
                Edit(w.AreaSummary, s, 3, text);
            }
            Enter(w.AreaSummary, s, 4, Kind::Occupied, edits);
        }
        page(4);
        for (int s = 1; s <= nS; ++s) Enter(w.VulnerabilitySummary, s, 1, Kind::Share, edits);
        page(5);
        for (int r = 1; r <= nS * nT; ++r) {
            Enter(w.VulnerabilityBySpeciesSummary, r, 4, Kind::Severity, edits);
            Enter(w.VulnerabilityBySpeciesSummary, r, 5, Kind::Severity, edits);
            Enter(w.VulnerabilityBySpeciesSummary, r, 6, Kind::Proportion, edits);
        }
        // Edits of the by-threat list reach the by-species list from its own sub-page.
        if (nS > 0 && nT > 0 && gen_.chance(0.3)) {
            page(6);
            const int r = 1 + gen_.upTo(nS * nT - 1);
            const int c = 2 + gen_.upTo(2);
            Enter(w.VulnerabilityByThreatSummary, r, c, c == 4 ? Kind::Proportion : Kind::Severity, edits);
        }
        const std::pair<plat::Grid*, std::pair<int, Kind>> ratings[] = {
            {&w.FunctionalitySummary, {nF, Kind::Function}},
            {&w.SocioEconSummary, {5, Kind::SocioEcon}},
            {&w.DataQualitySummary, {5, Kind::Quality}}};
        for (int i = 0; i < 3; ++i) {
            page(7 + i);
            const auto& [table, columns] = ratings[i];
            for (int s = 1; s <= nS; ++s) {
                for (int k = 1; k <= columns.first; ++k) Enter(*table, s, k, columns.second, edits);
            }
        }
        for (int sub = 1; sub <= w.tabCriteriaSummary.tabCount(); ++sub) {
            Do([&] { w.tabCriteriaSummary.userSelect(sub); });
        }
    }

    // A home range of the type in force, or a text of another type as a file may hold it.
    std::string HomeRange() {
        const bool continuous = f().mHomeRangeType == 0;
        if (gen_.chance(0.1) && !gen_.complete) {
            return continuous ? "" : gen_.pick(std::vector<std::string>{"", "5 - 7 km2", "abc", "0", "12.5"});
        }
        switch (f().mHomeRangeType) {
            case 1:
                return g().gDefaultBinLabels.empty() ? "" : gen_.pick(g().gDefaultBinLabels);
            case 2:
                return g().gUserDefBinLabels.empty() ? "" : gen_.pick(g().gUserDefBinLabels);
            default:
                return gen_.fileValue(Kind::ContinuousHomeRange);
        }
    }

    // More species from a tab-separated file with a header line, through the Data menu.
    void importSpecies() {
        std::string text = "No.\tCommon Name\tScientific Name\r\n";
        const int n = 1 + gen_.upTo(3);
        for (int i = 1; i <= n; ++i) {
            text += std::to_string(i) + "\t" + gen_.name(kSpeciesNames) + "\t" + gen_.name({"Lutra lutra"}) +
                    "\r\n";
        }
        std::ofstream(importPath_, std::ios::binary) << text;
        p_->dialogs.openPath = importPath_;
        Do([&] { f().mnuImportData->userClick(); });
    }

    // The three thresholds of a run, typed: mostly in their ranges, now and then not.
    void typeThresholds() {
        frmQuarnel& w = f();
        const std::string margin =
            gen_.pick(std::vector<std::string>{"0", "5", "10", "50", "100", "150", "x"});
        const std::string threat = gen_.fileValue(Kind::Share);
        const std::string status = gen_.anyText(Kind::Share);
        Do([&] { w.txtErrorMargin.userSetText(margin); });
        Do([&] { w.txtThreatRep.userSetText(threat); });
        Do([&] { w.txtCCSRep.userSetText(status); });
    }

    // A number of a table cell as the selection run reads it: blanks count as `blank`.
    static std::optional<double> cellValue(const std::string& text, double blank) {
        if (text.find_first_not_of(' ') == std::string::npos) return blank;
        double value = 0;
        if (!plat::Locale::current().readNumber(text, value)) return std::nullopt;
        return value;
    }

    // What a finished run must show whatever the data: every suite member added something, and
    // every habitat type and zone that a species left in the run (not excluded by its status)
    // reaches at the unit's required level ended covered.
    void checkSelectionResults() {
        frmQuarnel& w = f();
        std::string wrong;
        for (int m = 1; m < w.flxKTSuite.rows(); ++m) {
            if (w.flxKTSuite.text(m, 2).empty()) continue;  // the blank row of an empty suite
            int added = 0;
            for (int c = 2; c <= 4; ++c) added += std::stoi(w.flxKTSuite.text(m, c));
            if (added <= 0) wrong += "\n  suite member " + std::to_string(m) + " adds nothing";
        }
        const int nS = g().gNumSpecies;
        std::vector<bool> inRun(static_cast<std::size_t>(nS));
        for (int s = 1; s <= nS; ++s) {
            const std::optional<double> status = cellValue(w.VulnerabilitySummary.text(s, 1), 1.0);
            inRun[static_cast<std::size_t>(s - 1)] = status && *status <= g().gCCSRep;
        }
        auto units = [&](const char* what, const plat::Grid& list, int n, const plat::Grid& detail,
                         const plat::Grid& covered) {
            for (int u = 1; u <= n; ++u) {
                const std::optional<double> required = cellValue(list.text(u, 3), 0.0);
                if (!required) continue;  // a run does not get this far with such a level
                const std::int32_t level = plat::toLong(*required);
                bool reached = false;
                for (int s = 1; s <= nS && !reached; ++s) {
                    const std::optional<double> use = cellValue(detail.text((s - 1) * n + u, 2), 0.0);
                    reached = inRun[static_cast<std::size_t>(s - 1)] && use && *use >= level;
                }
                if (reached && covered.text(u, 1).empty()) {
                    wrong += std::string("\n  ") + what + " " + std::to_string(u) + " \"" + list.text(u, 1) +
                             "\" is reached at level " + std::to_string(level) + " but not covered";
                }
            }
        };
        units("habitat type", w.flxHabitatTypes, g().gNumHabitatTypes, w.HabitatHeterogeneityDetailedSummary,
              w.HabitatsCovered);
        units("management zone", w.flxJurisUnits, g().gNumJurisUnits,
              w.ManagZonesHeterogeneityDetailedSummary, w.JurisUnitsCovered);
        if (!wrong.empty() && wrongResults_.empty()) wrongResults_ = wrong.substr(1);
    }

    void selectTarvel() {
        Select(7);
        if (!f().cmdComplement.enabled()) return;
        ++selections_;
        if (gen_.chance(0.4)) typeThresholds();
        const std::size_t from = boxes().size();
        Do([&] { f().cmdComplement.userClick(); });
        if (p_->sys.terminated()) return;
        // Only a run that got to its report has results to check: one refused at its start (a
        // required level that is blank) leaves the tables of the run before.
        const bool finished = std::any_of(boxes().begin() + static_cast<std::ptrdiff_t>(from), boxes().end(),
                                          [](const auto& box) { return box.title == "Selection Report"; });
        if (finished) checkSelectionResults();
        if (f().cmdExportResults.enabled()) {
            p_->dialogs.savePath = reportPath_;
            Do([&] { f().cmdExportResults.userClick(); });
        }
    }

    void runResultPages() {
        for (int page = 5; page <= 6; ++page) Select(page);
        selectTarvel();
        // And the way back over every page, with the selection once more.
        for (int page = 1; page <= 7; ++page) Select(page);
        selectTarvel();
    }

    // A box that says a save or an open failed (not the notes on the values of an opened file).
    bool fileCommandFailed(std::size_t from, const char* command) {
        const auto& shown = boxes();
        for (std::size_t i = from; i < shown.size(); ++i) {
            const auto& box = shown[i];
            if (box.kind != plat::ExpectedBox::Kind::Message) continue;
            const bool opened = box.prompt.rfind("The project has been opened.", 0) == 0;
            if (box.prompt.find("could not") != std::string::npos ||
                (box.title == "Open Project" && !opened) || box.title == p_->sys.appTitle) {
                problem_ = std::string(command) + " failed: " + box.title + ": " + box.prompt;
                return true;
            }
        }
        return false;
    }

    bool saveAndReopen() {
        plat::AnsweringDialogs& d = p_->dialogs;
        d.savePath = savedPath_;
        d.openPath = savedPath_;
        std::size_t from = d.kept().size();
        if (!Step("save the project", [&] { Do([&] { f().mnuSaveProject->userClick(); }); })) return false;
        if (fileCommandFailed(from, "Save")) return false;
        const std::string saved = readAll(savedPath_);
        if (saved.empty()) {
            problem_ = "Save wrote nothing";
            return false;
        }

        // Open asks to save the changes first (Save leaves them marked); Yes saves the same file.
        from = d.kept().size();
        if (!Step("open the saved project", [&] { Do([&] { f().mnuOpenProject->userClick(); }); }))
            return false;
        if (fileCommandFailed(from, "Open")) {
            problem_ += "\n---- the file ----\n" + saved;
            return false;
        }
        if (readAll(savedPath_) != saved) {
            problem_ = "saving the same project twice gave different files";
            return false;
        }

        d.savePath = resavedPath_;
        from = d.kept().size();
        if (!Step("save the reopened project", [&] { Do([&] { f().mnuSaveProject->userClick(); }); })) {
            return false;
        }
        if (fileCommandFailed(from, "Save")) return false;
        const std::string resaved = readAll(resavedPath_);
        if (withoutLeadingValueBlanks(resaved) != withoutLeadingValueBlanks(saved)) {
            problem_ = "the reopened project saved differently:" + lineDifferences(saved, resaved);
            return false;
        }
        return true;
    }

    // A copy of the saved file as one made elsewhere or edited by hand may be: values that are no
    // numbers or lie outside their scale, blanks, and now and then lines lost at its end.
    std::string doubtfulCopy(const std::string& saved) {
        static const std::vector<std::string> kDoubtful = {"abc",
                                                           "7",
                                                           "4",
                                                           "-1",
                                                           "1e999",
                                                           "1e300",
                                                           "-1e300",
                                                           " ",
                                                           "   ",
                                                           "9.5",
                                                           "NaN",
                                                           "inf",
                                                           "0x10",
                                                           "1e-400",
                                                           "3.0000001",
                                                           "+2",
                                                           "N/A",
                                                           "Y",
                                                           "99999999999999999999",
                                                           "2 5",
                                                           "-0",
                                                           "0.0"};
        std::vector<std::string> lines;
        for (std::size_t pos = 0; pos < saved.size();) {
            const std::size_t end = std::min(saved.find("\r\n", pos), saved.size());
            lines.push_back(saved.substr(pos, end - pos));
            pos = end + 2;
        }
        const int changes = 1 + gen_.upTo(5);
        for (int k = 0; k < changes && lines.size() > 1; ++k) {
            // Never the version line: an older file's conversion refuses what it cannot convert.
            std::string& line =
                lines[static_cast<std::size_t>(1 + gen_.upTo(static_cast<int>(lines.size()) - 2))];
            const std::size_t eq = line.find(" = ");
            if (eq == std::string::npos) continue;
            std::vector<std::string> values;
            std::istringstream in(line.substr(eq + 3));
            for (std::string v; std::getline(in, v, ',');) values.push_back(v);
            if (values.empty()) continue;
            values[static_cast<std::size_t>(gen_.upTo(static_cast<int>(values.size()) - 1))] =
                gen_.pick(kDoubtful);
            std::string rebuilt = line.substr(0, eq + 3);
            for (std::size_t i = 0; i < values.size(); ++i) rebuilt += (i ? "," : "") + values[i];
            line = rebuilt;
        }
        if (gen_.chance(0.15))
            lines.resize(1 + static_cast<std::size_t>(gen_.upTo(static_cast<int>(lines.size()) - 1)));
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        if (gen_.chance(0.15)) text.resize(text.size() - 2);
        return text;
    }

    // Every page and sub-page, every species on the Selection Criteria page, a table export.
    void visitEverything() {
        frmQuarnel& w = f();
        for (int page = 1; page <= 7; ++page) {
            Select(page);
            plat::TabStrip* subPages[] = {
                nullptr, nullptr, &w.tabCriteria, &w.tabCriteriaSummary, &w.tabGraphSummary,
                nullptr, nullptr};
            if (page == 2) {
                for (int option = 0; option <= 4; ++option) showSubPage(option);
            }
            if (page == 3) {
                for (int s = 0; s < w.cbxSpeciesName.listCount(); ++s) {
                    Do([&] { w.cbxSpeciesName.userSelect(s); });
                    for (int tab = 1; tab <= 5; ++tab) Do([&] { w.tabCriteria.userSelect(tab); });
                }
            } else if (plat::TabStrip* tabs = subPages[page - 1]) {
                for (int sub = 1; sub <= tabs->tabCount(); ++sub) Do([&] { tabs->userSelect(sub); });
            }
            if (gen_.chance(0.3)) {
                p_->dialogs.savePath = exportPath_;
                Do([&] { w.mnuExportData->userClick(); });
            }
        }
    }

    bool openDoubtfulCopy() {
        plat::AnsweringDialogs& d = p_->dialogs;
        const std::string doubtful = doubtfulCopy(readAll(savedPath_));
        std::ofstream(doubtfulPath_, std::ios::binary) << doubtful;
        d.savePath = savedPath_;
        d.openPath = doubtfulPath_;
        std::size_t from = d.kept().size();
        if (!Step("open a copy with doubtful values",
                  [&] { Do([&] { f().mnuOpenProject->userClick(); }); })) {
            problem_ += "\n---- the file ----\n" + doubtful;
            return false;
        }
        if (fileCommandFailed(from, "Open")) {
            problem_ += "\n---- the file ----\n" + doubtful;
            return false;
        }
        if (!Step("run a project with doubtful values", [&] {
                visitEverything();
                selectTarvel();
                for (int page : {6, 5, 4, 7}) Select(page);
            })) {
            problem_ += "\n---- the file ----\n" + doubtful;
            return false;
        }

        // What such a project saves reads back the same.
        d.savePath = savedPath_;
        from = d.kept().size();
        if (!Step("save the doubtful project", [&] { Do([&] { f().mnuSaveProject->userClick(); }); }))
            return false;
        if (fileCommandFailed(from, "Save")) return false;
        const std::string saved = readAll(savedPath_);
        d.openPath = savedPath_;
        d.savePath = resavedPath_;
        from = d.kept().size();
        if (!Step("reopen the doubtful project", [&] { Do([&] { f().mnuOpenProject->userClick(); }); })) {
            return false;
        }
        if (fileCommandFailed(from, "Open")) return false;
        if (!Step("save the reopened doubtful project",
                  [&] { Do([&] { f().mnuSaveProject->userClick(); }); })) {
            return false;
        }
        const std::string resaved = readAll(resavedPath_);
        if (withoutLeadingValueBlanks(resaved) != withoutLeadingValueBlanks(saved)) {
            problem_ = "the reopened doubtful project saved differently:" + lineDifferences(saved, resaved) +
                       "\n---- the file ----\n" + doubtful;
            return false;
        }
        return true;
    }

    Generator gen_;
    std::optional<plat::LocaleScope> locale_;  // set before the program starts
    std::unique_ptr<Program> p_ = (setLocale(), std::make_unique<Program>());
    std::string savedPath_, resavedPath_, reportPath_, importPath_, doubtfulPath_, exportPath_;
    int selections_ = 0;
    std::string problem_;
    std::string wrongResults_;  // what the last checked selection run got wrong, if anything
};

int envNumber(const char* name, int otherwise) {
    const char* wanted = std::getenv(name);
    const int n = wanted ? std::atoi(wanted) : 0;
    return n > 0 ? n : otherwise;
}

class GeneratedProjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarnel-generated-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
};

TEST_F(GeneratedProjectsTest, AnyProjectRunsSavesAndReopensWithoutEndingTheProgram) {
    const int count = envNumber("QUARNEL_GENERATED_PROJECTS", 500);
    const int first = envNumber("QUARNEL_GENERATED_FIRST", 0);
    int selections = 0, failures = 0;
    std::map<std::string, int> boxesByTitle;
    int built = 0;
    for (int i = first; i < first + count && failures < 5; ++i, ++built) {
        GeneratedProject project(kBaseSeed + static_cast<unsigned>(i), folder_);
        const std::string problem = project.Run();
        if (!problem.empty()) {
            ++failures;
            ADD_FAILURE() << "project " << i << " (seed " << kBaseSeed + static_cast<unsigned>(i)
                          << "): " << problem;
        }
        if (project.reachedSelection()) ++selections;
        for (const auto& box : project.boxes())
            ++boxesByTitle[boxKind(box) + " " + boxTitle(box) +
                           (std::getenv("QUARNEL_SHOW_PROMPTS") ? ": " + boxText(box).substr(0, 70) : "")];
    }
    // The runs must reach the selection often enough to test it.
    EXPECT_GE(selections, count / 4) << "only " << selections << " of " << count << " projects were scored";
    std::ostringstream shown;
    for (const auto& [title, n] : boxesByTitle) shown << "\n  " << n << " x " << title;
    std::printf("%d generated projects, %d scored and selected; boxes shown:%s\n", built, selections,
                shown.str().c_str());
}

}  // namespace
}  // namespace quarnel::testing
