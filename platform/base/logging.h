#pragma once
// Logging to the debugger output, and debug checks that log and go on.

#include <string>
#include <string_view>

namespace logging {

enum LogSeverity : int { LOG_INFO = 0, LOG_WARNING = 1, LOG_ERROR = 2 };

// Receives every finished log line; tests install one to read what was logged.
using LogSink = void (*)(LogSeverity severity, const std::wstring& line);
void SetLogSink(LogSink sink) noexcept;

// Writes one line: "[file(line)] text" to OutputDebugStringW and the sink.
void LogMessage(LogSeverity severity, const char* file, int line, std::wstring_view text);
void LogMessage(LogSeverity severity, const char* file, int line, std::string_view utf8_text);

// Debug checks are on in every build: they log and never stop the process.
void CheckFailed(const char* expression, const char* file, int line);

}  // namespace logging

#define LOG_INFO_MSG(text) ::logging::LogMessage(::logging::LOG_INFO, __FILE__, __LINE__, (text))
#define LOG_WARNING_MSG(text) ::logging::LogMessage(::logging::LOG_WARNING, __FILE__, __LINE__, (text))
#define LOG_ERROR_MSG(text) ::logging::LogMessage(::logging::LOG_ERROR, __FILE__, __LINE__, (text))

#define DCHECK(condition)                                           \
  do {                                                              \
    if (!(condition)) ::logging::CheckFailed(#condition, __FILE__, __LINE__); \
  } while (false)

// For checks whose reported source and line are part of the contract.
#define DCHECK_AT(condition, file, line)                            \
  do {                                                              \
    if (!(condition)) ::logging::CheckFailed(#condition, (file), (line)); \
  } while (false)
