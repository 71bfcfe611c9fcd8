#pragma once
// The framework's failures. Every failure is an exception; the message names the entity
// (or context) and the component involved.
#include <stdexcept>
#include <string>

namespace Ecs {

// General failure: a message and a hint, joined by a line break.
class EcsException : public std::runtime_error {
public:
    EcsException(const std::string& message, const std::string& hint);
    explicit EcsException(const std::string& message);
};

// An operation on an entity that has been destroyed.
class EntityIsNotEnabledException : public EcsException {
public:
    explicit EntityIsNotEnabledException(const std::string& message);
};

class EntityAlreadyHasComponentException : public EcsException {
public:
    EntityAlreadyHasComponentException(int index, const std::string& message, const std::string& hint);
    int index() const { return index_; }

private:
    int index_;
};

class EntityDoesNotHaveComponentException : public EcsException {
public:
    EntityDoesNotHaveComponentException(int index, const std::string& message, const std::string& hint);
    int index() const { return index_; }

private:
    int index_;
};

// A component index outside the context's table.
class ComponentIndexOutOfRangeException : public EcsException {
public:
    ComponentIndexOutOfRangeException(int index, int totalComponents);
};

// The same owner retains an entity twice.
class EntityIsAlreadyRetainedByOwnerException : public EcsException {
public:
    explicit EntityIsAlreadyRetainedByOwnerException(const std::string& entity);
};

// An owner releases an entity that it does not hold.
class EntityIsNotRetainedByOwnerException : public EcsException {
public:
    explicit EntityIsNotRetainedByOwnerException(const std::string& entity);
};

// The single entity of a group was asked for while the group holds more than one.
class GroupSingleEntityException : public EcsException {
public:
    GroupSingleEntityException(const std::string& group, std::size_t count);
};

// A second entity arrived with a key that a primary index already holds, or an index
// name was registered twice or is unknown.
class EntityIndexException : public EcsException {
public:
    EntityIndexException(const std::string& message, const std::string& hint);
};

// A unique component was set on a context that already holds it.
class UniqueComponentException : public EcsException {
public:
    UniqueComponentException(const std::string& message, const std::string& hint);
};

// An entity handed to a context that did not create it.
class ContextDoesNotContainEntityException : public EcsException {
public:
    ContextDoesNotContainEntityException(const std::string& message, const std::string& hint);
};

// A matcher built without any component index.
class MatcherException : public EcsException {
public:
    explicit MatcherException(const std::string& message);
};

}  // namespace Ecs
