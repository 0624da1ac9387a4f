#include "player/engine_retirement.h"

#include <objbase.h>

#include <cwchar>

#include "base/logging.h"

namespace player {
namespace {

struct RetireJob {
  std::unique_ptr<MediaSession> session;
  HMODULE pinned = nullptr;  // keeps this code loaded while the thread runs
  DWORD hold_ms = 0;
};

// Fault injection for the tests: every shutdown is held back this long, the
// way Wine's media stack now and then holds one for ever.
DWORD InjectedShutdownHoldMs() noexcept {
  wchar_t text[16] = {};
  const DWORD length = GetEnvironmentVariableW(L"ORVA_PLAYER_TEST_SHUTDOWN_HOLD_MS", text, 16);
  if (length == 0 || length >= 16) return 0;
  const unsigned long value = wcstoul(text, nullptr, 10);
  return value > 60000 ? 60000 : static_cast<DWORD>(value);
}

DWORD WINAPI RetireThread(void* parameter) {
  std::unique_ptr<RetireJob> job(static_cast<RetireJob*>(parameter));
  const HMODULE pinned = job->pinned;
  const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (job->hold_ms) Sleep(job->hold_ms);
  job->session.reset();  // pauses, lets the pipeline settle, shuts down
  job.reset();
  if (SUCCEEDED(com)) CoUninitialize();
  FreeLibraryAndExitThread(pinned, 0);
}

}  // namespace

void EngineRetirement::Retire(std::unique_ptr<MediaSession> session) noexcept {
  if (!session) return;
  ForgetFinished();
  session->BeginRetire();
  auto job = std::unique_ptr<RetireJob>(new (std::nothrow) RetireJob{});
  HANDLE thread = nullptr;
  if (job && GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                reinterpret_cast<LPCWSTR>(&RetireThread), &job->pinned)) {
    job->session = std::move(session);
    job->hold_ms = InjectedShutdownHoldMs();
    thread = CreateThread(nullptr, 0, &RetireThread, job.get(), 0, nullptr);
    if (thread) {
      job.release();  // the thread owns it now
    } else {
      session = std::move(job->session);
      FreeLibrary(job->pinned);
    }
  }
  if (!thread) {
    // Never shut down on the caller's thread: it may be the UI thread.
    LOG_ERROR_MSG("no thread to shut an engine down; it is abandoned");
    (void)session.release();
    ++abandoned_;
    return;
  }
  try {
    threads_.emplace_back(thread);
  } catch (...) {
    CloseHandle(thread);  // it finishes on its own, unwatched
  }
}

void EngineRetirement::ForgetFinished() noexcept {
  std::vector<base::win::ScopedHandle> running;
  try {
    running.reserve(threads_.size());
  } catch (...) {
    return;  // forgotten next time
  }
  for (base::win::ScopedHandle& thread : threads_) {
    if (WaitForSingleObject(thread.get(), 0) != WAIT_OBJECT_0) running.push_back(std::move(thread));
  }
  threads_.swap(running);
}

size_t EngineRetirement::Pending() noexcept {
  ForgetFinished();
  return threads_.size();
}

bool EngineRetirement::WaitAll(DWORD timeout_ms) noexcept {
  const ULONGLONG deadline = GetTickCount64() + timeout_ms;
  for (const base::win::ScopedHandle& thread : threads_) {
    const ULONGLONG now = GetTickCount64();
    const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
    if (WaitForSingleObject(thread.get(), left) != WAIT_OBJECT_0) break;
  }
  ForgetFinished();
  return threads_.empty();
}

}  // namespace player
