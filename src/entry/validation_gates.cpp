#include "entry/validation_gates.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/error_report.h"
#include "entry/edit_rules.h"
#include "entry/entry_removal.h"
#include "entry/entry_tables.h"
#include "form/main_window_form.h"
#include "platform/numbers.h"
#include "tables/flex_grid_utilities.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

using Removal = void (*)(MainWindowForm&, int);

// The tables the completeness check reads, in the order its record keeps their generations.
enum CheckedTable : std::size_t {
    kHabitatUse,
    kZoneUse,
    kArea,
    kVulnerability,
    kBySpecies,
    kFunctions,
    kSocioEcon,
    kCheckedTables
};
// Which of them changed since a check that passed; each part of the check reads only its own
// tables, so a part whose tables are unchanged passes again.
using ChangedTables = std::array<bool, kCheckedTables>;

// One blank check of a gate: true when the way is free (no blank cell, or the user had the
// incomplete rows deleted), false for No.
bool checkColumn(MainWindowForm& f, plat::Grid& list, int col, const std::string& prompt, Removal remove) {
    switch (CheckMissingVals(f.sys, list, col, prompt)) {
        case 0:
            return true;
        case 1: {
            // From the bottom up, so the numbers of the rows still to visit stay valid; a removal
            // leaves the rows above it as they are, so the rows can be found first.
            std::vector<int> blank;
            for (int r = 1; r < list.rows(); ++r) {
                if (plat::isBlank(list.text(r, col))) blank.push_back(r);
            }
            if (remove == RemoveSpecies) {
                removeSpeciesRows(f, blank);
            } else {
                for (auto it = blank.rbegin(); it != blank.rend(); ++it) remove(f, *it);
            }
            return true;
        }
        default:
            return false;
    }
}

void tell(MainWindowForm& f, const std::string& message) {
    f.sys.dialogs().msgBox(message, plat::MsgButtons::Ok, plat::MsgIcon::Exclamation, "Invalid value");
}

// The first unit (1-based) that no species gives a level of use, or 0. Blanks alone are no level.
int firstUnusedUnit(const plat::Grid& detailed, int nS, int n) {
    for (int u = 1; u <= n; ++u) {
        bool used = false;
        for (int s = 1; s <= nS && !used; ++s)
            used = !plat::isBlank(detailed.text(BlockRow(s, u, n), DetailedSummaryCol::LevelOfUse));
        if (!used) return u;
    }
    return 0;
}

// The first data row of `col` whose cell fails `bad`, or 0.
int firstRowWhere(const plat::Grid& table, int col, const std::function<bool(const std::string&)>& bad) {
    for (int r = 1; r < table.rows(); ++r) {
        if (bad(table.text(r, col))) return r;
    }
    return 0;
}

// Why a non-empty cell the scores or the selection read as a number cannot be used, or nothing.
// Blanks alone are an empty cell, which the blank checks judge.
std::optional<std::string> unusable(const std::string& text, const ValueScale& scale) {
    if (plat::isBlank(text)) return std::nullopt;
    double value = 0;
    if (!plat::Locale::current().readNumber(text, value))
        return std::string("is not a number. Enter a number");
    // Values outside the scale come from files made elsewhere or edited by hand.
    if (!scale.holds(value)) {
        return "is outside " + scale.rangeText() + ". Enter a value from " + scale.rangeText();
    }
    return std::nullopt;
}

std::string unusableMessage(const plat::Grid& table, const char* tableName, int row, int col,
                            const std::string& why) {
    return "The value '" + table.text(row, col) + "' in row " + std::to_string(row) + ", column '" +
           table.text(0, col) + "' of the " + tableName + " summary table " + why + " before proceeding.";
}

// Checks columns c1..c2 of a table, row by row, for texts that are no numbers of the scale.
std::optional<std::string> findUnusable(const plat::Grid& table, const char* tableName, int c1, int c2,
                                        const ValueScale& scale) {
    c2 = std::min(c2, table.cols() - 1);
    for (int r = 1; r < table.rows(); ++r) {
        for (int c = c1; c <= c2; ++c) {
            if (auto why = unusable(table.text(r, c), scale))
                return unusableMessage(table, tableName, r, c, *why);
        }
    }
    return std::nullopt;
}

