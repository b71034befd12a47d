// The main window's form: every page, table, chart and control of the program, and its page state.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "form/kept_state.h"
#include "form/project_state.h"
#include "platform/chart.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/services.h"

namespace quarnel {

namespace detail {

// Name of member `index` of an indexed control set: "flxSummary(3)".
std::string indexedName(const char* base, int index);

// Builds an indexed set of controls in place (controls can be neither copied nor moved).
template <class T, std::size_t N, class Make>
std::array<T, N> makeControlSet(Make&& make) {
    // The index sequence turns N into the constants 0 to N-1, so for N = 2 the result is
    // array{make(0), make(1)}. Each call returns a temporary that is constructed directly in its
    // array slot, which is why types without copy or move work. Make must therefore return the
    // control by value from a return expression, not from a named local. Braces evaluate left to
    // right, so the controls are created in index order.
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<T, N>{make(static_cast<int>(I))...};
    }
    (std::make_index_sequence<N>{});
}

// N has to be given by the caller, as in frames<7>(&window, "fraTabContents"), which makes
// fraTabContents(0) to fraTabContents(6). All frames of a set share one container.
template <std::size_t N>
std::array<plat::Frame, N> frames(plat::Control* container, const char* base) {
    return makeControlSet<plat::Frame, N>(
        [&](int i) { return plat::Frame(container, indexedName(base, i)); });
}

template <std::size_t N>
std::array<plat::Grid, N> grids(plat::Control* container, const char* base) {
    return makeControlSet<plat::Grid, N>([&](int i) { return plat::Grid(container, indexedName(base, i)); });
}

template <std::size_t N>
std::array<plat::Chart, N> charts(plat::Control* container, const char* base) {
    return makeControlSet<plat::Chart, N>(
        [&](int i) { return plat::Chart(container, indexedName(base, i)); });
}

// The captions are matched to the buttons by position. Too many captions do not compile, but too
// few do and leave null pointers at the end, so N and the list must be changed together. The group
// is taken by reference and has to exist before the set is built.
template <std::size_t N>
std::array<plat::OptionButton, N> options(plat::Control* container, const char* base,
                                          plat::OptionGroup& group,
                                          const std::array<const char*, N>& captions) {
    return makeControlSet<plat::OptionButton, N>([&](int i) {
        return plat::OptionButton(container, indexedName(base, i), captions[static_cast<std::size_t>(i)],
                                  group);
    });
}

// The up (0) and down (1) button of a list's move pair.
std::array<plat::CommandButton, 2> movePair(plat::Control* container, const char* base);

}  // namespace detail

// The window's controls, their sets and its page state, without the handlers: code that only
// reads or fills the pages takes this, so a change to a handler rebuilds none of it.
class MainWindowForm {
public:
    // The body is empty because the controls are built by their member initialisers, in the order
    // of declaration. That order is a rule of this class: a container, an option group or an array
    // must be declared before any member that uses it. The form keeps references to both
    // arguments, so they have to outlive it.
    MainWindowForm(plat::System& system, ProjectState& state)
        : sys(system), g(state), cdgFileDialog(system.dialogs()) {}
    // A copy could not work: the controls cannot be copied, and reference members such as
    // AreaSummary would have to be bound again to the new object's arrays. Deleting the copy also
    // leaves the class without a move, so a form stays at one address and the container pointers
    // of its controls remain valid.
    MainWindowForm(const MainWindowForm&) = delete;
    MainWindowForm& operator=(const MainWindowForm&) = delete;

    plat::System& sys;
    // The project's data belongs to the caller. The form only refers to it, so a change made
    // through g is seen by everyone who holds the same state.
    ProjectState& g;

    // ---- The window, its menus and the file dialog -------------------------------------------
    plat::Window window{"frmQuarnel"};
    plat::TabStrip tabQuarnel{&window, "tabQuarnel"};
    // One frame per main page, counted from 0: the controls of page 1 lie in fraTabContents[0],
    // those of page 7 in fraTabContents[6]. They must stay ahead of the page controls below, which
    // take their addresses.
    std::array<plat::Frame, 7> fraTabContents = detail::frames<7>(&window, "fraTabContents");

