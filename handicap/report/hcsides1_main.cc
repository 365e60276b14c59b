// hcsides1: the sides handicapper (picks against the point spread).
#include "handicapper_main.h"

int main() { return tallyhawk::handicap::HandicapperMain(tallyhawk::handicap::Variant::Sides); }