std::optional<std::string> findUnusableThreatValue(const plat::Grid& bySpecies);

// The checks the completeness check makes beyond blanks, so that scoring and selection never meet
// a text they cannot read as a number, nor a number outside its scale. The first failure's
// message, or nothing.
std::optional<std::string> findUnreadableValue(MainWindowForm& f, const ChangedTables& changed) {
    const std::tuple<const plat::Grid*, const char*, CheckedTable> levels[] = {
        {&f.HabitatHeterogeneityDetailedSummary, "'Heterogeneity by species' (habitat types)", kHabitatUse},
        {&f.ManagZonesHeterogeneityDetailedSummary, "'Heterogeneity by species' (management zones)",
         kZoneUse}};
    // findUnusable on a table that changed; a table that did not passes as it did.
    auto unusableIn = [&](CheckedTable which, const plat::Grid& table, const char* name, int c1, int c2,
                          const ValueScale& scale) -> std::optional<std::string> {
        if (!changed[which]) return std::nullopt;
        return findUnusable(table, name, c1, c2, scale);
    };
    for (auto [table, name, which] : levels) {
        if (auto message = unusableIn(which, *table, name, DetailedSummaryCol::LevelOfUse,
                                      DetailedSummaryCol::LevelOfUse, scales::kLevelOfUse))
            return message;
    }

    // Continuous home ranges are numbers; bins are labels.
    if (f.mHomeRangeType == HomeRangeType::Continuous) {
        if (auto message = unusableIn(kArea, f.AreaSummary, "'Area'", AreaSummaryCol::HomeRange,
                                      AreaSummaryCol::HomeRange, scales::kHomeRange))
            return message;
    }
    if (auto message = unusableIn(kArea, f.AreaSummary, "'Area'", AreaSummaryCol::LandscapeOccupied,
                                  AreaSummaryCol::LandscapeOccupied, scales::kLandscapeOccupied))
        return message;
    if (auto message = unusableIn(kVulnerability, f.VulnerabilitySummary, "'Vulnerability'",
                                  VulnerabilitySummaryCol::CCS, VulnerabilitySummaryCol::CCS,
                                  scales::kConservationStatus))
        return message;
    if (changed[kBySpecies]) {
        if (auto message = findUnusableThreatValue(f.VulnerabilityBySpeciesSummary)) return message;
    }
    if (auto message = unusableIn(kFunctions, f.FunctionalitySummary, "'Functionality'",
                                  SummaryCol::FirstUnit, f.g.gNumFunctions, scales::kFunctionalSignificance))
        return message;
    if (auto message = unusableIn(kSocioEcon, f.SocioEconSummary, "'Socio-economics'",
                                  SocioEconSummaryCol::FirstCriterion, SocioEconSummaryCol::LastCriterion,
                                  scales::kSocioEconSignificance))
        return message;
    return std::nullopt;
}

// The by-species threat factors: urgency and probability are read as numbers by the selection,
// blank ones too.
std::optional<std::string> findUnusableThreatValue(const plat::Grid& bySpecies) {
    if (firstRowWhere(bySpecies, VulnerabilityBySpeciesSummaryCol::Urgency, plat::isBlank) != 0) {
        return std::string("Enter an urgency value for each human activity before proceeding.");
    }
    if (firstRowWhere(bySpecies, VulnerabilityBySpeciesSummaryCol::ProbabilityOfOccurence, plat::isBlank) !=
        0) {
        return std::string("Enter a probability value for each human activity before proceeding.");
    }
    const std::pair<int, ValueScale> vulnerability[] = {
        {VulnerabilityBySpeciesSummaryCol::Urgency, scales::kUrgency},
        {VulnerabilityBySpeciesSummaryCol::ProbabilityOfOccurence, scales::kProbability},
        {VulnerabilityBySpeciesSummaryCol::Severity, scales::kSeverity},
        {VulnerabilityBySpeciesSummaryCol::Recovery, scales::kRecovery},
        {VulnerabilityBySpeciesSummaryCol::ProportionAffected, scales::kProportionAffected}};
    for (int r = 1; r < bySpecies.rows(); ++r) {
        for (const auto& [col, scale] : vulnerability) {
            if (auto why = unusable(bySpecies.text(r, col), scale)) {
                return unusableMessage(bySpecies, "'Vulnerability by species'", r, col, *why);
            }
        }
    }
    return std::nullopt;
}

}  // namespace

