// Gives a header-only deliverable an object file of its own.
