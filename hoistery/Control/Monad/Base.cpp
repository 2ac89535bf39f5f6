// Base-monad lifting is templates; this unit checks that the header stands
// on its own.
#include <Control/Monad/Base.hpp>
