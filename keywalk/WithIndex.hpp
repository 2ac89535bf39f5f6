#pragma once
// Indexed map, fold and traverse: the interfaces `FunctorWithIndex`,
// `FoldableWithIndex` and `TraversableWithIndex` with their defaults and
// auxiliary types (WithIndex/Core.hpp), and their instances for the
// platform's lists and small types (WithIndex/Basic.hpp), maps, sequences,
// trees and arrays (WithIndex/Containers.hpp) and functor combinators and
// transformers (WithIndex/Combinators.hpp), and the generic representation
// types (WithIndex/Generics.hpp). Type records are in
// WithIndex/Reflection.hpp, included on its own.

#include <WithIndex/Basic.hpp>
#include <WithIndex/Combinators.hpp>
#include <WithIndex/Containers.hpp>
#include <WithIndex/Core.hpp>
#include <WithIndex/Generics.hpp>