    // The menu pointers start as null and are not owned here. They have to be set before anything
    // uses them.
    plat::MenuItem* mnuNewProject = nullptr;
    plat::MenuItem* mnuOpenProject = nullptr;
    plat::MenuItem* mnuSaveProject = nullptr;
    plat::MenuItem* mnuExit = nullptr;
    plat::MenuItem* mnuImportData = nullptr;
    plat::MenuItem* mnuExportData = nullptr;
    plat::MenuItem* mnuPrintData = nullptr;
    plat::MenuItem* mnuSaveGraph = nullptr;
    plat::MenuItem* mnuCopyGraph = nullptr;
    plat::MenuItem* mnuPrintGraph = nullptr;

    // One dialog serves all file commands and keeps what the previous one put into it, so each
    // command sets the file name, filter and extension before showing it, as exportResults does.
    plat::FileDialog cdgFileDialog;

    // ---- Page 1: Candidate Species -------------------------------------------------------------
    plat::Grid flxCandidateSpecies{&fraTabContents[0], "flxCandidateSpecies"};
    plat::Label lblAddSpecies{&fraTabContents[0], "lblAddSpecies", "Add"};
    plat::TextBox txtTotalSpecies{&fraTabContents[0], "txtTotalSpecies", "0"};
    plat::Label lblNewSpecies{&fraTabContents[0], "lblNewSpecies", "new species"};
    plat::CommandButton cmdUpdateSpecies{&fraTabContents[0], "cmdUpdateSpecies", "Update species list"};
    plat::CommandButton cmdRemoveSpecies{&fraTabContents[0], "cmdRemoveSpecies", "Remove species no.:"};
    plat::TextBox txtRemoveSpeciesIndex{&fraTabContents[0], "txtRemoveSpeciesIndex", "0"};
    // Index 0 moves up and index 1 moves down, as in all the move pairs below.
    std::array<plat::CommandButton, 2> cmdSpeciesMove =
        detail::movePair(&fraTabContents[0], "cmdSpeciesMove");

    // ---- Page 2: Parameter Specifications ------------------------------------------------------
    plat::Frame fraLandscapeCharacteristics{&fraTabContents[1], "fraLandscapeCharacteristics",
                                            "Enter data for:"};
    // Declared ahead of its buttons because they are given a reference to it. Members are
    // destroyed in reverse order, so the group also outlives them.
    plat::OptionGroup optLandCharGroup;
    // The caption order is the sub-page order: option 0, "Habitat types", belongs to
    // fraLandCharInfo[0], and option 4, "Functions", to fraLandCharInfo[4]. Reordering one without
    // the other would pair a choice with the wrong panel.
    std::array<plat::OptionButton, 5> optLandChar = detail::options<5>(
        &fraLandscapeCharacteristics, "optLandChar", optLandCharGroup,
        {"Habitat types", "Management zones", "Human activities", "Home range definition", "Functions"});
    // These panels lie on the page itself, not inside the frame that holds the option buttons.
    std::array<plat::Frame, 5> fraLandCharInfo = detail::frames<5>(&fraTabContents[1], "fraLandCharInfo");

    // Sub-page 0: habitat types.
    plat::Grid flxHabitatTypes{&fraLandCharInfo[0], "flxHabitatTypes"};
    plat::Label lblAddHabitatTypes{&fraLandCharInfo[0], "lblAddHabitatTypes", "Add"};
    plat::TextBox txtTotalHabitatTypes{&fraLandCharInfo[0], "txtTotalHabitatTypes", "0"};
    plat::Label lblNewHabitatTypes{&fraLandCharInfo[0], "lblNewHabitatTypes", "new habitats"};
    plat::CommandButton cmdUpdateHabitatTypes{&fraLandCharInfo[0], "cmdUpdateHabitatTypes",
                                              "Update habitat list"};
    plat::CommandButton cmdRemoveHabitatType{&fraLandCharInfo[0], "cmdRemoveHabitatType",
                                             "Remove habitat no.:"};
    // The starting "0" names no habitat, since their rows are counted from 1.
    plat::TextBox txtRemoveHabitatIndex{&fraLandCharInfo[0], "txtRemoveHabitatIndex", "0"};
    std::array<plat::CommandButton, 2> cmdHabitatMove =
        detail::movePair(&fraLandCharInfo[0], "cmdHabitatMove");

