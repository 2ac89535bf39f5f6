/*
 * Raises the empty-stream errors of the non-empty folds, each with its own position and operation
 * name under one shared path.
 */
#include <Data/Raduda/Boxed/Core.hpp>

#include <Data/Raduda/Internal/Check.hpp>

namespace tarnik {

namespace Data::Raduda {

namespace {

constexpr const char* streamFile = "./Data/Raduda/Fusion/Stream/Monadic";

}  // namespace

// These positions are fixed literals, independent of where the calls stand here.
void emptyFoldl1M() { Internal::Check::error(streamFile, 929, "foldl1M", "empty stream"); }
void emptyFoldl1MPrime() { Internal::Check::error(streamFile, 977, "foldl1M'", "empty stream"); }
void emptyFoldr1M() { Internal::Check::error(streamFile, 1018, "foldr1M", "empty stream"); }

}  // namespace Data::Raduda

}  // namespace tarnik
