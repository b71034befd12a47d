#include "presentation/summary_tables.h"

#include <string>
#include <vector>

#include "common/error_report.h"
#include "form/main_window_form.h"
#include "platform/error.h"
#include "platform/numbers.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

// The tables the handlers tell apart, by their index.
constexpr int kHabitatUse = SummaryTable::HabitatHeterogeneitySummary;
constexpr int kZoneUse = SummaryTable::ManagZonesHeterogeneitySummary;
constexpr int kArea = SummaryTable::AreaSummary;
constexpr int kVulnerability = SummaryTable::VulnerabilitySummary;
constexpr int kVulnerabilityByThreat = SummaryTable::VulnerabilityByThreatSummary;
constexpr int kFunctionality = SummaryTable::FunctionalitySummary;
constexpr int kSocioEcon = SummaryTable::SocioEconSummary;
constexpr int kDataQuality = SummaryTable::DataQualitySummary;

std::string joinPickList(const std::vector<std::string>& entries) {
    std::string list;
    for (const std::string& entry : entries) {
        if (!list.empty()) list += '|';
        list += entry;
    }
    return list;
}

// The interval labels the home range of the type in force is chosen from; none for continuous.
std::string homeRangePickList(const MainWindowForm& f) {
    std::vector<std::string> entries;
    if (f.mHomeRangeType == HomeRangeType::DefaultBins) {
        for (std::size_t i = 0; i < kDefaultBinCount && i < f.g.gDefaultBinLabels.size(); ++i) {
            entries.push_back(f.g.gDefaultBinLabels[i]);
        }
    } else if (f.mHomeRangeType == HomeRangeType::UserDefinedBins) {
        // Breakpoints added since the labels were built have no label yet: left out.
        for (int i = 0; i < f.g.gNumBins && i < static_cast<int>(f.g.gUserDefBinLabels.size()); ++i) {
            entries.push_back(f.g.gUserDefBinLabels[static_cast<std::size_t>(i)]);
        }
    }
    return joinPickList(entries);
}

void refuse(MainWindowForm& f, bool& Cancel) {
    f.sys.beep();
    Cancel = true;
}

// The number a cell holds for a range check, read in the locale's format: none when the text is
// not a number. The leading-number reading with a full stop must agree, so that a text which
// reads differently either way (a grouping comma) is judged by the larger deviation. Blanks alone
// are an empty value, which is no number to check.
bool outsideScale(const std::string& text, const ValueScale& scale) {
    if (plat::isBlank(text)) return false;
    if (!plat::isNumeric(text)) return true;
    const double value = plat::toDouble(text);
    const double leading = plat::val(text);
    return !scale.holds(value) || !scale.holds(leading);
}

// A level of use as the totals count it: blank is 0, a number is made whole (halves to even);
// text that is no number (possible only from a file) counts as 0 too.
long levelValue(const std::string& text) {
    const std::string trimmed = plat::trimBlanks(text);
    if (trimmed.empty() || !plat::isNumeric(trimmed)) return 0;
    return plat::toLong(plat::toDouble(trimmed));
}

// Rewrites the totals band of a use matrix for the data cell (Row, Col): the column's sum and
// count of users in the last two rows, the row's in the last two columns. Each part that fails
// is skipped.
void recountUseMatrix(plat::Grid& matrix, int nS, int nUnits, int Row, int Col) {
    // Only a matrix that carries its band has the cells to write into.
    if (matrix.rows() - 2 <= nS || matrix.cols() - 2 <= nUnits) return;
    plat::resumeNext([&] {
        long sum = 0, users = 0;
        for (int r = 1; r <= nS; ++r) {
            const long level = levelValue(matrix.text(r, Col));
            sum += level;
            if (level > 0) ++users;
        }
        matrix.setText(matrix.rows() - 2, Col, plat::formatLong(sum));
        matrix.setText(matrix.rows() - 1, Col, plat::formatLong(users));
    });
    plat::resumeNext([&] {
        long sum = 0, users = 0;
        for (int c = SummaryCol::FirstUnit; c <= nUnits; ++c) {
            const long level = levelValue(matrix.text(Row, c));
            sum += level;
            if (level > 0) ++users;
        }
        matrix.setText(Row, matrix.cols() - 2, plat::formatLong(sum));
        matrix.setText(Row, matrix.cols() - 1, plat::formatLong(users));
    });
}

