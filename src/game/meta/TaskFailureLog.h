#pragma once
// The failure handler of the client's task runners: a task that ends with an exception is
// written to the error log, which the client's error reporting turns into its report.
#include <exception>

namespace Meta {

// Writes "Task failed: " and the exception's text as an error.
void LogTaskFailure(std::exception_ptr failure);

}  // namespace Meta
