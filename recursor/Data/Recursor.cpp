// The recursion schemes are templates; this unit checks that the header
// stands on its own.
#include <Data/Recursor.hpp>