bool ValidateRequiredLevels(MainWindowForm& f) {
    return reportErrors("Quarnel.ValidateRequiredLevels", [&]() -> bool {
        for (auto [list, count, kind] : {std::tuple<plat::Grid*, int, const char*>{
                                             &f.flxHabitatTypes, f.g.gNumHabitatTypes, "habitat type"},
                                         std::tuple<plat::Grid*, int, const char*>{
                                             &f.flxJurisUnits, f.g.gNumJurisUnits, "management zone"}}) {
            for (int r = 1; r <= count; ++r) {
                const std::optional<std::int32_t> level =
                    readWholeNumber(list->text(r, UnitListCol::LevelOfUse));
                if (!level || !scales::kLevelOfUse.holds(*level)) {
                    tell(f, "Enter a level of use for the '" + list->text(r, UnitListCol::Name) + "' " +
                                kind + " before proceeding.");
                    return false;
                }
            }
        }
        return true;
    });
}

bool ValidateMainTab(MainWindowForm& f, int page) {
    return reportErrors("Quarnel.ValidateMainTab", [&]() -> bool {
        if (page == MainPage::CandidateSpecies) {
            return checkColumn(f, f.flxCandidateSpecies, CandidateSpeciesCol::CommonName,
                               "Select 'Yes' to delete those rows with blank species common names or 'No' to "
                               "enter a value into each row with missing names before proceeding.",
                               RemoveSpecies);
        }
        if (page == MainPage::ParameterSpecifications) {
            int option = LandCharOption::HabitatTypes;
            for (int i = LandCharOption::HabitatTypes; i <= LandCharOption::Last; ++i) {
                if (f.optLandChar[static_cast<std::size_t>(i)].value()) {
                    option = i;
                    break;
                }
            }
            return ValidateLandChar(f, option);
        }
        return true;
    });
}

bool ValidateLandChar(MainWindowForm& f, int option) {
    return reportErrors("Quarnel.ValidateLandChar", [&]() -> bool {
        switch (option) {
            case LandCharOption::HabitatTypes:
                return checkColumn(
                    f, f.flxHabitatTypes, HabitatTypesCol::HabitatName,
                    "Select 'Yes' to delete those rows with blank habitat names or 'No' to enter a "
                    "value into each row with missing names before proceeding.",
                    RemoveHabitatType);
            case LandCharOption::ManagementZones:
                return checkColumn(
                    f, f.flxJurisUnits, JurisUnitsCol::MZName,
                    "Select 'Yes' to delete those rows with blank management zone names or 'No' to "
                    "enter a value into each row with missing names before proceeding.",
                    RemoveJurisUnit);
            case LandCharOption::HumanActivities: {
                plat::Grid& list = f.flxLandUses;
                if (!checkColumn(
                        f, list, LandUsesCol::HumanActivity,
                        "Select 'Yes' to delete those rows with blank human activity names or 'No' to "
                        "enter a value into each row with missing names before proceeding.",
                        RemoveLandUse)) {
                    return false;
                }
                if (!checkColumn(
                        f, list, LandUsesCol::Urgency,
                        "Select 'Yes' to delete those rows with blank urgency values or 'No' to enter an "
                        "urgency value into each row with missing values before proceeding.",
                        RemoveLandUse)) {
                    return false;
                }
                if (!checkColumn(f, list, LandUsesCol::ProbabilityOfOccurence,
                                 "Select 'Yes' to delete those rows with blank probability values or 'No' to "
                                 "enter a probability into each row with missing values before proceeding.",
                                 RemoveLandUse)) {
                    return false;
                }
                // The row holding the cursor may never have been left.
                bool cancel = false;
                flxLandUses_BeforeRowColChange(f, list.row(), list.col(), -1, -1, cancel);
                return true;
            }
            case LandCharOption::HomeRangeDefinition:
                if (!f.optHomeRangeType[HomeRangeType::UserDefinedBins].value()) return true;
                return checkColumn(
                    f, f.flxBins, BinsCol::Breakpoint,
                    "Select 'Yes' to delete those rows with blank breakpoint values or 'No' to "
                    "enter a breakpoint into each row with missing values before proceeding.",
                    RemoveBin);
            case LandCharOption::Functions:
                return checkColumn(
                    f, f.flxFunctions, FunctionsCol::Functions,
                    "Select 'Yes' to delete those rows with blank function names or 'No' to enter "
                    "a value into each row with missing names before proceeding.",
                    RemoveFunction);
            default:
                return true;
        }
    });
}

