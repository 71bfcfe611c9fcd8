// The one source of a target that only holds a precompiled header for others to reuse
// (cmake/ZrPrecompiled.cmake).
