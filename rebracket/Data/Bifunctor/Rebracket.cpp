// The regrouping interfaces are templates; this unit checks that the
// header stands on its own.
#include <Data/Bifunctor/Rebracket.hpp>
