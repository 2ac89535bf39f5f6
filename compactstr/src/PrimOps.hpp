#pragma once
// The byte-level routines of compact strings.

#include "compactstr_routines.h"
