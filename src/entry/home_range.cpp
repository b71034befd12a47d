/*
 * Puts a way of giving home ranges in force on the form and reports which option is checked and
 * whether home ranges have been entered. UpdateHRInfo records the type and has the two helpers
 * adjust the controls. The checked option is read from the buttons, not from mHomeRangeType, and
 * nothing here writes the buttons.
 */
#include "entry/home_range.h"

#include <initializer_list>

#include "common/error_report.h"
#include "form/main_window_form.h"
#include "platform/numbers.h"
#include "tables/project_facts.h"
#include "tables/table_schemas.h"

namespace quarnel {

void UpdateHRInfo(MainWindowForm& f, int hrType) {
    reportErrors("Quarnel.UpdateHRInfo", [&] {
        // Stored before the range test, so a -1 from checkedHomeRangeOption is recorded too.
        f.mHomeRangeType = hrType;

        if (hrType >= HomeRangeType::Continuous && hrType <= HomeRangeType::Last) {
            const bool userDefined = hrType == HomeRangeType::UserDefinedBins;
            enableBreakpointPanel(f, userDefined);
            f.flxBins.setEnabled(userDefined);
            showHomeRangeEntry(f, hrType);
        }
    });
}

void showHomeRangeEntry(MainWindowForm& f, int hrType) {
    const std::initializer_list<plat::Control*> entryControls = {&f.lblContinuousHR,  &f.txtContinuousHR,
                                                                 &f.lblDefaultBinsHR, &f.cbxDefaultBinsHR,
                                                                 &f.lblUserDefBinsHR, &f.cbxUserDefBinsHR};
    // A label and its control for each type, in the order of the types.
    int k = 0;
    // Integer division gives both controls of a pair one type: k of 2 and 3 both yield Continuous
    // + 1. Reordering the list or the type values breaks this.
    for (plat::Control* c : entryControls) c->setVisible(HomeRangeType::Continuous + k++ / 2 == hrType);
}

void enableBreakpointPanel(MainWindowForm& f, bool enabled) {
    for (plat::Control* c :
         std::initializer_list<plat::Control*>{&f.lblAddBins, &f.lblNewBins, &f.txtTotalBins,
                                               &f.cmdUpdateBins, &f.cmdRemoveBin, &f.txtRemoveBinIndex}) {
        c->setEnabled(enabled);
    }
}

int checkedHomeRangeOption(const MainWindowForm& f) {
    for (int type = HomeRangeType::Continuous; type <= HomeRangeType::Last; ++type) {
        if (f.optHomeRangeType[static_cast<std::size_t>(type)].value()) return type;
    }
    return -1;
}

bool HRDataExists(MainWindowForm& f) {
    return reportErrors("Quarnel.HRDataExists", [&] {
        const plat::Grid& area = f.AreaSummary;
        // Row 0 is the header, so a table without species rows gives false.
        for (int r = 1; r < area.rows(); ++r) {
            if (!plat::isBlank(area.text(r, AreaSummaryCol::HomeRange))) return true;
        }
        return false;
    });
}

}  // namespace quarnel
