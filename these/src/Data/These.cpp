// The inclusive-or pair is all templates; this unit checks that the module
// headers stand on their own.
#include <Data/These.hpp>
#include <Data/These/Combinators.hpp>
#include <Data/Functor/These.hpp>
