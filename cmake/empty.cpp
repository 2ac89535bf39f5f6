// Gives a header-only deliverable an object file of its own, and the tests'
// precompiled header a target to be built by.
