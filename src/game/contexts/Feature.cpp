/*
 * Constructs the named system tree; the default constructor leaves the name empty.
 */
#include "game/contexts/Feature.h"

#include <utility>

Feature::Feature() = default;

Feature::Feature(std::string name) : name_(std::move(name)) {}