    // Sub-page 1: management zones.
    plat::Grid flxJurisUnits{&fraLandCharInfo[1], "flxJurisUnits"};
    plat::Label lblAddJurisUnits{&fraLandCharInfo[1], "lblAddJurisUnits", "Add"};
    plat::TextBox txtTotalJurisUnits{&fraLandCharInfo[1], "txtTotalJurisUnits", "0"};
    plat::Label lblNewJurisUnits{&fraLandCharInfo[1], "lblNewJurisUnits", "new mng. zones"};
    plat::CommandButton cmdUpdateJurisUnits{&fraLandCharInfo[1], "cmdUpdateJurisUnits",
                                            "Update mng. zone list"};
    plat::CommandButton cmdRemoveJurisUnit{&fraLandCharInfo[1], "cmdRemoveJurisUnit",
                                           "Remove mng. zone no.:"};
    plat::TextBox txtRemoveJurisUnitIndex{&fraLandCharInfo[1], "txtRemoveJurisUnitIndex", "0"};
    std::array<plat::CommandButton, 2> cmdJurisUnitMove =
        detail::movePair(&fraLandCharInfo[1], "cmdJurisUnitMove");

    // Sub-page 2: human activities.
    plat::Grid flxLandUses{&fraLandCharInfo[2], "flxLandUses"};
    plat::Label lblAddLandUses{&fraLandCharInfo[2], "lblAddLandUses", "Add"};
    plat::TextBox txtTotalLandUses{&fraLandCharInfo[2], "txtTotalLandUses", "0"};
    plat::Label lblNewLandUses{&fraLandCharInfo[2], "lblNewLandUses", "new human act."};
    plat::CommandButton cmdUpdateLandUses{&fraLandCharInfo[2], "cmdUpdateLandUses", "Update human act. list"};
    plat::CommandButton cmdRemoveLandUse{&fraLandCharInfo[2], "cmdRemoveLandUse", "Remove human act. no.:"};
    plat::TextBox txtRemoveLandUseIndex{&fraLandCharInfo[2], "txtRemoveLandUseIndex", "0"};
    std::array<plat::CommandButton, 2> cmdLandUseMove =
        detail::movePair(&fraLandCharInfo[2], "cmdLandUseMove");

    // Sub-page 3: home range definition and the breakpoint panel.
    plat::OptionGroup optHomeRangeTypeGroup;
    // The button order follows the home-range choice used for the project file's labels: 0
    // continuous, 1 default bins, 2 user-defined bins. A new order here would have to be made in
    // kHomeRangeLabels as well.
    std::array<plat::OptionButton, 3> optHomeRangeType = detail::options<3>(
        &fraLandCharInfo[3], "optHomeRangeType", optHomeRangeTypeGroup,
        {"Continuous data", "Default bins (0-1, 1-10, 10-25, 25-50, 50-100, 100+ square kilometers)",
         "User-defined bins (in square kilometers)"});
    // The breakpoints have the same add and remove controls as the other lists on this page, but
    // no move pair.
    plat::Grid flxBins{&fraLandCharInfo[3], "flxBins"};
    plat::Label lblAddBins{&fraLandCharInfo[3], "lblAddBins", "Add"};
    plat::TextBox txtTotalBins{&fraLandCharInfo[3], "txtTotalBins", "0"};
    plat::Label lblNewBins{&fraLandCharInfo[3], "lblNewBins", "new breakpoints"};
    plat::CommandButton cmdUpdateBins{&fraLandCharInfo[3], "cmdUpdateBins", "Update breakpoints"};
    plat::CommandButton cmdRemoveBin{&fraLandCharInfo[3], "cmdRemoveBin", "Remove breakpoint no:"};
    plat::TextBox txtRemoveBinIndex{&fraLandCharInfo[3], "txtRemoveBinIndex", "0"};

    // Sub-page 4: functions.
    plat::Grid flxFunctions{&fraLandCharInfo[4], "flxFunctions"};
    plat::Label lblAddFunctions{&fraLandCharInfo[4], "lblAddFunctions", "Add"};
    plat::TextBox txtTotalFunctions{&fraLandCharInfo[4], "txtTotalFunctions", "0"};
    plat::Label lblNewFunctions{&fraLandCharInfo[4], "lblNewFunctions", "new functions"};
    plat::CommandButton cmdUpdateFunctions{&fraLandCharInfo[4], "cmdUpdateFunctions", "Update function list"};
    plat::CommandButton cmdRemoveFunction{&fraLandCharInfo[4], "cmdRemoveFunction", "Remove function no.:"};
    plat::TextBox txtRemoveFunctionIndex{&fraLandCharInfo[4], "txtRemoveFunctionIndex", "0"};
    std::array<plat::CommandButton, 2> cmdFunctionMove =
        detail::movePair(&fraLandCharInfo[4], "cmdFunctionMove");

