#pragma once
// Naming an object by its place in the scene hierarchy.
#include <string>
#include <string_view>

#include "game/base/Log.h"

namespace Q407::Engine {

struct ObjectUtil {
    // The path of a node with name() and parent() (null at the root): "A/B" + delimiter + "C".
    // Only the last separator is the given delimiter.
    template <class Node>
    static std::string GetObjectPath(const Node& t, std::string_view delimiter) {
        const Node* parent = t.parent();
        if (!parent) return std::string(t.name());
        return GetObjectPath(*parent, "/") + std::string(delimiter) + std::string(t.name());
    }
    template <class Node>
    static std::string GetPath(const Node& t, std::string_view delimiter) { return GetObjectPath(t, delimiter); }

    // The error text CheckValid writes for a missing or destroyed object.
    static std::string InvalidSettingMessage(std::string_view objectName, std::string_view name) {
        return "********** " + std::string(objectName) + ": " + std::string(name) + " 설정 오류!! **********";
    }

    // Writes that error, naming the object of the component t, when the handle obj (a weak
    // handle of an engine object) is empty or its object no longer exists.
    template <class Component, class Handle>
    static void CheckValid(const Component& t, std::string_view name, const Handle& obj) {
        if (obj.expired()) ZR::Log::Error(InvalidSettingMessage(t.gameObject()->name(), name));
    }
};

}  // namespace Q407::Engine
