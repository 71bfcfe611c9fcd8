#pragma once
// The whole framework.
#include "platform/ecs/Collector.h"
#include "platform/ecs/Component.h"
#include "platform/ecs/Context.h"
#include "platform/ecs/Entity.h"
#include "platform/ecs/EntityIndex.h"
#include "platform/ecs/Event.h"
#include "platform/ecs/EventSystem.h"
#include "platform/ecs/Exceptions.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Matcher.h"
#include "platform/ecs/Systems.h"