    // ---- Page 3: Selection Criteria ------------------------------------------------------------
    plat::TabStrip tabCriteria{&fraTabContents[2], "tabCriteria"};
    plat::Label lblCurrentSpecies{&fraTabContents[2], "lblCurrentSpecies", "Current candidate species:"};
    // The species choice, its conservation status and its data quality lie on the page frame and
    // not in a criteria frame, so they do not belong to any single criterion.
    plat::ComboBox cbxSpeciesName{&fraTabContents[2], "cbxSpeciesName"};
    plat::Label lblCCS{&fraTabContents[2], "lblCCS", "Current Conservation Status:"};
    plat::TextBox txtCCS{&fraTabContents[2], "txtCCS", "1"};
    plat::Label lblDataQuality{&fraTabContents[2], "lblDataQuality", "Data Quality:"};
    plat::ComboBox cbxDataQuality{&fraTabContents[2], "cbxDataQuality"};
    // One frame per criterion, by index: 0 heterogeneity, 1 area, 2 vulnerability, 3
    // functionality, 4 socio-economics. The controls below are attached by these numbers.
    std::array<plat::Frame, 5> fraCriteria = detail::frames<5>(&fraTabContents[2], "fraCriteria");

    // Heterogeneity.
    plat::Grid flxHabitatHetero{&fraCriteria[0], "flxHabitatHetero"};
    plat::Grid flxJurisUnitHetero{&fraCriteria[0], "flxJurisUnitHetero"};
    // Area.
    plat::Label lblDispersalYN{&fraCriteria[1], "lblDispersalYN",
                               "Evidence of long dispersal distances (>10 kilometers)?"};
    plat::ComboBox cbxDispersalYN{&fraCriteria[1], "cbxDispersalYN"};
    plat::Label lblConnectivity{&fraCriteria[1], "lblConnectivity", "Does connectivity matter?"};
    plat::ComboBox cbxConnectivity{&fraCriteria[1], "cbxConnectivity"};
    plat::Label lblContinuousHR{&fraCriteria[1], "lblContinuousHR",
                                "Continuous Home range value (in square kilometers):"};
    // Each home-range type has its own input: this text box for continuous values, and a list each
    // for the default and the user-defined bins. All three exist at the same time, so code has to
    // go by the home-range type to know which one counts.
    plat::TextBox txtContinuousHR{&fraCriteria[1], "txtContinuousHR", "0"};
    plat::Label lblDefaultBinsHR{&fraCriteria[1], "lblDefaultBinsHR", "Select the home range default bin:"};
    plat::ComboBox cbxDefaultBinsHR{&fraCriteria[1], "cbxDefaultBinsHR"};
    plat::Label lblUserDefBinsHR{&fraCriteria[1], "lblUserDefBinsHR",
                                 "Select the home range user-defined bin:"};
    plat::ComboBox cbxUserDefBinsHR{&fraCriteria[1], "cbxUserDefBinsHR"};
    plat::Label lblPropOccupied{&fraCriteria[1], "lblPropOccupied", "Proportion of landscape occupied:"};
    plat::TextBox txtPropOccupied{&fraCriteria[1], "txtPropOccupied", "0"};
    plat::Label lblPropOccupHint{&fraCriteria[1], "lblPropOccupHint", "HINT:"};
    // Vulnerability, functionality, socio-economics.
    plat::Grid flxLandUsesVulnerability{&fraCriteria[2], "flxLandUsesVulnerability"};
    plat::Grid flxFunctionality{&fraCriteria[3], "flxFunctionality"};
    plat::Grid flxSocioEcon{&fraCriteria[4], "flxSocioEcon"};

