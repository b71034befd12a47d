// What the subsystems keep between their runs: one record per type, made on first use and kept for
// as long as the window that holds it.
#include "form/kept_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel {
namespace {

struct Memo {
    int runs = 0;
    std::vector<std::string> seen;
};
struct OtherMemo {
    int runs = 7;
};

TEST(KeptState, EachTypeHasOneRecordMadeWithItsDefaultsAndKept) {
    KeptState kept;
    EXPECT_EQ(kept.get<Memo>().runs, 0);
    EXPECT_EQ(kept.get<OtherMemo>().runs, 7);
    ++kept.get<Memo>().runs;
    kept.get<Memo>().seen.push_back("a");
    EXPECT_EQ(&kept.get<Memo>(), &kept.get<Memo>());
    EXPECT_EQ(kept.get<Memo>().runs, 1);
    EXPECT_EQ(kept.get<Memo>().seen, std::vector<std::string>{"a"});
    EXPECT_EQ(kept.get<OtherMemo>().runs, 7);

    // Forgetting is starting over with the defaults.
    kept.get<Memo>() = {};
    EXPECT_EQ(kept.get<Memo>().runs, 0);
}

TEST(KeptState, EveryHolderKeepsItsOwnRecords) {
    KeptState first, second;
    first.get<Memo>().runs = 3;
    EXPECT_EQ(second.get<Memo>().runs, 0);
    const KeptState& reader = first;
    EXPECT_EQ(reader.get<Memo>().runs, 3);
}

}  // namespace
}  // namespace quarnel