void useMatrixEdited(MainWindowForm& f, plat::Grid& matrix, plat::Grid& detailed, int nUnits, int Row,
                     int Col, const std::string& value) {
    const int nS = f.g.gNumSpecies;
    if (f.mCurrentMainTab != MainPage::SummaryTables || f.mCurrentSummaryTab != SummaryPage::Heterogeneity)
        return;
    if (Row < 1 || Row > nS || Col < SummaryCol::FirstUnit || Col > nUnits) return;
    recountUseMatrix(matrix, nS, nUnits, Row, Col);
    plat::resumeNext(
        [&] { detailed.setText((Row - 1) * nUnits + Col, DetailedSummaryCol::LevelOfUse, value); });
}

// A by-threat row is activity-major: row (t - 1) x nS + s. The by-species list is species-major.
void byThreatEdited(MainWindowForm& f, int Row, int Col, const std::string& value) {
    const int nS = f.g.gNumSpecies;
    const int nT = f.g.gNumLandUses;
    if (f.mCurrentMainTab != MainPage::SummaryTables ||
        f.mCurrentSummaryTab != SummaryPage::VulnerabilityByHumanActivity)
        return;
    if (Row < 1 || nS < 1 || nT < 1 || Col < VulnerabilityByThreatSummaryCol::Severity ||
        Col > VulnerabilityByThreatSummaryCol::ProportionAffected)
        return;
    const int t = (Row - 1) / nS + 1;
    int s = Row % nS;
    if (s == 0) s = nS;
    plat::resumeNext([&] {
        f.VulnerabilityBySpeciesSummary.setText(
            (s - 1) * nT + t,
            VulnerabilityBySpeciesSummaryCol::Severity + (Col - VulnerabilityByThreatSummaryCol::Severity),
            value);
    });
}

}  // namespace

void flxSummary_BeforeEdit(MainWindowForm& f, int Index, int Row, int Col, bool& Cancel) {
    const int nS = f.g.gNumSpecies;
    plat::Grid& table = f.flxSummary[static_cast<std::size_t>(Index)];
    auto pick = [&](const std::string& list) { plat::resumeNext([&] { table.comboList = list; }); };
    switch (Index) {
        case kHabitatUse:
        case kZoneUse: {
            const int n = Index == kHabitatUse ? f.g.gNumHabitatTypes : f.g.gNumJurisUnits;
            // The totals band and its blank row and column are computed, never typed.
            if (Col > n || Row > nS) refuse(f, Cancel);
            pick(Col >= SummaryCol::FirstUnit && Col <= n ? scales::kLevelOfUse.pickList() : "");
            break;
        }
        case kArea:
            if (Col == AreaSummaryCol::Dispersal || Col == AreaSummaryCol::Connectivity) {
                pick(kYesNoPickList);
            } else if (Col == AreaSummaryCol::HomeRange) {
                pick(homeRangePickList(f));
            } else {
                pick("");
            }
            break;
        case kVulnerability:
            // Only a species' conservation status is typed; the threat scores are computed.
            if (Col > VulnerabilitySummaryCol::CCS || Row > nS) refuse(f, Cancel);
            break;
        case kVulnerabilityByThreat:
            // Without species the rows are the activities' template rows and stand for nobody;
            // the common name is the species list's and is written over from there.
            if (nS < 1 || Col == VulnerabilityByThreatSummaryCol::CommonName) refuse(f, Cancel);
            if (Col == VulnerabilityByThreatSummaryCol::Severity) {
                pick(scales::kSeverity.pickList());
            } else if (Col == VulnerabilityByThreatSummaryCol::Recovery) {
                pick(scales::kRecovery.pickList());
            } else if (Col == VulnerabilityByThreatSummaryCol::ProportionAffected) {
                pick(scales::kProportionAffected.pickList());
            } else {
                pick("");
            }
            break;
        case kFunctionality:
            pick(Col >= SummaryCol::FirstUnit && Col <= f.g.gNumFunctions
                     ? scales::kFunctionalSignificance.pickList()
                     : "");
            break;
        case kSocioEcon:
            pick(Col >= SocioEconSummaryCol::FirstCriterion && Col <= SocioEconSummaryCol::LastCriterion
                     ? scales::kSocioEconSignificance.pickList()
                     : "");
            break;
        case kDataQuality:
            pick(Col >= DataQualitySummaryCol::FirstCriterion && Col <= DataQualitySummaryCol::LastCriterion
                     ? scales::kDataQuality.pickList()
                     : "");
            break;
        default:
            break;
    }
}

