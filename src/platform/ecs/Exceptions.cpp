/*
 * Composes the text of each framework failure and passes it up to std::runtime_error, so what()
 * returns the finished message. Most types go through the two-argument EcsException constructor,
 * which puts the hint on a second line; some take both texts from the thrower, others build them
 * here from an index, a count or an entity's description.
 */
#include "platform/ecs/Exceptions.h"

namespace Ecs {

// An empty hint adds no line break: "A" with "" gives "A", while "A" with "B" gives "A", a line
// break, then "B".
EcsException::EcsException(const std::string& message, const std::string& hint)
    : std::runtime_error(hint.empty() ? message : message + "\n" + hint) {}

EcsException::EcsException(const std::string& message) : std::runtime_error(message) {}

EntityIsNotEnabledException::EntityIsNotEnabledException(const std::string& message)
    : EcsException(message, "The entity is not enabled: it has been destroyed.") {}

// The index is stored beside the text so that a catcher can read it through index() without
// parsing; it is not added to the message here.
EntityAlreadyHasComponentException::EntityAlreadyHasComponentException(int index, const std::string& message,
                                                                       const std::string& hint)
    : EcsException(message, hint), index_(index) {}

EntityDoesNotHaveComponentException::EntityDoesNotHaveComponentException(int index, const std::string& message,
                                                                         const std::string& hint)
    : EcsException(message, hint), index_(index) {}

// Index 7 in a context of 5 components reads "Component index 7 is out of range!" and then "The
// context has 5 components." The numbers survive only in the text.
ComponentIndexOutOfRangeException::ComponentIndexOutOfRangeException(int index, int totalComponents)
    : EcsException("Component index " + std::to_string(index) + " is out of range!",
                   "The context has " + std::to_string(totalComponents) + " components.") {}

EntityIsAlreadyRetainedByOwnerException::EntityIsAlreadyRetainedByOwnerException(const std::string& entity)
    : EcsException("Entity is already retained by this owner: " + entity,
                   "An owner may retain an entity only once.") {}

EntityIsNotRetainedByOwnerException::EntityIsNotRetainedByOwnerException(const std::string& entity)
    : EcsException("Entity is not retained by this owner: " + entity,
                   "An owner may release only an entity that it retains.") {}

// SingleEntitySlow throws this only for a count above one; an empty group gives null there
// instead.
GroupSingleEntityException::GroupSingleEntityException(const std::string& group, std::size_t count)
    : EcsException("Cannot get the single entity from " + group + "!",
                   "The group contains " + std::to_string(count) + " entities.") {}

EntityIndexException::EntityIndexException(const std::string& message, const std::string& hint)
    : EcsException(message, hint) {}

UniqueComponentException::UniqueComponentException(const std::string& message, const std::string& hint)
    : EcsException(message, hint) {}

ContextDoesNotContainEntityException::ContextDoesNotContainEntityException(const std::string& message,
                                                                           const std::string& hint)
    : EcsException(message, hint) {}

MatcherException::MatcherException(const std::string& message) : EcsException(message) {}

}  // namespace Ecs
