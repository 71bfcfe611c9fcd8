#include "game/contexts/Feature.h"

Feature::Feature() = default;

Feature::Feature(const std::string& name) { (void)name; }
