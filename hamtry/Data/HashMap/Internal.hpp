#pragma once
// The persistent hash array mapped trie: a map from keys to deferred values
// over the keys' 64-bit hashes, five bits per level from the low end. The
// node model (Internal/Nodes.hpp) is shared with the libraries that build and
// walk nodes themselves; docs/design/hamtry.md ("The node contract") states
// it as a contract.
//
// Keys are hashed with the key type's `Data::Hashable` instance and compared
// with its `Data::Eq` instance. Every update returns a new map sharing its
// unchanged nodes; an update that changes nothing returns the very map.

#include <Data/HashMap/Internal/Array.hpp>
#include <Data/HashMap/Internal/List.hpp>
#include <Data/HashMap/Internal/Nodes.hpp>
#include <Data/HashMap/Internal/Lookup.hpp>
#include <Data/HashMap/Internal/Insert.hpp>
#include <Data/HashMap/Internal/Delete.hpp>
#include <Data/HashMap/Internal/Build.hpp>
#include <Data/HashMap/Internal/AlterF.hpp>
#include <Data/HashMap/Internal/Union.hpp>
#include <Data/HashMap/Internal/Intersection.hpp>
#include <Data/HashMap/Internal/Folds.hpp>
#include <Data/HashMap/Internal/Transform.hpp>
#include <Data/HashMap/Internal/Difference.hpp>
#include <Data/HashMap/Internal/Compare.hpp>
#include <Data/HashMap/Internal/Text.hpp>
#include <Data/HashMap/Internal/Instances.hpp>
#include <Data/HashMap/Internal/Reflection.hpp>
