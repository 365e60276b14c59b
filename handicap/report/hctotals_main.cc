// hctotals: the totals handicapper (picks over or under the total-points line).
#include "handicapper_main.h"

int main() { return tallyhawk::handicap::HandicapperMain(tallyhawk::handicap::Variant::Totals); }
