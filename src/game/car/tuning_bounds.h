#pragma once
// The range of every stored tuning value, shared by the garage controls that set them and the car that
// reads them back: a value outside (an edited save) is read as the nearest value inside, so a car can
// neither stall on a ratio of 1e-30 nor reach thousands of HP from a stage of 999. The numbers live in
// the store's range table, which refuses them in imports too.
#include "game/shell/store/stored_value_ranges.h"
