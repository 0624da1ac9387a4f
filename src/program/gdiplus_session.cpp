#include "program/gdiplus_session.h"

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <memory>
#include <mutex>

namespace app {
namespace {

struct Slot {
  std::mutex lock;
  ULONG_PTR token = 0;
  std::unique_ptr<Gdiplus::Bitmap> kept_image;
};

Slot& GdiplusSlot() {
  static Slot slot;
  return slot;
}

}  // namespace

void StartGdiplus() {
  Slot& slot = GdiplusSlot();
  std::lock_guard<std::mutex> hold(slot.lock);
  if (slot.token) return;
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&slot.token, &input, nullptr) != Gdiplus::Ok) {
    slot.token = 0;
    return;
  }
  slot.kept_image = std::make_unique<Gdiplus::Bitmap>(1, 1);
}

void ShutdownGdiplus() {
  Slot& slot = GdiplusSlot();
  std::lock_guard<std::mutex> hold(slot.lock);
  if (!slot.token) return;
  // An image must not outlive GDI+: the one kept since start-up goes now
  // unless ReleaseKeptImage already freed it.
  slot.kept_image.reset();
  Gdiplus::GdiplusShutdown(slot.token);
  slot.token = 0;
}

void ReleaseKeptImage() {
  Slot& slot = GdiplusSlot();
  std::lock_guard<std::mutex> hold(slot.lock);
  slot.kept_image.reset();
}

}  // namespace app
