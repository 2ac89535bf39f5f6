#pragma once
// The byte-level routines of compact strings (the module PrimOps, kept in its
// library's folder so that its short name stays off users' include path).

#include "compactstr_routines.h"
