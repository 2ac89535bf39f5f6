// Tagged values are all templates; the library carries the quoters' code.
#include <Data/Tagged.hpp>
