// The values derived from the Parameter Specifications lists when that page is left, which Open
// derives too.
#pragma once

namespace quarnel {

class MainWindowForm;

// The area totals with their "given" flags, and for user-defined bins the interval labels and
// their box. Open runs it too, so the proportion hint is right at once.
void updateAreasAndIntervals(MainWindowForm& f);

}  // namespace quarnel
