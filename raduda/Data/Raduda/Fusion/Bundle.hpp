#pragma once
// Pure bundles: bundles whose streams run in the identity monad, the form in
// which the pure array operations describe, transform, zip, compare and fold
// a sequence before an array is filled from it or after it is read from one.
//
// Most operations are the monadic-bundle operation of the same name at `Id`
// (re-exported here); the producers fix the monad, the right folds are lazy
// (the rest of the fold is pulled only when the function demands it), and
// the monadic combinators take the caller's monad first. Element-wise
// results carry one-element chunks; block chunks come only from `fromRaduda`,
// `fromRadudas`, `concatRadudas` and `replicate` and pass through `cons`,
// `snoc`, `++` and `sized`.

#include <Data/Raduda/Fusion/Bundle/Construction.hpp>
#include <Data/Raduda/Fusion/Bundle/Access.hpp>
#include <Data/Raduda/Fusion/Bundle/Folds.hpp>
#include <Data/Raduda/Fusion/Bundle/Compare.hpp>
#include <Data/Raduda/Fusion/Bundle/Actions.hpp>