    // ---- Page 4: Summary Tables ----------------------------------------------------------------
    plat::TabStrip tabCriteriaSummary{&fraTabContents[3], "tabCriteriaSummary"};
    plat::CheckBox chkAllowSummaryEdit{&fraTabContents[3], "chkAllowSummaryEdit",
                                       "Allow summary table editing"};
    // All eleven tables share one page frame and are addressed by index in loops or by the names
    // below.
    std::array<plat::Grid, 11> flxSummary = detail::grids<11>(&fraTabContents[3], "flxSummary");
    // These names are references into flxSummary, not further tables, so a change made through
    // either is seen through both. The array has to be declared first, and a table that is
    // inserted or moved shifts the index of every name after it.
    plat::Grid& HabitatHeterogeneitySummary = flxSummary[0];
    plat::Grid& ManagZonesHeterogeneitySummary = flxSummary[1];
    plat::Grid& HabitatHeterogeneityDetailedSummary = flxSummary[2];
    plat::Grid& ManagZonesHeterogeneityDetailedSummary = flxSummary[3];
    plat::Grid& AreaSummary = flxSummary[4];
    plat::Grid& VulnerabilitySummary = flxSummary[5];
    plat::Grid& VulnerabilityBySpeciesSummary = flxSummary[6];
    plat::Grid& VulnerabilityByThreatSummary = flxSummary[7];
    plat::Grid& FunctionalitySummary = flxSummary[8];
    plat::Grid& SocioEconSummary = flxSummary[9];
    plat::Grid& DataQualitySummary = flxSummary[10];

    // ---- Page 5: Summary Graphs ----------------------------------------------------------------
    plat::TabStrip tabGraphSummary{&fraTabContents[4], "tabGraphSummary"};
    // Charts 8 and 9 exist but are never shown.
    std::array<plat::Chart, 10> chtSummary = detail::charts<10>(&fraTabContents[4], "chtSummary");
    // Names for charts 0 to 7, bound by reference as with the summary tables. The last two charts
    // of the set have no name.
    plat::Chart& HabitatUseChart = chtSummary[0];
    plat::Chart& HabitatUseBySpeciesChart = chtSummary[1];
    plat::Chart& ManagementZoneUseChart = chtSummary[2];
    plat::Chart& ManagementZoneUseBySpeciesChart = chtSummary[3];
    plat::Chart& SpeciesByThreatChart = chtSummary[4];
    plat::Chart& SpeciesByVulnerabilityChart = chtSummary[5];
    plat::Chart& ThreatsBySpeciesChart = chtSummary[6];
    plat::Chart& VulnerabilityByActivityChart = chtSummary[7];

    // ---- Page 6: Aggregate Scores --------------------------------------------------------------
    plat::Frame fraScoreDisplay{&fraTabContents[5], "fraScoreDisplay", "Display scores as"};
    plat::OptionGroup optScoreDisplayGroup;
    // Option 0 stands for normalized and option 1 for original values, the same numbering as in
    // flxScoresSort, flxScores and the first two charts.
    std::array<plat::OptionButton, 2> optScoreDisplay = detail::options<2>(
        &fraScoreDisplay, "optScoreDisplay", optScoreDisplayGroup, {"Normalized values", "Original values"});
    plat::CheckBox chkShowGraphs{&fraScoreDisplay, "chkShowGraphs", "Display results graphically"};
    plat::CheckBox chkShowAggregateScore{&fraScoreDisplay, "chkShowAggregateScore", "Show aggregate scores"};
    // Two parallel sets: index 0 holds normalized and index 1 original scores in both, so a single
    // index picks a sorted table and its unsorted partner.
    std::array<plat::Grid, 2> flxScoresSort = detail::grids<2>(&fraTabContents[5], "flxScoresSort");
    std::array<plat::Grid, 2> flxScores = detail::grids<2>(&fraTabContents[5], "flxScores");
    std::array<plat::Chart, 3> chtScores = detail::charts<3>(&fraTabContents[5], "chtScores");
    // The results report reads the aggregate score here by the species' row in
    // flxCandidateSpecies, so this table has to keep that row order. Sorted rows belong in
    // SortedNormalizedScores.
    plat::Grid& NormalizedScores = flxScores[0];
    plat::Grid& OriginalScores = flxScores[1];
    plat::Grid& SortedNormalizedScores = flxScoresSort[0];
    plat::Grid& SortedOriginalScores = flxScoresSort[1];
    plat::Chart& NormalizedScoresChart = chtScores[0];
    plat::Chart& OriginalScoresChart = chtScores[1];
    // The third chart has no matching table: flxScores and flxScoresSort end at index 1, so a loop
    // over the charts must not use its index for them.
    plat::Chart& NormalizedCriterionScoresChart = chtScores[2];