namespace {

// What a completeness check reads: the generations of its tables, the counts, the home range type
// and the locale.
struct CompletenessRecord {
    std::array<unsigned long, kCheckedTables> generations{};
    std::array<int, 5> counts{};
    int homeRangeType = 0;
    plat::Locale locale;
    bool operator==(const CompletenessRecord&) const = default;
};
// What the last check that passed read. The same inputs pass again without a look at every cell.
struct CompletenessMemo {
    std::optional<CompletenessRecord> passed;
};

CompletenessRecord completenessInputs(const MainWindowForm& f) {
    CompletenessRecord record;
    // In the order of CheckedTable.
    record.generations = plat::contentGenerations(std::to_array<const plat::Grid*>(
        {&f.HabitatHeterogeneityDetailedSummary, &f.ManagZonesHeterogeneityDetailedSummary, &f.AreaSummary,
         &f.VulnerabilitySummary, &f.VulnerabilityBySpeciesSummary, &f.FunctionalitySummary,
         &f.SocioEconSummary}));
    static_assert(std::tuple_size_v<decltype(record.generations)> == kCheckedTables);
    record.counts = {f.g.gNumSpecies, f.g.gNumHabitatTypes, f.g.gNumJurisUnits, f.g.gNumLandUses,
                     f.g.gNumFunctions};
    record.homeRangeType = f.mHomeRangeType;
    record.locale = plat::Locale::current();
    return record;
}

bool checkScoreValues(MainWindowForm& f, const ChangedTables& changed);

}  // namespace

bool ValidateScoreValues(MainWindowForm& f) {
    // A passed check shows nothing, so passing again on the same inputs needs no second look; a
    // failed one is always repeated, for its message.
    std::optional<CompletenessRecord>& passed = f.mKept.get<CompletenessMemo>().passed;
    CompletenessRecord inputs = completenessInputs(f);
    if (passed == inputs) return true;
    ChangedTables changed;
    changed.fill(true);
    if (passed && passed->counts == inputs.counts && passed->homeRangeType == inputs.homeRangeType &&
        passed->locale == inputs.locale) {
        for (std::size_t i = 0; i < changed.size(); ++i)
            changed[i] = passed->generations[i] != inputs.generations[i];
    }
    passed.reset();
    const bool complete = checkScoreValues(f, changed);
    if (complete) passed = std::move(inputs);
    return complete;
}

