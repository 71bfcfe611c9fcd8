#pragma once
// The mail interface lives with the shared value types, below the World context's mails.
#include "game/base/types/IMessage.h"
