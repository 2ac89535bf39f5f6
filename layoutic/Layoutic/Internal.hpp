#pragma once
// The document model: documents, token streams, their combinators, the
// layout algorithms, the stream passes, the `Pretty` interface and fusion.

#include <Layoutic/Internal/Combinators.hpp>
#include <Layoutic/Internal/Fuse.hpp>
#include <Layoutic/Internal/Generic.hpp>
#include <Layoutic/Internal/Layout.hpp>
#include <Layoutic/Internal/Pretty.hpp>
#include <Layoutic/Internal/Stream.hpp>
#include <Layoutic/Internal/Types.hpp>
