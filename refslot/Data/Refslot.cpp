// The value cells are templates; this unit checks that the header stands on
// its own.
#include <Data/Refslot.hpp>
