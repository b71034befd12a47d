#include "tables/species_loaders.h"

#include <algorithm>
#include <vector>

#include "common/error_report.h"
#include "platform/numbers.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

namespace {

// Position of a yes/no text in the dispersal and connectivity boxes ("N/A", "Y", "N"); -2 for a
// text that names none of them. Blanks alone are no answer, as an empty text.
int yesNoPosition(const std::string& text) {
    if (plat::isBlank(text)) return 0;
    if (plat::equalsNoCase(text, kYes)) return 1;
    if (plat::equalsNoCase(text, kNo)) return 2;
    return -2;
}

void showYesNo(plat::ComboBox& box, const std::string& text) {
    const int position = yesNoPosition(text);
    if (position >= 0) box.setListIndex(position);
}

// The first of the first `count` labels equal to `text`, letter case aside; -1 for none or an
// empty text. A label list shorter than `count` (breakpoints added since the labels were built)
// simply has fewer labels to match.
int intervalPosition(const std::vector<std::string>& labels, int count, const std::string& text) {
    if (text.empty()) return -1;
    const int n = std::min(count, static_cast<int>(labels.size()));
    for (int i = 0; i < n; ++i) {
        if (plat::equalsNoCase(labels[static_cast<std::size_t>(i)], text)) return i;
    }
    return -1;
}

// A position the box does not hold (its items not rebuilt yet) shows as no choice.
void showInterval(plat::ComboBox& box, int position) {
    box.setListIndex(position < box.listCount() ? position : -1);
}

}  // namespace

void GetHeteroVals(int s, int n, const plat::Grid& detailed, plat::Grid& view) {
    reportErrors("FlexGridUtilities.GetHeteroVals", [&] {
        if (s < 1) return;
        for (int k = 1; k <= n; ++k)
            view.setText(k, HeteroViewCol::LevelOfUse,
                         detailed.text((s - 1) * n + k, DetailedSummaryCol::LevelOfUse));
    });
}

void GetVulnVals(int s, int n, const plat::Grid& VulnerabilityBySpeciesSummary,
                 plat::Grid& flxLandUsesVulnerability) {
    reportErrors("FlexGridUtilities.GetVulnVals", [&] {
        if (s < 1) return;
        for (int k = 1; k <= n; ++k) {
            const int r = (s - 1) * n + k;
            for (int c = LandUsesVulnerabilityCol::Severity;
                 c <= LandUsesVulnerabilityCol::ProportionAffected; ++c) {
                flxLandUsesVulnerability.setText(
                    k, c,
                    VulnerabilityBySpeciesSummary.text(r, VulnerabilityBySpeciesSummaryCol::Severity +
                                                              (c - LandUsesVulnerabilityCol::Severity)));
            }
        }
    });
}

void GetFuncSEVals(int s, int n, const plat::Grid& ratings, plat::Grid& view) {
    reportErrors("FlexGridUtilities.GetFuncSEVals", [&] {
        if (s < 1) return;
        for (int k = 1; k <= n; ++k) view.setText(k, RatingViewCol::Rating, ratings.text(s, k));
    });
}

void GetAreaVals(const ProjectState& g, int s, const plat::Grid& AreaSummary, plat::ComboBox& cbxDispersalYN,
                 plat::ComboBox& cbxConnectivity, int homeRangeType, plat::ComboBox& cbxDefaultBinsHR,
                 plat::ComboBox& cbxUserDefBinsHR, plat::TextBox& txtContinuousHR,
                 plat::TextBox& txtPropOccupied, plat::Label& lblPropOccupHint, const std::string& hint) {
    reportErrors("FlexGridUtilities.GetAreaVals", [&] {
        if (s < 1) return;
        showYesNo(cbxDispersalYN, AreaSummary.text(s, AreaSummaryCol::Dispersal));
        showYesNo(cbxConnectivity, AreaSummary.text(s, AreaSummaryCol::Connectivity));
        txtPropOccupied.setText(AreaSummary.text(s, AreaSummaryCol::LandscapeOccupied));
        lblPropOccupHint.setCaption(hint);

        const std::string homeRange = AreaSummary.text(s, AreaSummaryCol::HomeRange);
        switch (homeRangeType) {
            case HomeRangeType::Continuous:
                txtContinuousHR.setText(plat::isBlank(homeRange) ? "0" : homeRange);
                break;
            case HomeRangeType::DefaultBins:
                showInterval(cbxDefaultBinsHR,
                             intervalPosition(g.gDefaultBinLabels, kDefaultBinCount, homeRange));
                break;
            case HomeRangeType::UserDefinedBins:
                if (g.gNumBins >= 1) {
                    showInterval(cbxUserDefBinsHR,
                                 intervalPosition(g.gUserDefBinLabels, g.gNumBins, homeRange));
                }
                break;
            default:
                break;
        }
    });
}

}  // namespace quarnel
