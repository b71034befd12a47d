// The Update buttons of the six lists while memory runs out: each allocation of a press, at points
// spread over all of it, fails in turn. Every point ends with the project as it was and a box that
// says so (or, where the failure was absorbed, with the whole growth), and without the fatal report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/alloc_hook.h"
#include "support/oom_session.h"

namespace quarnel::testing {
namespace {

const std::string kFilledProject = std::string(QUARNEL_TEST_DATA) + "/projects/filled_project.qrl";
const std::string kUserBinsProject = std::string(QUARNEL_TEST_DATA) + "/projects/user_bins_project.qrl";

struct Panel {
    const char* name;
    plat::TextBox frmQuarnel::*box;
    plat::CommandButton frmQuarnel::*button;
};

void PrintTo(const Panel& p, std::ostream* os) {
    *os << p.name;
}

// The edited project the press grows, the panel's count box holding 25.
void prepare(Session& s, const Panel& p) {
    // The breakpoint panel works for user-defined bins only.
    s.open(p.box == &frmQuarnel::txtTotalBins ? kUserBinsProject : kFilledProject);
    s.f->flxCandidateSpecies.setText(1, 1, "Edited wolf");
    ((*s.f).*p.box).userSetText("25");
    s.sys.dialogs.boxes.clear();
}

class GrowthOutOfMemory : public ::testing::TestWithParam<Panel> {};

TEST_P(GrowthOutOfMemory, EveryPointOfAnUpdatePressKeepsTheProject) {
    const Panel& p = GetParam();
    Session kept;
    prepare(kept, p);
    const ProjectView before = viewOf(kept);
    Session grown;
    prepare(grown, p);
    alloc::start();
    grown.click((*grown.f).*p.button);
    alloc::stop();
    const long long allocations = alloc::counted();
    const ProjectView after = viewOf(grown);
    ASSERT_NE(after, before);

    int keptPoints = 0;
    const std::vector<long long> points = spread(1, allocations, 150);
    for (long long n : points) {
        Session s;
        prepare(s, p);
        alloc::start({n});
        s.click((*s.f).*p.button);
        alloc::stop();
        EXPECT_FALSE(s.sys.terminated()) << "allocation " << n << ": " << s.sys.fatalDescription();
        EXPECT_EQ(alloc::failed(), 1) << n;
        const ProjectView now = viewOf(s);
        if (now == before) {
            ++keptPoints;
            EXPECT_TRUE(s.sys.dialogs.toldOutOfMemory()) << "allocation " << n << ": the failure went unsaid";
        } else {
            EXPECT_EQ(now, after) << "allocation " << n;
        }
        if (HasFailure()) return;
    }
    EXPECT_GE(keptPoints, static_cast<int>(points.size()) * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, GrowthOutOfMemory,
    ::testing::Values(
        Panel{"species", &frmQuarnel::txtTotalSpecies, &frmQuarnel::cmdUpdateSpecies},
        Panel{"habitat types", &frmQuarnel::txtTotalHabitatTypes, &frmQuarnel::cmdUpdateHabitatTypes},
        Panel{"management zones", &frmQuarnel::txtTotalJurisUnits, &frmQuarnel::cmdUpdateJurisUnits},
        Panel{"human activities", &frmQuarnel::txtTotalLandUses, &frmQuarnel::cmdUpdateLandUses},
        Panel{"breakpoints", &frmQuarnel::txtTotalBins, &frmQuarnel::cmdUpdateBins},
        Panel{"functions", &frmQuarnel::txtTotalFunctions, &frmQuarnel::cmdUpdateFunctions}));

}  // namespace
}  // namespace quarnel::testing