namespace {

bool checkScoreValues(MainWindowForm& f, const ChangedTables& changed) {
    return reportErrors("Quarnel.ValidateScoreValues", [&]() -> bool {
        const int nS = f.g.gNumSpecies, nH = f.g.gNumHabitatTypes, nZ = f.g.gNumJurisUnits;
        if (nS < 1 || nH < 1 || nZ < 1 || f.g.gNumLandUses < 1) return false;

        if (const int h =
                changed[kHabitatUse] ? firstUnusedUnit(f.HabitatHeterogeneityDetailedSummary, nS, nH) : 0) {
            tell(f, "The '" + f.flxHabitatTypes.text(h, HabitatTypesCol::HabitatName) +
                        "' habitat type is not used by any candidate species. Either select or remove this "
                        "habitat type.");
            return false;
        }
        if (const int z =
                changed[kZoneUse] ? firstUnusedUnit(f.ManagZonesHeterogeneityDetailedSummary, nS, nZ) : 0) {
            tell(f,
                 "The '" + f.flxJurisUnits.text(z, JurisUnitsCol::MZName) +
                     "' management zone is not used by any candidate species. Either select or remove this "
                     "management zone.");
            return false;
        }

        const plat::Grid& area = f.AreaSummary;
        auto blankOrNA = [](const std::string& t) {
            const std::string v = plat::trimBlanks(t);
            return v.empty() || plat::equalsNoCase(v, kNotApplicable);
        };
        // The zero tests compare text: "0" fails, 0.0 passes.
        auto blankOrZero = [](const std::string& t) {
            const std::string v = plat::trimBlanks(t);
            return v.empty() || v == "0";
        };
        const struct {
            int col;
            std::function<bool(const std::string&)> bad;
            const char* message;
        } areaChecks[] = {
            {AreaSummaryCol::Dispersal, blankOrNA,
             "Enter a dispersion value for each species before proceeding."},
            {AreaSummaryCol::Connectivity, blankOrNA,
             "Enter a connectivity value for each species before proceeding."},
            {AreaSummaryCol::HomeRange, blankOrZero,
             "Enter a home range value for each species before proceeding."},
            {AreaSummaryCol::LandscapeOccupied, blankOrZero,
             "Enter propotion of the landscape occupied by each species before proceeding."},
        };
        for (const auto& check : areaChecks) {
            if (changed[kArea] && firstRowWhere(area, check.col, check.bad) != 0) {
                tell(f, check.message);
                return false;
            }
        }

        const std::pair<int, const char*> vulnerabilityChecks[] = {
            {VulnerabilityBySpeciesSummaryCol::Severity,
             "Enter a severity value for each human activity by species before proceeding."},
            {VulnerabilityBySpeciesSummaryCol::Recovery,
             "Enter a recovery value for each human activity by species before proceeding."},
            {VulnerabilityBySpeciesSummaryCol::ProportionAffected,
             "Enter a proportion affected value for each human activity by species before proceeding."},
        };
        // One pass over the block table for the three columns (it has a row per species and
        // activity); the message is that of the first column holding a blank, as column by column.
        const plat::Grid& bySpecies = f.VulnerabilityBySpeciesSummary;
        bool blank[3] = {false, false, false};
        for (int r = 1; changed[kBySpecies] && r < bySpecies.rows() && !blank[0]; ++r) {
            for (int k = 0; k < 3; ++k) {
                if (!blank[k]) blank[k] = plat::isBlank(bySpecies.text(r, vulnerabilityChecks[k].first));
            }
        }
        for (int k = 0; k < 3; ++k) {
            if (blank[k]) {
                tell(f, vulnerabilityChecks[k].second);
                return false;
            }
        }

        const std::tuple<const plat::Grid*, int, CheckedTable> ratings[] = {
            {&f.FunctionalitySummary, f.g.gNumFunctions, kFunctions},
            {&f.SocioEconSummary, SocioEconSummaryCol::LastCriterion, kSocioEcon}};
        const char* ratingMessages[] = {"Enter function values for each species before proceeding.",
                                        "Enter socio-economic values for each species before proceeding."};
        for (std::size_t k = 0; k < 2; ++k) {
            const auto [rated, lastCol, which] = ratings[k];
            if (!changed[which]) continue;
            const plat::Grid& table = *rated;
            for (int r = 1; r < table.rows(); ++r) {
                for (int c = SummaryCol::FirstUnit; c <= lastCol; ++c) {
                    if (plat::isBlank(table.text(r, c))) {
                        tell(f, ratingMessages[k]);
                        return false;
                    }
                }
            }
        }

        if (std::optional<std::string> message = findUnreadableValue(f, changed)) {
            tell(f, *message);
            return false;
        }
        return true;
    });
}

}  // namespace

}  // namespace quarnel
