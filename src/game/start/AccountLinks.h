#pragma once
// The platform account links of the Start context, for those that hold the context rather than
// its facade (the progress map, the field battle's next-stage button, the badge counters).
#include "contexts/StartContext.h"

namespace Start {

// Some sign-in provider of StartContext::ConnTypes is linked (a connection id that is not
// empty), tested in order; makes no entity.
bool IsAccountAnyConnected(StartContext& context);

}  // namespace Start
