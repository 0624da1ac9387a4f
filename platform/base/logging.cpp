#include "base/logging.h"

#include <windows.h>

#include <atomic>

#include "base/strings.h"

namespace logging {
namespace {
std::atomic<LogSink> g_sink{nullptr};

const wchar_t* SeverityName(LogSeverity severity) noexcept {
  switch (severity) {
    case LOG_WARNING: return L"WARNING";
    case LOG_ERROR: return L"ERROR";
    default: return L"INFO";
  }
}
}  // namespace

void SetLogSink(LogSink sink) noexcept { g_sink.store(sink); }

void LogMessage(LogSeverity severity, const char* file, int line, std::wstring_view text) {
  std::wstring out = L"[";
  out += SeverityName(severity);
  out += L":";
  out += base::Utf8ToWide(file ? file : "");
  out += L"(" + std::to_wstring(line) + L")] ";
  out.append(text);
  if (LogSink sink = g_sink.load()) sink(severity, out);
  out += L"\n";
  ::OutputDebugStringW(out.c_str());
}

void LogMessage(LogSeverity severity, const char* file, int line, std::string_view utf8_text) {
  LogMessage(severity, file, line, std::wstring_view(base::Utf8ToWide(utf8_text)));
}

void CheckFailed(const char* expression, const char* file, int line) {
  std::wstring text = L"Check failed: ";
  text += base::Utf8ToWide(expression ? expression : "");
  text += L". ";
  LogMessage(LOG_ERROR, file, line, std::wstring_view(text));
}

}  // namespace logging