    // ---- Page 7: Complementarity ---------------------------------------------------------------
    plat::Label lblTarvel{&fraTabContents[6], "lblTarvel", "Tarvel:"};
    // The report lists the suite from row 1 to the last row, so a leftover blank row would appear
    // there as a numbered line without a name.
    plat::Grid flxKTSuite{&fraTabContents[6], "flxKTSuite"};
    plat::CommandButton cmdComplement{&fraTabContents[6], "cmdComplement", "Select Tarvel"};
    plat::Label lblErrorMargin{&fraTabContents[6], "lblErrorMargin", "Margin of Error:"};
    // The starting texts of the three thresholds are 5, 0.5 and 1. These boxes hold only text; the
    // values printed in the report are the numbers kept in the project state.
    plat::TextBox txtErrorMargin{&fraTabContents[6], "txtErrorMargin", "5"};
    plat::Label lblPercent{&fraTabContents[6], "lblPercent", "%"};
    plat::Label lblThreatRep{&fraTabContents[6], "lblThreatRep", "Threat Representation:"};
    plat::TextBox txtThreatRep{&fraTabContents[6], "txtThreatRep", "0.5"};
    plat::Label lblCCSRep{&fraTabContents[6], "lblCCSRep", "Conservation Status Representation:"};
    plat::TextBox txtCCSRep{&fraTabContents[6], "txtCCSRep", "1"};
    plat::Label lblCompResults{&fraTabContents[6], "lblCompResults", "Complementarity results:"};
    plat::OptionGroup optCompResultsGroup;
    // The options follow the order of flxCompResults: 0 overall, 1 habitats, 2 management zones, 3
    // threats. Captions, tables and the names below have to be kept in step.
    std::array<plat::OptionButton, 4> optCompResults =
        detail::options<4>(&fraTabContents[6], "optCompResults", optCompResultsGroup,
                           {"Overall", "Habitats covered", "Management zones covered", "Threats covered"});
    std::array<plat::Grid, 4> flxCompResults = detail::grids<4>(&fraTabContents[6], "flxCompResults");
    plat::CommandButton cmdExportResults{&fraTabContents[6], "cmdExportResults", "Export the results"};
    // The row colours of this table are data as well as decoration: the report derives its S, X
    // and M codes from them. Repainting or clearing the cells changes what is exported.
    plat::Grid& OverallComplementarity = flxCompResults[0];
    // In this and the two tables after it, a row stands for one unit, and an empty FirstCoveredBy
    // cell is what the report takes to mean that nothing in the suite covers it.
    plat::Grid& HabitatsCovered = flxCompResults[1];
    plat::Grid& JurisUnitsCovered = flxCompResults[2];
    plat::Grid& ThreatsCovered = flxCompResults[3];

    // ---- What resets, lays out or empties the pages as a whole (no event handling) ---------------
    void InitializeProject();
    void ResizeForm();
    void InitComplementarity();  // empties the Complementarity page before a selection run
    // The empty chart data: one category with an empty label and an empty value.
    static std::vector<std::vector<std::string>> emptyChartData();

    // ---- Page state and the window's lists -----------------------------------------------------
    // Named in tables/project_facts.h: MainPage, CriteriaPage, SummaryPage, GraphPage,
    // LandCharOption, ScoreDisplay and HomeRangeType. 0 before the window's load.
    int mCurrentMainTab = 0;
    // The page numbers count from 0, so 0 is both the value before loading and the number of a
    // first page. It cannot be used to tell whether the window has been loaded.
    int mCurrentCriteriaTab = 0;
    int mCurrentSummaryTab = 0;
    int mCurrentGraphTab = 0;
    int mCurrentLandCharOption = 0;
    int mScoreDisplayOption = 0;
    int mHomeRangeType = 0;
    int mCurrentSpeciesIndex = 0;
    bool mSuppressCCSChange = false;
    bool mLoadingProject = false;
    bool mProjectChanged = false;
    // True while the Selection Criteria page shows a species' stored values: nothing is stored back.
    bool mLoadingSpecies = false;
    // What the subsystems keep between their runs (the memos of their last runs, the tooltip memory
    // of their handlers), each in a record of its own.
    KeptState mKept;

    // The breakpoints are kept as text, so they have to be converted before they are compared as
    // numbers. Like the lists below, this one is empty after construction and must be filled
    // before it is indexed.
    std::vector<std::string> mBreakpoints;
    std::vector<std::string> mDefaultFunctions;
    std::vector<std::string> mSocioEconCriteria;
    std::vector<std::string> mCriteriaNames;
    std::vector<std::string> mSummaryChartTitles;
    std::vector<std::string> mSummaryChartXTitles;
    std::vector<std::string> mSummaryChartYTitles;
};

}  // namespace quarnel