void flxSummary_ValidateEdit(MainWindowForm& f, int Index, int Row, int Col, bool& Cancel) {
    reportErrors("Quarnel.flxSummary_ValidateEdit", [&] {
        const plat::Grid& table = f.flxSummary[static_cast<std::size_t>(Index)];
        const std::string& text = table.editText();
        const bool landscapeOccupied = Index == kArea && Col == AreaSummaryCol::LandscapeOccupied;
        const bool status = Index == kVulnerability && Col == VulnerabilitySummaryCol::CCS && Row >= 1 &&
                            Row <= f.g.gNumSpecies;
        // A continuous home range is typed freely; scoring reads it as a number.
        const bool continuousHomeRange = Index == kArea && Col == AreaSummaryCol::HomeRange &&
                                         f.mHomeRangeType == HomeRangeType::Continuous;
        if ((landscapeOccupied && outsideScale(text, scales::kLandscapeOccupied)) ||
            (status && outsideScale(text, scales::kConservationStatus)) ||
            (continuousHomeRange && outsideScale(text, scales::kHomeRange))) {
            refuse(f, Cancel);
        }
    });
}

void flxSummary_CellChanged(MainWindowForm& f, int Index, int Row, int Col) {
    f.mProjectChanged = true;
    std::string value;
    plat::resumeNext([&] { value = f.flxSummary[static_cast<std::size_t>(Index)].text(Row, Col); });
    switch (Index) {
        case kHabitatUse:
            useMatrixEdited(f, f.HabitatHeterogeneitySummary, f.HabitatHeterogeneityDetailedSummary,
                            f.g.gNumHabitatTypes, Row, Col, value);
            break;
        case kZoneUse:
            useMatrixEdited(f, f.ManagZonesHeterogeneitySummary, f.ManagZonesHeterogeneityDetailedSummary,
                            f.g.gNumJurisUnits, Row, Col, value);
            break;
        case kVulnerabilityByThreat:
            byThreatEdited(f, Row, Col, value);
            break;
        default:
            break;
    }
}

std::string summaryToolTip(const MainWindowForm& f, int Index, int r, int c) {
    const plat::Grid& table = f.flxSummary[static_cast<std::size_t>(Index)];
    const int rows = table.rows();
    const int cols = table.cols();
    const bool species = f.g.gNumSpecies >= 1;

    if (c == kLabelCol && (r == rows - 2 || r == rows - 1)) {
        const bool total = r == rows - 2;
        if (Index == kVulnerability) {
            return total ? "Total threat score summed by threat" : "Number of species affected by the threat";
        }
        if (Index == kHabitatUse) {
            return total ? "Habitat level of use total across all species"
                         : "Number of species using the habitat";
        }
        if (Index == kZoneUse) {
            return total ? "Management zone level of use total across all species"
                         : "Number of species using the management zone";
        }
    }
    if (r != 0 || c <= kLabelCol) return "";

    switch (Index) {
        case kHabitatUse:
            if (species && c == cols - 1) return "Number of habitats used by the species";
            if (species && c == cols - 2) return "Summed habitat level of use by the species";
            if (species && c == cols - kTotalsBandSize) return "";
            return f.flxHabitatTypes.text(c, HabitatTypesCol::HabitatName);
        case kZoneUse:
            if (species && c == cols - 1) return "Number of management zones used by the species";
            if (species && c == cols - 2) return "Summed management zone level of use by the species";
            if (species && c == cols - kTotalsBandSize) return "";
            return f.flxJurisUnits.text(c, JurisUnitsCol::MZName);
        case kVulnerability:
            if (c == VulnerabilitySummaryCol::CCS) return "A species current conservation status";
            if (species && c == cols - 1) return "Number of threats affecting a species";
            if (species && c == cols - 2) return "Total threat score summed by species";
            if (species && c == cols - kTotalsBandSize) return "";
            // Column 2 is the blank column; its "name" is the list's header.
            return f.flxLandUses.text(c - VulnerabilitySummaryCol::Separator, LandUsesCol::HumanActivity);
        default:
            return "";
    }
}

void flxSummary_MouseMove(MainWindowForm& f, int Index) {
    plat::Grid& table = f.flxSummary[static_cast<std::size_t>(Index)];
    ToolTipMemory& memory = f.mKept.get<SummaryTablesTip>().memory;
    const int r = table.mouseRow();
    const int c = table.mouseCol();
    memory.enterTable(Index);
    if (memory.isLastCell(r, c)) return;
    plat::resumeNext([&] { table.setToolTipText(summaryToolTip(f, Index, r, c)); });
    memory.remember(Index, r, c);
}

}  // namespace quarnel
